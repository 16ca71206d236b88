// Frequencies typed or deleted on the grid as a user does it: what reaches the image, the scan
// list and the talkaround cell, and what is refused.
#include "grid_fixture.h"

#include "channels/channel_record.h"
#include "channels/frequency_entry.h"

#include <optional>

namespace {
// Every edit goes through the real grid and its floating cell editor, driven by the key helpers of
// GridFixture.
class FrequencyEntryTest : public GridFixture {
protected:
    // Types `text` into the frequency cell (row, col) and ends the edit with Enter.
    static void Enter(int row, int col, const char* text)
    {
        Go(row, col);
        Type(text);
        // Return closes the editor and commits. After a store this also moves the cursor on.
        Key(Qt::Key_Return);
    }
};

using Bytes = std::array<int, 3>;
// This is the count a deletion leaves on one side: zero low bytes and FC, the first of the blank
// high bytes FC to FF.
const Bytes Blank{0x00, 0x00, 0xFC};

TEST_F(FrequencyEntryTest, TypedFrequenciesAreEncodedOrRefused)
{
    struct Case {
        int col;
        const char* text;
        std::optional<Bytes> count; // nullopt: refused, nothing changes
        int stepFlag;
        const char* shown; // the cell afterwards, or the message of a refusal
    };
    const Case cases[] = {
        {ColRxFreq, "451.00625", Bytes{0xB1, 0xFD, 0x00}, 1, "451.00625"},
        {ColRxFreq, "451.005", Bytes{0x1D, 0x3D, 0x01}, 0, "451.00500"},
        {ColRxFreq, "450", Bytes{0x10, 0xFD, 0x00}, 1, "450.00000"}, // both band limits are inside
        {ColRxFreq, "470", Bytes{0x90, 0x09, 0x01}, 1, "470.00000"},
        {ColTxFreq, "451.0125", Bytes{0xE2, 0x19, 0x01}, 1, "451.01250"},
        {ColRxFreq, "451.0062", std::nullopt, 0, "Frequency is not valid"},
        {ColRxFreq, "440", std::nullopt, 0, "Out of Frequency Range"},
        {ColTxFreq, "470.00001", std::nullopt, 0, "Out of Frequency Range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case reloads a blank band-1 image, so a refusal's unchanged bytes and empty cell
        // are measured against a fresh start.
        Load(1);
        const CodeplugBytes before = gCodeplug.Bytes();
        Enter(5, c.col, c.text);
        const bool rx = c.col == ColRxFreq;
        EXPECT_FALSE(EditorOpen());
        if (c.count) {
            EXPECT_TRUE(ShownPrompts().isEmpty());
            EXPECT_EQ(Count(5, rx), *c.count);
            EXPECT_EQ(gCodeplug[(rx ? RxStepFlagBase : TxStepFlagBase) + 5], c.stepFlag);
            EXPECT_EQ(Cell(5, c.col), QString::fromLatin1(c.shown));
            // A successful store moves the cursor one column to the right of the edited cell.
            EXPECT_EQ(Grid().Col(), c.col + 1);
            EXPECT_TRUE(gDataChanged);
        } else {
            // A refusal shows exactly one OK-only box with the program title and leaves every
            // image byte as it was. It restores the cell, which is empty on a blank channel.
            ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
            EXPECT_EQ(MsgBoxScript::Shown()[0].prompt, QString::fromLatin1(c.shown));
            EXPECT_EQ(MsgBoxScript::Shown()[0].title, "Ostrelo CPS");
            EXPECT_EQ(MsgBoxScript::Shown()[0].buttons, vbOKOnly);
            EXPECT_EQ(gCodeplug.Bytes(), before);
            EXPECT_EQ(Cell(5, c.col), "");
        }
    }
}

// A band-1 image with channels 8 and 9 programmed (456 MHz, sub-band 1, both ways) and in the
// scan list.
void ScanListImage(CodeplugImage& image)
{
    for (const int n : {8, 9}) {
        PutBytes(image, ChannelRecordOffset(n), {0xD0, 0x00, 0x01, 0xD0, 0x00, 0x01});
        image[RxStepFlagBase + n] = 1;
        image[TxStepFlagBase + n] = 1;
        image[ScanMemberBase + n] = n;
        image[SubBandBase + n] = 1;
    }
    // In 0x81, bit 7 stands for channel 8 and bit 0 for channel 1. In the high mask, 0x01 stands
    // for channel 9.
    image[ScanMaskLo] = 0x81;
    image[ScanMaskHi] = 0x01;
}

TEST_F(FrequencyEntryTest, DeleteKeyBlanksTheFrequencyAndLeavesTheScanList)
{
    struct Case {
        int channel;
        int maskLo, maskHi;
    };
    // Deleting channel 8 clears bit 7 of the low mask (0x81 to 0x01), and deleting channel 9
    // clears bit 0 of the high mask (0x01 to 0x00).
    const Case cases[] = {{8, 0x01, 0x01}, {9, 0x81, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        Load(1, ScanListImage);
        // Both lists are rebuilt to known contents, so the deleted channel's move from LstScan to
        // LstChannel can be checked.
        Editor().LstScan.Clear();
        Editor().LstChannel.Clear();
        for (const char* entry : {"8", "9"})
            Editor().LstScan.AddItem(QString::fromLatin1(entry));
        Editor().LstChannel.AddItem(QStringLiteral("1"));

        Go(c.channel, ColRxFreq);
        // Delete acts on the grid cell without opening the editor. It blanks the receive count but
        // keeps the step flag at 1 and leaves the transmit side alone.
        KeyDelete();

        EXPECT_FALSE(EditorOpen());
        EXPECT_TRUE(ShownPrompts().isEmpty());
        EXPECT_EQ(Cell(c.channel, ColRxFreq), "");
        EXPECT_EQ(Count(c.channel), Blank);
        EXPECT_EQ(Count(c.channel, false), (Bytes{0xD0, 0x00, 0x01})); // the other side stays
        EXPECT_EQ(gCodeplug[RxStepFlagBase + c.channel], 1);
        EXPECT_EQ(gCodeplug[SubBandBase + c.channel], 0);
        EXPECT_EQ(gCodeplug[ScanMemberBase + c.channel], 0);
        EXPECT_EQ(gCodeplug[ScanMaskLo], c.maskLo);
        EXPECT_EQ(gCodeplug[ScanMaskHi], c.maskHi);
        EXPECT_EQ(gScanMaskLow, 0x81); // the copies are taken before the bit is cleared
        EXPECT_EQ(gScanMaskHigh, 0x01);
        EXPECT_FALSE(Editor().LstScan.Items().contains(QString::number(c.channel)));
        EXPECT_TRUE(Editor().LstChannel.Items().contains(QString::number(c.channel)));
        // Unlike a typed store, a deletion leaves the cursor on the deleted cell.
        EXPECT_EQ(Grid().Row(), c.channel);
        EXPECT_EQ(Grid().Col(), ColRxFreq);
        EXPECT_TRUE(gDataChanged);
    }
}

TEST_F(FrequencyEntryTest, PriorityChannelFrequencyCannotBeDeletedWhilePriorityScanIsOn)
{
    Load(1, [](CodeplugImage& image) {
        ScanListImage(image);
        image[PrioScanChannel] = 9;
    });
    // Channel 9 is the priority channel and priority scan is on. Deleting from the receive,
    // transmit or squelch column must therefore be refused, and the image must stay unchanged.
    Editor().chkPrioScanEnable.SetValue(1);
    const CodeplugBytes before = gCodeplug.Bytes();
    for (const int col : {ColRxFreq, ColTxFreq, ColSquelch}) {
        SCOPED_TRACE(col);
        MsgBoxScript::ClearShown();
        Go(9, col);
        // This plain key event, with no text, must be refused just as the KeyDelete form is.
        Key(Qt::Key_Delete);
        // The prompt is compared exactly, including its two trailing spaces.
        EXPECT_EQ(ShownPrompts(), QStringList{"Not Allowed To Delete Priority Channel Frequency  "});
        EXPECT_EQ(MsgBoxScript::Shown()[0].title, "Ostrelo CPS");
        EXPECT_EQ(gCodeplug.Bytes(), before);
        EXPECT_EQ(Cell(9, ColRxFreq), "456.00000");
    }

    // An empty entry through the editor is refused the same way, and the cell is restored.
    MsgBoxScript::ClearShown();
    Go(9, ColRxFreq);
    // Typing and then erasing leaves the open editor empty, so Return commits an empty entry
    // instead of pressing Delete.
    Type("1");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_EQ(ShownPrompts(), QStringList{"Not Allowed To Delete Priority Channel Frequency  "});
    EXPECT_EQ(gCodeplug.Bytes(), before);
    EXPECT_EQ(Cell(9, ColRxFreq), "456.00000");

    // Without priority scan the deletion goes through.
    Editor().chkPrioScanEnable.SetValue(0);
    MsgBoxScript::ClearShown();
    Go(9, ColRxFreq);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_EQ(Count(9), Blank);
}

TEST_F(FrequencyEntryTest, StoredFrequencyAppliesTheTalkaroundRule)
{
    struct Case {
        const char* name;
        int rxSquelch;
        const char* tx;
        int taBitBefore;
        int taBitAfter;
        const char* taText;
        OleColor taColor;
    };
    // Going by the case names, talkaround is cleared and shown as grey Off only when the typed
    // transmit frequency equals the receive one with the same squelch. A different squelch or
    // frequency sets it and shows On.
    const Case cases[] = {
        {"same frequency, same squelch", 0, "451.00625", 1, 0, "Off", CellGreyText},
        {"same frequency, other squelch", 1, "451.00625", 0, 1, "On", CellButtonText},
        {"other frequency", 0, "451.0125", 1, 1, "On", CellButtonText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(1, [&](CodeplugImage& image) {
            PutBytes(image, ChannelRecordOffset(2), {0xB1, 0xFD, 0x00});
            image[RxStepFlagBase + 2] = 1;
            image[ChannelRecordOffset(2) + RecRxSquelchCode] = c.rxSquelch;
            // The 0x80 bit is unrelated and is kept in RecFlagsB, so the test can check that only
            // the talkaround bit changes.
            image[ChannelRecordOffset(2) + RecFlagsB] = 0x80 | (c.taBitBefore ? TalkaroundBit : 0);
        });
        Enter(2, ColTxFreq, c.tx);
        const int flagsB = gCodeplug[ChannelRecordOffset(2) + RecFlagsB];
        EXPECT_EQ((flagsB & TalkaroundBit) ? 1 : 0, c.taBitAfter);
        // Every bit of RecFlagsB other than talkaround must survive the commit.
        EXPECT_EQ(flagsB & ~TalkaroundBit, 0x80);
        EXPECT_EQ(Cell(2, ColTA), QString::fromLatin1(c.taText));
        EXPECT_EQ(Grid().CellForeColorAt(2, ColTA), c.taColor);
        // A store in the transmit column moves the cursor on to ColTxPL.
        EXPECT_EQ(Grid().Col(), ColTxPL);
    }
}

// Only a stored frequency applies the rule: a deletion that leaves both sides equally empty, with
// different squelch, keeps the talkaround bit, its cell and the cursor as they were.
TEST_F(FrequencyEntryTest, DeletedFrequencyLeavesTheTalkaroundAlone)
{
    Load(1, [](CodeplugImage& image) {
        PutBytes(image, ChannelRecordOffset(2), {0xB1, 0xFD, 0x00});
        image[RxStepFlagBase + 2] = 1;
        image[ChannelRecordOffset(2) + RecRxSquelchCode] = 1;
        image[ChannelRecordOffset(2) + RecFlagsB] = 0x80;
    });
    const QString taText = Cell(2, ColTA);
    const OleColor taColor = Grid().CellForeColorAt(2, ColTA);
    Go(2, ColRxFreq);
    KeyDelete();
    EXPECT_EQ(Count(2), Blank);
    EXPECT_EQ(gCodeplug[ChannelRecordOffset(2) + RecFlagsB], 0x80);
    EXPECT_EQ(Cell(2, ColTA), taText);
    EXPECT_EQ(Grid().CellForeColorAt(2, ColTA), taColor);
    // The cursor stays on the receive column after the deletion.
    EXPECT_EQ(Grid().Col(), ColRxFreq);
}
} // namespace
