#include "channels/channel_record.h"
#include "channels/frequency_codec.h"

#include "channel_test_image.h"
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

namespace {

QString Text(const std::optional<QString>& cell) { return cell ? *cell : QStringLiteral("<none>"); }

TEST(ChannelDecode, BlankRecordShowsDefaultTexts)
{
    struct Case {
        int modelByte;
        const char* power;
    };
    // Model bytes 0x05 and 0x07 print the power as "2W"; the other bytes listed, 0x15 included,
    // print "H".
    const Case cases[] = {{0x01, "H"}, {0x03, "H"}, {0x0F, "H"}, {0x05, "2W"}, {0x07, "2W"}, {0x15, "H"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelByte);
        const CodeplugImage image = BlankChannelImage(c.modelByte);
        const ChannelRowTexts row = DecodeChannel(image, 1, true);
        const QStringList expected{"", " CSQ", "Normal", "1", "", " CSQ", c.power, "Off", "Off", "None", "Off", "25", "Off"};
        // Indexing expected by column - 1 relies on ColRxFreq being 1 and the thirteen texts
        // following the column order.
        for (int column = ColRxFreq; column <= ColTA; ++column)
            EXPECT_EQ(Text(row[column]), expected[column - 1]) << "column " << column;
        EXPECT_FALSE(row[ColChNo]);
    }
}

TEST(ChannelDecode, FrequencyColumns)
{
    struct Case {
        FrequencySide side;
        int b0, b1, b2;
        int stepFlag;
        bool addIF;
        const char* expected;
    };
    // addIF matters only on the receive side: the transmit rows give the same text whether it is
    // true or false.
    const Case cases[] = {
        {FrequencySide::Rx, 0xB0, 0xDF, 0x00, 1, true, "403.00000"},   // band 0: count 45.1 MHz below
        {FrequencySide::Rx, 0xB4, 0x95, 0x00, 0, false, "146.52000"},  // band 2: count 45.1 MHz above
        {FrequencySide::Tx, 0xE0, 0xFB, 0x00, 1, false, "403.00000"},  // transmit: no offset
        {FrequencySide::Tx, 0xE0, 0xFB, 0x00, 1, true, "403.00000"},
        {FrequencySide::Tx, 0xE0, 0xFB, 0x00, 2, true, "403.00000"},   // any non-zero flag is 6.25 kHz
        {FrequencySide::Tx, 0xE0, 0xFB, 0x00, 255, true, "403.00000"},
        {FrequencySide::Tx, 0x64, 0x00, 0x00, 0, true, ".50000"},      // no leading zero
        {FrequencySide::Rx, 0x00, 0x00, 0x00, 0, false, "-45.10000"},  // count 0 on band 2
        {FrequencySide::Rx, 0x00, 0x00, 0xFC, 1, true, ""},            // blank markers
        {FrequencySide::Rx, 0x12, 0x34, 0xFD, 1, true, ""},
        {FrequencySide::Tx, 0xFF, 0xFF, 0xFE, 1, true, ""},
        {FrequencySide::Tx, 0x00, 0x00, 0xFF, 0, true, ""},
        {FrequencySide::Tx, 0x00, 0x00, 0xFB, 1, true, "102809.60000"}, // FB is a count, not a marker
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        CodeplugImage image = BlankChannelImage(0x0F);
        const int channel = 7;
        const bool rx = c.side == FrequencySide::Rx;
        // The three count bytes go into the side's count field inside the record; the step flag
        // goes into a separate table indexed by the channel number.
        PutBytes(image, ChannelRecordOffset(channel) + (rx ? RecRxCount : RecTxCount), {c.b0, c.b1, c.b2});
        image[(rx ? RxStepFlagBase : TxStepFlagBase) + channel] = c.stepFlag;
        EXPECT_EQ(Text(DecodeChannelCell(image, channel, rx ? ColRxFreq : ColTxFreq, c.addIF)), c.expected);
    }
}

TEST(ChannelDecode, SquelchCodeTexts)
{
    struct Case {
        int code;
        bool inverted;
        const char* expected; // nullptr: the cell keeps its text
    };
    // Codes 1 to 42 are tones and 43 to 127 are DPL codes, where inversion adds the I. Codes 128
    // to 130 are TPL1 to TPL3, where inversion changes nothing. Codes 131 and above give no text.
    const Case cases[] = {
        {0, false, " CSQ"},           {0, true, " CSQ"},          {1, false, " TPL: 67.0 Hz"},
        {1, true, " TPL: 67.0 Hz"},   {13, false, " TPL: 100.0 Hz"}, {42, false, " TPL: 254.1 Hz"},
        {43, false, " DPL: 023"},     {43, true, " IDPL: 023"},   {72, false, " DPL: 205"},
        {127, false, " DPL: 754"},    {127, true, " IDPL: 754"},  {128, false, " TPL1"},
        {129, true, " TPL2"},         {130, false, " TPL3"},      {131, false, nullptr},
        {255, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto text = SquelchCodeText(c.code, c.inverted);
        if (c.expected)
            EXPECT_EQ(Text(text), c.expected);
        else
            EXPECT_FALSE(text);
    }
}

// The receive and transmit PL cells each read their own invert bit in RecFlagsB, so setting only
// the transmit bit inverts only the transmit text.
TEST(ChannelDecode, PlCellsReadTheirOwnInvertBit)
{
    CodeplugImage image = BlankChannelImage(0x01);
    const int rec = ChannelRecordOffset(16);
    PutBytes(image, rec + RecRxSquelchCode, {43, 43});
    image[rec + RecFlagsB] = 0x80 | TxDplInvertBit;
    EXPECT_EQ(Text(DecodeChannelCell(image, 16, ColRxPL, true)), " DPL: 023");
    EXPECT_EQ(Text(DecodeChannelCell(image, 16, ColTxPL, true)), " IDPL: 023");

    // Transmit code 200 gives the full-row decode no text for that cell, while the receive tone
    // still decodes; the receive invert bit does not touch a TPL code.
    PutBytes(image, rec + RecRxSquelchCode, {5, 200});
    image[rec + RecFlagsB] = RxDplInvertBit;
    const ChannelRowTexts row = DecodeChannel(image, 16, true);
    EXPECT_EQ(Text(row[ColRxPL]), " TPL: 77.0 Hz");
    EXPECT_FALSE(row[ColTxPL]);
}

TEST(ChannelDecode, OptionTexts)
{
    struct Case {
        int flagsA, flagsB;
        // SQ, Mute, PWR, TOC, Rx Only, Rev Burst, BCLO, Band, TA
        std::array<const char*, 9> texts;
    };
    // In FlagsA, the low two bits give Mute (0 and 1 both show "1"), 0x0C gives Rev Burst, 0x10
    // TOC, 0x20 Tight and 0x40 Rx Only. In FlagsB, 0x80 gives 25, 0x10 BCLO and 0x02 TA. 0x6D sets
    // none of the listed FlagsB bits.
    const Case cases[] = {
        {0x00, 0x00, {"Normal", "1", "L", "Off", "Off", "None", "Off", "12.5", "Off"}},
        {0x01, 0x80, {"Normal", "1", "L", "Off", "Off", "None", "Off", "25", "Off"}},
        {0x02, 0x10, {"Normal", "2", "L", "Off", "Off", "None", "On", "12.5", "Off"}},
        {0x03, 0x02, {"Normal", "3", "L", "Off", "Off", "None", "Off", "12.5", "On"}},
        {0x04, 0x6D, {"Normal", "1", "L", "Off", "Off", "None", "Off", "12.5", "Off"}}, // 0 1: none
        {0x08, 0x00, {"Normal", "1", "L", "Off", "Off", "180", "Off", "12.5", "Off"}},
        {0x0C, 0x00, {"Normal", "1", "L", "Off", "Off", "240", "Off", "12.5", "Off"}},
        {0x10, 0x00, {"Normal", "1", "L", "On", "Off", "None", "Off", "12.5", "Off"}},
        {0x20, 0x00, {"Tight", "1", "L", "Off", "Off", "None", "Off", "12.5", "Off"}},
        {0x40, 0x00, {"Normal", "1", "L", "Off", "On", "None", "Off", "12.5", "Off"}},
        {0xFF, 0xFF, {"Tight", "3", "H", "On", "On", "240", "On", "25", "On"}},
    };
    const int columns[] = {ColSquelch, ColMute, ColPower, ColTOC, ColRxOnly, ColRevBurst, ColBCLO, ColBand, ColTA};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flagsA << " " << c.flagsB);
        CodeplugImage image = BlankChannelImage(0x02);
        PutBytes(image, ChannelRecordOffset(4) + RecFlagsA, {c.flagsA, c.flagsB});
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(Text(DecodeChannelCell(image, 4, columns[i], false)), c.texts[i]) << "column " << columns[i];
    }
}

