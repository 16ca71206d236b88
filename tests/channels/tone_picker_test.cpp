// The squelch-tone picker opened from the grid: the opener's selection and focus, picks from the
// lists by mouse and keyboard, the immediate options, every way of closing it, and the link's
// refusal to start a transfer while it is open.
#include "grid_fixture.h"

#include "channels/channel_record.h"
#include <QLineEdit>
#include <QScreen>
#include "channels/frm_channel_tone_option.h"
#include "channels/tone_list_rules.h"
#include "channels/tone_picker.h"
#include "link/frm_program.h"
#include "link/link_commands.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "support/shots.h"

namespace {

constexpr int Row = 3;
int RecordAt(int offset) { return ChannelRecordOffset(Row) + offset; }

class TonePickerTest : public GridFixture {
protected:
    static frmChannelToneOption* Picker() { return frmChannelToneOption::Loaded(); }

    // Enter on the row's receive or transmit PL Option cell, as a user opens the picker.
    static frmChannelToneOption& Open(bool tx)
    {
        Go(Row, tx ? ColTxPL : ColRxPL);
        Key(Qt::Key_Return);
        EXPECT_NE(Picker(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(Picker()->Widget()));
        DoEvents();
        return *Picker();
    }
    static void ClickBox(TextBox& box)
    {
        QTest::mouseClick(box.Edit(), Qt::LeftButton);
        DoEvents();
    }
    static void ClickOption(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Picker()->optChOption(index).Widget(), button);
        DoEvents();
    }
    static bool Focused(const Control& control) { return QApplication::focusWidget() == control.Widget(); }
    // The picker is gone, the frame and the editor usable, the grid focused on the PL cell.
    static void ExpectClosedOnGrid(int col)
    {
        EXPECT_EQ(Picker(), nullptr);
        EXPECT_TRUE(MDIFormMain::Get().Enabled());
        EXPECT_TRUE(Editor().Enabled());
        EXPECT_TRUE(Focused(Grid()));
        EXPECT_EQ(Grid().Row(), Row);
        EXPECT_EQ(Grid().Col(), col);
    }
};

TEST_F(TonePickerTest, OpenerSelectsTheStoredOptionAndFocusesItsEntry)
{
    struct Case {
        const char* name;
        bool tx;
        int code;
        int flagsB;
        int option;
        int focusedTone; // -1: none
        int focusedCode;
        int height;
    };
    const Case cases[] = {
        {"receive CSQ", false, 0, 0x80, OptionCsq, -1, -1, 1000},
        {"receive tone 42", false, 42, 0x80, OptionTpl, 41, -1, 4500},
        {"transmit IDPL 023", true, 43, 0xC0, OptionIdpl, -1, 0, 5100},
        {"transmit DPL: only bit 6 counts", true, 43, 0xA0, OptionDpl, -1, 0, 5100},
        {"receive DPL 754", false, 127, 0xC0, OptionDpl, -1, 84, 5100},
        {"receive TPL2", false, 129, 0x80, OptionTpl2, -1, -1, 1000},
        {"transmit TPL2", true, 129, 0x80, OptionTpl2, -1, -1, 1000},
        {"no meaning, never opened", false, 200, 0x80, OptionCsq, -1, -1, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gRxToneOption.fill(0);
        gTxToneOption.fill(0);
        Load(3, [&](CodeplugImage& i) {
            i[RecordAt(c.tx ? RecTxSquelchCode : RecRxSquelchCode)] = c.code;
            i[RecordAt(RecFlagsB)] = c.flagsB;
        });
        const CodeplugBytes image = gCodeplug.Bytes();
        frmChannelToneOption& picker = Open(c.tx);

        EXPECT_EQ(picker.Widget()->objectName(), QStringLiteral("frmChannelToneOption"));
        EXPECT_EQ(picker.Caption(), QStringLiteral("Channel Tone Option"));
        EXPECT_TRUE(picker.optChOption(c.option).Value());
        EXPECT_EQ(gToneChannel, Row - 1);
        EXPECT_EQ(gToneIsTx, c.tx);
        EXPECT_EQ((c.tx ? gTxToneOption : gRxToneOption)[Row - 1], c.option);
        EXPECT_EQ(picker.fraToneData.Visible(), c.focusedTone >= 0);
        EXPECT_EQ(picker.fraDcsData.Visible(), c.focusedCode >= 0);
        EXPECT_NEAR(picker.Height(), c.height, TwipsPerPixel);
        EXPECT_NEAR(picker.Width(), 8955, TwipsPerPixel);
        // There, as far as the screen reaches: a window comes up whole on the screen, frame and all.
        const QRect area = picker.Widget()->screen()->availableGeometry();
        const QRect frame = picker.Widget()->frameGeometry();
        EXPECT_TRUE(area.contains(frame));
        // Left and Top are those of the window's outer edge.
        const int rightMost = int(PixelsToTwips(area.right() + 1 - frame.width()));
        const int lowest = int(PixelsToTwips(area.bottom() + 1 - frame.height()));
        EXPECT_NEAR(picker.Left(), std::min(Editor().Left() + 4500, rightMost), TwipsPerPixel);
        EXPECT_NEAR(picker.Top(), std::min(Editor().Top() + 3000, lowest), TwipsPerPixel);
        EXPECT_FALSE(MDIFormMain::Get().Enabled());
        if (c.focusedTone >= 0) {
            EXPECT_TRUE(Focused(picker.txtToneData(c.focusedTone)));
            EXPECT_EQ(picker.txtToneData(c.focusedTone).BackColor(), ToneBoxFocusColor);
        }
        if (c.focusedCode >= 0) {
            EXPECT_TRUE(Focused(picker.txtDcsData(c.focusedCode)));
            EXPECT_EQ(picker.txtDcsData(c.focusedCode).BackColor(), ToneBoxFocusColor);
        }
        EXPECT_EQ(gCodeplug.Bytes(), image); // opening writes nothing
        UnloadToneOptionForm();
        EXPECT_TRUE(MDIFormMain::Get().Enabled());
    }

    // A code without meaning keeps the channel's last option: the tone list at its first entry.
    Load(3, [](CodeplugImage& i) { i[RecordAt(RecRxSquelchCode)] = 200; });
    gRxToneOption[Row - 1] = OptionTpl;
    frmChannelToneOption& picker = Open(false);
    EXPECT_TRUE(picker.optChOption(OptionTpl).Value());
    EXPECT_TRUE(Focused(picker.txtToneData(0)));
}

TEST_F(TonePickerTest, ListsHoldTheTablesAndTheirLabels)
{
    Load(3);
    frmChannelToneOption& picker = Open(false);
    EXPECT_EQ(picker.txtToneData(0).Text(), QStringLiteral("67.0"));
    EXPECT_EQ(picker.txtToneData(41).Text(), QStringLiteral("254.1"));
    EXPECT_EQ(picker.lblToneNo(9).Caption(), QStringLiteral("0A"));
    EXPECT_EQ(picker.lblToneNo(42 + 32).Caption(), QStringLiteral("M1"));
    EXPECT_EQ(picker.txtDcsData(0).Text(), QStringLiteral("023"));
    EXPECT_EQ(picker.txtDcsData(84).Text(), QStringLiteral("754"));
    EXPECT_EQ(picker.lblDcsNo(84).Caption(), QStringLiteral("85"));
    for (int k : {42, 43, 44}) {
        EXPECT_TRUE(picker.txtToneData(k).Text().isEmpty());
        EXPECT_FALSE(picker.txtToneData(k).Enabled());
    }
    EXPECT_FALSE(picker.txtDcsData(87).Enabled());
    // Column 7 of the code list: entry 77 in row 0 at 7875 twips.
    EXPECT_NEAR(picker.txtDcsData(77).Left(), 7875, TwipsPerPixel);
    EXPECT_NEAR(picker.txtToneData(41).Top(), 360 + 315 * 5, TwipsPerPixel);
}

// The loaded channels have both frequencies blank, so every pick that leaves the two PL texts
// different also sets Talkaround (bit 1 of ChannelFlagsB).
TEST_F(TonePickerTest, TonePicksStoreTheCodeAndRepaintTheDependentCells)
{
    // Receive: tone 67.0 on a channel whose transmit side is IDPL keeps the transmit bit.
    Load(3, [](CodeplugImage& i) {
        i[RecordAt(RecTxSquelchCode)] = 43;
        i[RecordAt(RecFlagsB)] = 0xE0;
    });
    Open(false);
    ClickBox(Picker()->txtToneData(0));
    EXPECT_EQ(gCodeplug[RecordAt(RecRxSquelchCode)], 1);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0xC2);
    EXPECT_EQ(Cell(Row, ColRxPL), QStringLiteral(" TPL: 67.0 Hz"));
    EXPECT_EQ(Cell(Row, ColTxPL), QStringLiteral(" IDPL: 023"));
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColMute), CellButtonText);
    EXPECT_EQ(gRxToneOption[Row - 1], OptionCsq); // a pick does not touch the option array
    ExpectClosedOnGrid(ColRxPL);

    // Transmit: 254.1 by Enter clears TOC and the invert bit, and makes Rev Burst usable.
    Load(3, [](CodeplugImage& i) {
        i[RecordAt(RecTxSquelchCode)] = 43;
        i[RecordAt(RecFlagsA)] = 0x99; // TOC on, reverse burst 180
        i[RecordAt(RecFlagsB)] = 0xE0;
    });
    frmChannelToneOption& picker = Open(true);
    ClickOption(OptionTpl);
    EXPECT_TRUE(Focused(picker.txtToneData(0)));
    picker.txtToneData(41).SetFocus();
    DoEvents();
    gDataChanged = false;
    Key(Qt::Key_Return);
    EXPECT_EQ(gCodeplug[RecordAt(RecTxSquelchCode)], 42);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0xA2);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsA)], 0x89);
    EXPECT_EQ(Cell(Row, ColTxPL), QStringLiteral(" TPL: 254.1 Hz"));
    EXPECT_EQ(Cell(Row, ColTOC), QStringLiteral("Off"));
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColTOC), CellGreyText);
    EXPECT_EQ(Cell(Row, ColRevBurst), QStringLiteral("180"));
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColRevBurst), CellButtonText);
    EXPECT_FALSE(gDataChanged);
    ExpectClosedOnGrid(ColTxPL);
}

