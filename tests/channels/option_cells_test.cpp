// The option cells of the channel grid, through a double-click and through Enter on the cell.
#include "grid_fixture.h"

#include "channels/channel_record.h"

#include <functional>

namespace {

// Drives an option cell by mouse or by key, and reads a channel's record back so whole records can
// be compared.
class OptionCellsTest : public GridFixture {
protected:
    // Copies the ChannelRecordSize bytes of the channel's record out of gCodeplug, so one
    // EXPECT_EQ compares every field at once.
    static std::array<int, ChannelRecordSize> Record(int channel)
    {
        std::array<int, ChannelRecordSize> bytes{};
        for (int i = 0; i < ChannelRecordSize; ++i)
            bytes[std::size_t(i)] = gCodeplug[ChannelRecordOffset(channel) + i];
        return bytes;
    }
    static void DoubleClick(int row, int col)
    {
        // The single click makes the cell current first, so the double-click then acts on that
        // cell.
        Click(row, col);
        QTest::mouseDClick(Grid().Table()->viewport(), Qt::LeftButton, Qt::NoModifier, Grid().CellCentre(row, col));
        DoEvents();
    }
    static void Enter(int row, int col)
    {
        Go(row, col);
        Key(Qt::Key_Return);
    }
    // Runs the cell's operation one way or the other.
    static void Operate(bool byMouse, int row, int col)
    {
        if (byMouse)
            DoubleClick(row, col);
        else
            Enter(row, col);
    }
};

// Every case edits channel 3, and RecordAt turns a field offset into that record's absolute offset
// in the image.
constexpr int Row = 3;
int RecordAt(int offset) { return ChannelRecordOffset(Row) + offset; }

// Each case sets both squelch codes and both flag bytes, then expects the shown text to step and
// only the flag bytes to change. For example, PWR goes from 0x81 to 0x01 by clearing 0x80 and
// shows H then L, and Mute 3 to 1 goes from 0x83 to 0x81 as the low two bits wrap.
TEST_F(OptionCellsTest, EachCellStepsOnlyItsOwnBitsByDoubleClickAndByEnter)
{
    struct Case {
        const char* name;
        int column;
        int rxCode, txCode, flagsA, flagsB;
        const char* shownBefore;
        const char* shownAfter;
        int flagsAAfter, flagsBAfter;
    };
    // Blank channels: high power, mute 1, 25 kHz. The invert bits under a TPL code travel along.
    const Case cases[] = {
        {"SQ", ColSquelch, 0, 0, 0x81, 0x80, "Normal", "Tight", 0xA1, 0x80},
        {"SQ back", ColSquelch, 0, 0, 0xA1, 0x80, "Tight", "Normal", 0x81, 0x80},
        {"Mute", ColMute, 1, 0, 0x81, 0xE0, "1", "2", 0x82, 0xE0},
        {"Mute 3 to 1", ColMute, 1, 0, 0x83, 0x80, "3", "1", 0x81, 0x80},
        {"PWR", ColPower, 0, 0, 0x81, 0x80, "H", "L", 0x01, 0x80},
        {"TOC", ColTOC, 0, 43, 0x81, 0xC0, "Off", "On", 0x91, 0xC0},
        {"TOC on IDPL", ColTOC, 0, 43, 0x91, 0xC0, "On", "Off", 0x81, 0xC0},
        {"Rx Only", ColRxOnly, 0, 0, 0x81, 0x80, "Off", "On", 0xC1, 0x80},
        {"Rev Burst 240", ColRevBurst, 0, 1, 0x8D, 0x80, "240", "None", 0x81, 0x80},
        {"Rev Burst None", ColRevBurst, 0, 130, 0x85, 0x80, "None", "180", 0x89, 0x80},
        {"BCLO", ColBCLO, 0, 0, 0x81, 0x8D, "Off", "On", 0x81, 0x9D},
        {"Band", ColBand, 0, 0, 0x81, 0xFD, "25", "12.5", 0x81, 0x7D},
        {"TA", ColTA, 1, 0, 0x81, 0x80, "Off", "On", 0x81, 0x82},
    };
    // Each case runs twice, by double-click and by Enter, and both ways must give the same bytes
    // and text.
    for (const bool byMouse : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (byMouse ? " by double-click" : " by Enter"));
            // The image is rebuilt for each case, so no case starts from an earlier step.
            Load(3, [&](CodeplugImage& image) {
                image[RecordAt(RecRxSquelchCode)] = c.rxCode;
                image[RecordAt(RecTxSquelchCode)] = c.txCode;
                image[RecordAt(RecFlagsA)] = c.flagsA;
                image[RecordAt(RecFlagsB)] = c.flagsB;
            });
            ASSERT_EQ(Cell(Row, c.column), QString::fromLatin1(c.shownBefore));
            // The expected record is the record before the step with only the two flag bytes
            // replaced, so a write to any other field fails the check at 222.
            std::array<int, ChannelRecordSize> expected = Record(Row);
            expected[RecFlagsA] = c.flagsAAfter;
            expected[RecFlagsB] = c.flagsBAfter;

            Operate(byMouse, Row, c.column);

            EXPECT_EQ(Cell(Row, c.column), QString::fromLatin1(c.shownAfter));
            EXPECT_EQ(Record(Row), expected);
            EXPECT_TRUE(gDataChanged);
            EXPECT_EQ(Grid().CellForeColorAt(Row, c.column), CellButtonText);
            EXPECT_TRUE(ShownPrompts().isEmpty());
            // Compares the records on either side of Row with each other, which holds only because
            // Load leaves both alike and the step writes neither.
            EXPECT_EQ(Record(Row + 1), Record(Row - 1)); // neighbours untouched
        }
    }
}