TEST(ChannelDecode, ReadsBeyondTheImageOrBadCellsRaise)
{
    const CodeplugImage image = BlankChannelImage(0x01);
    EXPECT_NO_THROW(DecodeChannel(image, 36, true)); // record 366..375 still inside the image
    // Returns the raised error's number, or 0 when the decode succeeds, so success is told apart
    // from any error.
    const auto failsWith = [&](int channel, int column) {
        try {
            DecodeChannelCell(image, channel, column, true);
        } catch (const RuntimeError& e) {
            return e.Number();
        }
        return 0;
    };
    // Channels 0 and 37 and the columns ColChNo and 14 all raise ErrSubscriptOutOfRange instead of
    // returning no text.
    EXPECT_EQ(failsWith(37, ColSquelch), ErrSubscriptOutOfRange);
    EXPECT_EQ(failsWith(0, ColSquelch), ErrSubscriptOutOfRange);
    EXPECT_EQ(failsWith(1, ColChNo), ErrSubscriptOutOfRange);
    EXPECT_EQ(failsWith(1, 14), ErrSubscriptOutOfRange);
    EXPECT_THROW(DecodeChannel(image, 37, true), RuntimeError);
}

TEST(ChannelCellColor, SquelchDependentColumns)
{
    constexpr auto G = CellGreyText;
    constexpr auto B = CellButtonText;
    struct Case {
        int rxCode, txCode;
        std::optional<std::uint32_t> mute, toc, revBurst;
    };
    // Mute is grey only when the receive code is 0. TOC takes the button colour only for a
    // transmit DPL code, and Rev Burst only for a transmit tone, user tones included. Transmit
    // codes above 130 give neither of them a colour.
    const Case cases[] = {
        {0, 0, G, G, G},                       // the blank channel
        {1, 1, B, G, B},                       // transmit TPL tone
        {43, 43, B, B, G},                     // transmit DPL code
        {127, 127, B, B, G},
        {128, 130, B, G, B},                   // transmit user tone TPL3
        {200, 131, B, std::nullopt, std::nullopt}, // meaningless codes leave TOC and Rev Burst alone
        {0, 255, G, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rxCode << "/" << c.txCode);
        EXPECT_EQ(OptionCellColor(ColMute, c.rxCode, c.txCode), c.mute);
        EXPECT_EQ(OptionCellColor(ColTOC, c.rxCode, c.txCode), c.toc);
        EXPECT_EQ(OptionCellColor(ColRevBurst, c.rxCode, c.txCode), c.revBurst);
    }
    // ColTA is not a column this function colours, so asking for it raises.
    EXPECT_THROW(OptionCellColor(ColTA, 0, 0), RuntimeError);
}

} // namespace