TEST_F(TonePickerTest, CodePicksStorePlainOrInvertedByTheSelectedOption)
{
    // Transmit 023 under IDPL: inverted, TOC usable, reverse burst cleared.
    Load(3, [](CodeplugImage& i) {
        i[RecordAt(RecTxSquelchCode)] = 1;
        i[RecordAt(RecFlagsA)] = 0x8D;
    });
    Open(true);
    ClickOption(OptionIdpl);
    EXPECT_TRUE(Picker()->fraDcsData.Visible());
    EXPECT_NEAR(Picker()->Height(), 5100, TwipsPerPixel);
    EXPECT_TRUE(Focused(Picker()->txtDcsData(0)));
    ClickBox(Picker()->txtDcsData(0));
    EXPECT_EQ(gCodeplug[RecordAt(RecTxSquelchCode)], 43);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0xC2);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsA)], 0x81);
    EXPECT_EQ(Cell(Row, ColTxPL), QStringLiteral(" IDPL: 023"));
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColTOC), CellButtonText);
    EXPECT_EQ(Cell(Row, ColRevBurst), QStringLiteral("None"));
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColRevBurst), CellGreyText);
    ExpectClosedOnGrid(ColTxPL);

    // Receive 754 under DPL: plain; the transmit side keeps its code, bit and cell.
    Open(false);
    ClickOption(OptionDpl);
    ClickBox(Picker()->txtDcsData(84));
    EXPECT_EQ(gCodeplug[RecordAt(RecRxSquelchCode)], 127);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0xC2);
    EXPECT_EQ(gCodeplug[RecordAt(RecTxSquelchCode)], 43);
    EXPECT_EQ(Cell(Row, ColRxPL), QStringLiteral(" DPL: 754"));
    EXPECT_EQ(Cell(Row, ColTxPL), QStringLiteral(" IDPL: 023"));
    ExpectClosedOnGrid(ColRxPL);
}