// Cases with an empty edit use the channel exactly as loaded. Each case expects the cell greyed,
// its text kept and the image unchanged.
TEST_F(OptionCellsTest, CellsThatDoNotApplyAreGreyedAndChangeNothing)
{
    struct Case {
        const char* name;
        int column;
        std::function<void(CodeplugImage&)> edit;
    };
    const Case cases[] = {
        {"Mute under CSQ", ColMute, {}},
        {"TOC under transmit CSQ", ColTOC, {}},
        {"TOC under a transmit tone", ColTOC, [](CodeplugImage& i) { i[RecordAt(RecTxSquelchCode)] = 5; }},
        {"TOC under TPL2", ColTOC, [](CodeplugImage& i) { i[RecordAt(RecTxSquelchCode)] = 129; }},
        {"Rev Burst under a DPL code", ColRevBurst, [](CodeplugImage& i) { i[RecordAt(RecTxSquelchCode)] = 60; }},
        {"Rev Burst under CSQ", ColRevBurst, {}},
        {"TA with both sides alike", ColTA, [](CodeplugImage& i) { i[RecordAt(RecFlagsB)] = 0x82; }},
    };
    for (const bool byMouse : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (byMouse ? " by double-click" : " by Enter"));
            Load(3, c.edit);
            // The cell is set to button colour before the step, so the grey checked at 259 must
            // come from the step itself.
            Grid().SetCol(c.column);
            Grid().SetRow(Row);
            Grid().SetCellForeColor(CellButtonText);
            const QString before = Cell(Row, c.column);
            const CodeplugBytes image = gCodeplug.Bytes();

            Operate(byMouse, Row, c.column);

            EXPECT_EQ(Grid().CellForeColorAt(Row, c.column), CellGreyText);
            EXPECT_EQ(Cell(Row, c.column), before);
            EXPECT_EQ(gCodeplug.Bytes(), image);
            // Only the Enter path is checked for gDataChanged.
            if (!byMouse) {
                EXPECT_FALSE(gDataChanged); // the mouse press marks it on its own
            }
        }
    }
}

// With FlagsA 0x01, models 5 and 7 show 2W and neither Enter nor a double-click changes the image.
// Model 3, given the same byte, shows H after Enter, because Enter sets 0x80 to make 0x81.
TEST_F(OptionCellsTest, SinglePowerModelsShowTwoWattsAndKeepThePowerBit)
{
    for (const int model : {5, 7}) {
        SCOPED_TRACE(model);
        Load(model, [](CodeplugImage& i) { i[RecordAt(RecFlagsA)] = 0x01; });
        EXPECT_EQ(Cell(Row, ColPower), QStringLiteral("2W"));
        const CodeplugBytes image = gCodeplug.Bytes();
        Enter(Row, ColPower);
        DoubleClick(Row, ColPower);
        EXPECT_EQ(Cell(Row, ColPower), QStringLiteral("2W"));
        EXPECT_EQ(gCodeplug.Bytes(), image);
    }
    Load(3, [](CodeplugImage& i) { i[RecordAt(RecFlagsA)] = 0x01; });
    Enter(Row, ColPower);
    EXPECT_EQ(Cell(Row, ColPower), QStringLiteral("H"));
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsA)], 0x81);
}