TEST_F(TonePickerTest, ImmediateOptionsStoreAtOnce)
{
    // Transmit CSQ on a DPL channel with TOC on and reverse burst 240, by mouse.
    Load(3, [](CodeplugImage& i) {
        i[RecordAt(RecTxSquelchCode)] = 43;
        i[RecordAt(RecFlagsA)] = 0x9D;
        i[RecordAt(RecFlagsB)] = 0xC0;
    });
    gTxToneOption[Row - 1] = OptionTpl3;
    Open(true);
    ClickOption(OptionCsq);
    EXPECT_EQ(gCodeplug[RecordAt(RecTxSquelchCode)], 0);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsA)], 0x81);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0x80);
    EXPECT_EQ(Cell(Row, ColTxPL), QStringLiteral(" CSQ"));
    EXPECT_EQ(Cell(Row, ColTOC), QStringLiteral("Off"));
    EXPECT_EQ(Cell(Row, ColRevBurst), QStringLiteral("None"));
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColTOC), CellGreyText);
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColRevBurst), CellGreyText);
    EXPECT_EQ(gTxToneOption[Row - 1], OptionCsq);
    ExpectClosedOnGrid(ColTxPL);

    // Transmit TPL2 by the right button: TOC greyed, Rev Burst usable with its bits and text kept.
    gCodeplug[RecordAt(RecFlagsA)] = 0x89;
    Grid().SetTextMatrix(Row, ColRevBurst, QStringLiteral("180"));
    Open(true);
    ClickOption(OptionTpl2, Qt::RightButton);
    EXPECT_TRUE(Picker() == nullptr);
    EXPECT_EQ(gCodeplug[RecordAt(RecTxSquelchCode)], 129);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsA)], 0x89);
    EXPECT_EQ(Cell(Row, ColRevBurst), QStringLiteral("180"));
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColRevBurst), CellButtonText);
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColTOC), CellGreyText);

    // Receive CSQ by Enter while the transmit side is IDPL: only the receive bit goes; Mute greyed
    // with its bits and text kept. Then TPL1 gives Mute its colour back.
    Load(3, [](CodeplugImage& i) {
        i[RecordAt(RecRxSquelchCode)] = 50;
        i[RecordAt(RecTxSquelchCode)] = 43;
        i[RecordAt(RecFlagsA)] = 0x83;
        i[RecordAt(RecFlagsB)] = 0xE0;
    });
    Open(false);
    Picker()->optChOption(OptionCsq).SetFocus();
    DoEvents();
    Key(Qt::Key_Return);
    EXPECT_EQ(gCodeplug[RecordAt(RecRxSquelchCode)], 0);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0xC2);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsA)], 0x83);
    EXPECT_EQ(Cell(Row, ColMute), QStringLiteral("3"));
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColMute), CellGreyText);
    EXPECT_EQ(Cell(Row, ColTxPL), QStringLiteral(" IDPL: 023"));
    ExpectClosedOnGrid(ColRxPL);
    Open(false);
    ClickOption(OptionTpl1);
    EXPECT_EQ(gCodeplug[RecordAt(RecRxSquelchCode)], 128);
    EXPECT_EQ(Cell(Row, ColRxPL), QStringLiteral(" TPL1"));
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColMute), CellButtonText);
}

TEST_F(TonePickerTest, EveryChoiceRechecksTalkaround)
{
    // Both frequencies blank (equal texts): different squelch sets talkaround, equal clears it.
    Load(3);
    Open(true);
    ClickOption(OptionTpl1);
    EXPECT_EQ(Cell(Row, ColTA), QStringLiteral("On"));
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0x82);
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColTA), CellButtonText);
    Open(true);
    ClickOption(OptionCsq);
    EXPECT_EQ(Cell(Row, ColTA), QStringLiteral("Off"));
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0x80);
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColTA), CellGreyText);
    // Different frequencies: only the colour.
    Grid().SetTextMatrix(Row, ColRxFreq, QStringLiteral("146.52000"));
    Open(true);
    ClickOption(OptionTpl1);
    EXPECT_EQ(Cell(Row, ColTA), QStringLiteral("Off"));
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)], 0x80);
    EXPECT_EQ(Grid().CellForeColorAt(Row, ColTA), CellButtonText);
}

TEST_F(TonePickerTest, ArrowKeysMoveTheFocusAndItsColourWithWrapAround)
{
    struct Case {
        int code; // the stored receive code the picker opens on
        Qt::Key key;
        bool tones;
        int to;
    };
    const Case cases[] = {
        {36, Qt::Key_Right, true, 8},  // tone 35 "218.1" to 8 "88.5"
        {8, Qt::Key_Left, true, 34},   // tone 7 to 34
        {37, Qt::Key_Up, true, 41},    // tone 36 to 41
        {42, Qt::Key_Down, true, 36},  // tone 41 to 36
        {119, Qt::Key_Right, false, 10}, // code 76 "664" to 10 "071"
        {120, Qt::Key_Up, false, 84},  // code 77 "703" to 84 "754"
        {127, Qt::Key_Down, false, 77}, // code 84 to 77
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " key " << c.key);
        Load(3, [&](CodeplugImage& i) { i[RecordAt(RecRxSquelchCode)] = c.code; });
        frmChannelToneOption& picker = Open(false);
        const int from = c.tones ? c.code - 1 : c.code - 43;
        TextBox& start = c.tones ? picker.txtToneData(from) : picker.txtDcsData(from);
        TextBox& target = c.tones ? picker.txtToneData(c.to) : picker.txtDcsData(c.to);
        Key(c.key);
        EXPECT_TRUE(Focused(target));
        EXPECT_EQ(target.BackColor(), ToneBoxFocusColor);
        EXPECT_EQ(start.BackColor(), vbWindowBackground);
        // Enter picks the focused entry, exactly as a click would.
        Key(Qt::Key_Return);
        EXPECT_EQ(gCodeplug[RecordAt(RecRxSquelchCode)], c.tones ? c.to + 1 : c.to + 43);
        EXPECT_EQ(Picker(), nullptr);
    }
}