// Starts from FlagsA 0x8D, whose low nibble D holds mute 1 (bits 0x03) and burst 240 (bits 0x0C).
// Each pass steps Mute and then Rev Burst: E then 2 gives None2, 3 then B gives 180b, 9 then D
// gives 240d, and E then 2 gives None2 again.
TEST_F(OptionCellsTest, RepeatedStepsCycle)
{
    Load(3, [](CodeplugImage& i) {
        i[RecordAt(RecRxSquelchCode)] = 1;
        i[RecordAt(RecTxSquelchCode)] = 1;
        i[RecordAt(RecFlagsA)] = 0x8D; // reverse burst 240
    });
    QStringList mute, burst;
    for (int i = 0; i < 4; ++i) {
        Enter(Row, ColMute);
        mute << Cell(Row, ColMute);
        Enter(Row, ColRevBurst);
        // Adds the low nibble of FlagsA in hex to the cell text, so one string records both the
        // burst text and the mute bits beside it.
        burst << Cell(Row, ColRevBurst) + QString::number(gCodeplug[RecordAt(RecFlagsA)] & 0x0F, 16);
    }
    EXPECT_EQ(mute, QStringList({"2", "3", "1", "2"}));
    // 240 -> None -> 180 -> 240 -> None, the mute bits moving along beside.
    EXPECT_EQ(burst, QStringList({"None2", "180b", "240d", "None2"}));
}

// A receive code of 129 or 130 ties the check to box 1 or 2. A receive code of 0 ties it to box 0,
// whatever the transmit code, even 60. An empty box that the channel does not use refuses nothing.
TEST_F(OptionCellsTest, ReverseBurstNeedsTheReceiveFrequencyOfItsUserTone)
{
    struct Case {
        const char* name;
        int rxCode;
        int txCode;
        int emptyBox; // the TPL receive box left empty
        bool refused;
    };
    const Case cases[] = {
        {"TPL1 empty, plain channel", 0, 1, 0, true},
        {"TPL1 empty, transmit not even a tone", 0, 60, 0, true},
        {"TPL2 empty, channel on TPL2", 129, 1, 1, true},
        {"TPL3 empty, channel on TPL3", 130, 1, 2, true},
        {"TPL1 empty, channel on TPL2", 129, 1, 0, false},
        {"TPL2 empty, plain channel", 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(3, [&](CodeplugImage& i) {
            i[RecordAt(RecRxSquelchCode)] = c.rxCode;
            i[RecordAt(RecTxSquelchCode)] = c.txCode;
        });
        // Empties only the chosen TPL receive box before the step.
        Editor().txtTPL_RxFrequency(c.emptyBox).SetText(QString());
        Grid().SetCol(ColRevBurst);
        Grid().SetRow(Row);
        Grid().SetCellForeColor(CellButtonText);
        const CodeplugBytes image = gCodeplug.Bytes();
        MsgBoxScript::ClearShown();

        Enter(Row, ColRevBurst);

        if (c.refused) {
            ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
            EXPECT_EQ(MsgBoxScript::Shown()[0].prompt, QStringLiteral("Input TPL Frequency"));
            EXPECT_EQ(MsgBoxScript::Shown()[0].title, QStringLiteral("Ostrelo CPS"));
            EXPECT_EQ(gCodeplug.Bytes(), image);
            EXPECT_EQ(Grid().CellForeColorAt(Row, ColRevBurst), CellButtonText); // colour untouched
            EXPECT_FALSE(gDataChanged);
        } else {
            EXPECT_TRUE(ShownPrompts().isEmpty());
            EXPECT_EQ(Cell(Row, ColRevBurst), QStringLiteral("180"));
        }
        // Puts text back into the emptied box after each case.
        Editor().txtTPL_RxFrequency(c.emptyBox).SetText(QStringLiteral("100.0"));
    }
}

// Starts from FlagsB 0x82, with the 0x02 bit set on a channel whose two sides match.
TEST_F(OptionCellsTest, TalkaroundToggleFollowsTheTransmitSquelch)
{
    // Both sides alike: greyed, bit kept. Another transmit squelch makes it toggle again, and the
    // toggle never forces the bit on by itself.
    Load(3, [](CodeplugImage& i) { i[RecordAt(RecFlagsB)] = 0x82; });
    Enter(Row, ColTA);
    EXPECT_EQ(Cell(Row, ColTA), QStringLiteral("On"));
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0x82);
    // Changes only the grid text, not the stored transmit code, so the next Enter sees the two
    // sides as different and toggles the set bit off to 0x80.
    Grid().SetTextMatrix(Row, ColTxPL, QStringLiteral(" TPL1"));
    Enter(Row, ColTA);
    EXPECT_EQ(Cell(Row, ColTA), QStringLiteral("Off"));
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0x80);
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColTA), CellButtonText);
}

} // namespace