// The keyboard enters the option row on the selected option, when the picker opens and when Tab
// comes round from the list: Enter there keeps the stored choice.
TEST_F(TonePickerTest, TheKeyboardEntersTheOptionsOnTheSelectedOne)
{
    const struct {
        int code;
        int option;
    } cases[] = {{128, OptionTpl1}, {129, OptionTpl2}, {130, OptionTpl3}, {0, OptionCsq}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Load(3, [&](CodeplugImage& i) { i[RecordAt(RecRxSquelchCode)] = c.code; });
        frmChannelToneOption& picker = Open(false);
        EXPECT_TRUE(Focused(picker.optChOption(c.option)));
        Key(Qt::Key_Return);
        EXPECT_EQ(gCodeplug[RecordAt(RecRxSquelchCode)], c.code);
        ExpectClosedOnGrid(ColRxPL);
    }

    // Tab from the last code of the list comes round to "DPL", the option in force.
    Load(3, [](CodeplugImage& i) { i[RecordAt(RecRxSquelchCode)] = 127; });
    frmChannelToneOption& picker = Open(false);
    ASSERT_TRUE(Focused(picker.txtDcsData(84)));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focused(picker.optChOption(OptionDpl)));
    Key(Qt::Key_Return); // the code list again, its first code focused; nothing stored
    EXPECT_TRUE(Focused(picker.txtDcsData(0)));
    EXPECT_EQ(gCodeplug[RecordAt(RecRxSquelchCode)], 127);
}

// An arrow key on the option row selects the next option, and the list shown follows it: a code
// picked from the list is stored as the option selected says.
TEST_F(TonePickerTest, ArrowKeysOnTheOptionsSelectTheNextAndShowItsList)
{
    Load(3, [](CodeplugImage& i) { i[RecordAt(RecRxSquelchCode)] = 127; });
    const CodeplugBytes before = gCodeplug.Bytes();
    frmChannelToneOption& picker = Open(false);
    Key(Qt::Key_Tab);
    ASSERT_TRUE(Focused(picker.optChOption(OptionDpl)));

    Key(Qt::Key_Right);
    EXPECT_TRUE(picker.optChOption(OptionTpl).Value());
    EXPECT_FALSE(picker.optChOption(OptionDpl).Value());
    EXPECT_TRUE(Focused(picker.optChOption(OptionTpl)));
    EXPECT_TRUE(picker.fraToneData.Visible());
    EXPECT_FALSE(picker.fraDcsData.Visible());
    EXPECT_NEAR(picker.Height(), 4500, TwipsPerPixel);

    Key(Qt::Key_Right);
    EXPECT_TRUE(picker.optChOption(OptionIdpl).Value());
    EXPECT_TRUE(picker.fraDcsData.Visible());
    Key(Qt::Key_Right);
    EXPECT_TRUE(picker.optChOption(OptionTpl1).Value());
    EXPECT_FALSE(picker.fraToneData.Visible());
    EXPECT_FALSE(picker.fraDcsData.Visible());
    EXPECT_NEAR(picker.Height(), 1000, TwipsPerPixel);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_TRUE(picker.optChOption(OptionDpl).Value());
    EXPECT_TRUE(picker.fraDcsData.Visible());
    EXPECT_EQ(gCodeplug.Bytes(), before); // arrows only select
    ASSERT_NE(Picker(), nullptr);

    ClickBox(picker.txtDcsData(0));
    EXPECT_EQ(gCodeplug[RecordAt(RecRxSquelchCode)], 43);
    EXPECT_EQ(gCodeplug[RecordAt(RecFlagsB)] & RxDplInvertBit, 0);
    EXPECT_EQ(Cell(Row, ColRxPL), QStringLiteral(" DPL: 023"));
}

TEST_F(TonePickerTest, EveryWayOfClosingStoresNothingAndGivesTheFrameBack)
{
    struct Case {
        const char* name;
        std::function<void()> close;
        bool gridFocused;
    };
    const Case cases[] = {
        {"Esc on an option", [] { Picker()->optChOption(OptionCsq).SetFocus(); DoEvents(); Key(Qt::Key_Escape); }, true},
        {"Esc in the tone list", [] { ClickOption(OptionTpl); Key(Qt::Key_Escape); }, true},
        {"Esc in the code list", [] { ClickOption(OptionIdpl); Key(Qt::Key_Escape); }, true},
        // Closed by its close box, the picker gives the keys back to the grid that had them.
        {"the window's close box", [] { Picker()->Widget()->close(); DoEvents(); }, true},
        {"a transfer dialog's unload", [] { frmProgram::Get().Unload(); DoEvents(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(3, [](CodeplugImage& i) { i[RecordAt(RecRxSquelchCode)] = 5; });
        const CodeplugBytes image = gCodeplug.Bytes();
        Open(false);
        const QString plText = Cell(Row, ColRxPL);
        gDataChanged = false;
        c.close();
        EXPECT_EQ(Picker(), nullptr);
        EXPECT_TRUE(MDIFormMain::Get().Enabled());
        EXPECT_TRUE(Editor().Enabled());
        EXPECT_EQ(gCodeplug.Bytes(), image);
        EXPECT_EQ(Cell(Row, ColRxPL), plText);
        EXPECT_EQ(gRxToneOption[Row - 1], OptionTpl);
        EXPECT_FALSE(gDataChanged);
        if (c.gridFocused) {
            EXPECT_TRUE(Focused(Grid()));
        }
    }
}

TEST_F(TonePickerTest, SecondOpenKeepsOnePicker)
{
    Load(3);
    frmChannelToneOption& first = Open(false);
    ShowTxToneOption(Row + 1);
    DoEvents();
    EXPECT_EQ(Picker(), &first);
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        shown += window->objectName() == QLatin1String("frmChannelToneOption") && window->isVisible();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(gToneIsTx);
    EXPECT_EQ(gToneChannel, Row);
}

TEST_F(TonePickerTest, NoTransferStartsWhileThePickerIsOpen)
{
    for (auto start : {StartRead, StartWrite}) {
        Load(3);
        Open(false);
        start();
        EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Please close your window before programming the radio.")});
        EXPECT_EQ(MsgBoxScript::Shown().value(0).title, QStringLiteral("Ostrelo CPS"));
        EXPECT_EQ(frmProgram::Loaded(), nullptr);
        EXPECT_NE(Picker(), nullptr);
        UnloadToneOptionForm();
    }
}

TEST_F(TonePickerTest, ProgramExitClosesThePicker)
{
    Load(3);
    Open(true);
    MDIFormMain::Get().mnuFileExit_Click();
    EXPECT_EQ(Picker(), nullptr);
}

// The option row lies inside its frame, all on one line: the frame's top border runs above the
// options, where an option sits the frame draws one plain colour (no caption, no border), and
// every option has the same top.
TEST_F(TonePickerTest, OptionRowSitsInsideItsFrame)
{
    Load(3, [](CodeplugImage&) {});
    for (const bool tx : {false, true}) {
        frmChannelToneOption& picker = Open(tx);
        QWidget* frame = picker.fraChannelToneOption.Widget();
        SaveShot(picker.Widget(), QStringLiteral("picker-%1.png").arg(tx ? "tx" : "rx"));
        QImage bare(frame->size(), QImage::Format_RGB32);
        frame->render(&bare, QPoint(), QRegion(), QWidget::DrawWindowBackground); // the frame alone
        const int x = frame->width() - 12; // right of the caption
        int borderTop = 0;
        while (borderTop < bare.height() && bare.pixel(x, borderTop) == bare.pixel(x, 0))
            ++borderTop;
        for (int i = 0; i < 7; ++i) {
            const QRect option = picker.optChOption(i).Widget()->geometry();
            EXPECT_GT(option.top(), borderTop) << i;
            EXPECT_LT(option.bottom(), frame->height() - 2) << i;
            int drawn = 0;
            for (int y = option.top(); y <= option.bottom(); ++y)
                for (int x = option.left(); x <= option.right(); ++x)
                    drawn += bare.pixel(x, y) != bare.pixel(option.center());
            EXPECT_EQ(drawn, 0) << "frame pixels under option " << i;
            EXPECT_EQ(option.top(), picker.optChOption(OptionDpl).Widget()->geometry().top()) << i;
        }
        picker.optChOption(OptionCsq).SetFocus();
        DoEvents();
        Key(Qt::Key_Escape);
    }
}

} // namespace
