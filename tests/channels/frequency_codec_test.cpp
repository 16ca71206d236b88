/*
 * Tests the frequency codec apart from the grid: parsing and formatting of typed text, the store,
 * refuse or delete decision of CommitFrequency, the sub-band table, scan-list removal and the band
 * context read from the band-plan globals. CommitFrequency hands back an action, messages, the
 * cell text and a list of writes. The tests compare that list in order, then apply it themselves
 * with ApplyImageWrites before reading the image back. Each case starts from a fresh
 * BlankChannelImage, so no case sees another's writes, and channel 3 is used for every commit
 * case.
 */
#include "channels/frequency_codec.h"

#include "channel_test_image.h"
#include "codeplug/band_plan.h"
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

namespace {

// Band states by band code, as the band plan sets them.
BandContext Band(int code)
{
    // Codes 0 and 1 and the default share one IF setting, and codes 2 and 3 share the other; any
    // code above 3, including 4, takes the default.
    switch (code) {
    case 0: return {403, 425, -45.1, true};
    case 1: return {450, 470, -45.1, true};
    case 2: return {136, 150, 45.1, false};
    case 3: return {148, 174, 45.1, false};
    default: return {490, 512, -45.1, true};
    }
}

// Fixing the channel at 3 means every step flag, sub-band and count write lands at an offset
// derived from 3.
constexpr int Channel = 3;
constexpr auto Rx = FrequencySide::Rx;
constexpr auto Tx = FrequencySide::Tx;

// Builds the three count writes for one side of channel 3, in the order b0, b1, b2. The transmit
// count sits three bytes after the receive count in the same record, so transmit writes start at
// ChannelRecordOffset(3) + 3.
std::vector<ImageWrite> CountWrites(FrequencySide side, int b0, int b1, int b2)
{
    const int offset = ChannelRecordOffset(Channel) + (side == Rx ? 0 : 3);
    return {{offset, b0}, {offset + 1, b1}, {offset + 2, b2}};
}

// Surrounding spaces are trimmed and a leading zero counts as a digit. Signs, exponents, commas,
// inner spaces, a bare point or a second point all give nullopt.
TEST(FrequencyText, ParseAcceptsDigitsWithOnePoint)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"146.52", 146.52}, {" 146.52 ", 146.52}, {"146.", 146.0}, {".5", 0.5}, {"0403", 403.0},
        {"", std::nullopt}, {" ", std::nullopt},  {".", std::nullopt}, {"1.2.3", std::nullopt},
        {"1e5", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt}, {"146,52", std::nullopt},
        {"14 6", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFrequencyText(QString::fromLatin1(c.text)), c.value);
    }
}

// Values below 1 lose their leading zero (0.5 gives ".50000" and 0 gives ".00000"). Negatives keep
// their sign, and large values are written out in full.
TEST(FrequencyText, FormatHasFiveDecimalsAndNoLeadingZero)
{
    struct Case {
        double mhz;
        const char* text;
    };
    const Case cases[] = {{403.0, "403.00000"}, {146.52, "146.52000"}, {451.00625, "451.00625"},
                          {0.5, ".50000"},      {0.0, ".00000"},       {-45.1, "-45.10000"},
                          {102809.6, "102809.60000"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatFrequencyText(c.mhz), c.text) << c.mhz;
}

// Every case passes priority lock as true and still stores with no message, so the lock never
// blocks a valid store.
TEST(FrequencyEntry, StoresValidFrequencies)
{
    struct Case {
        int band;
        FrequencySide side;
        const char* text;
        int stepFlag;
        int b0, b1, b2;
        std::optional<int> subBand; // receive side only
        const char* cell;
    };
    // The subBand column holds the index the receive side files. For example, 425 in band 0 gives
    // 4 and 150 in band 2 gives 6, the same values SubBandTable checks at those edges.
    const Case cases[] = {
        {1, Rx, "451.00625", 1, 0xB1, 0xFD, 0x00, 0, "451.00625"},
        {1, Rx, "451.005", 0, 0x1D, 0x3D, 0x01, 0, "451.00500"},
        {2, Rx, "146.52", 0, 0xB4, 0x95, 0x00, 4, "146.52000"},
        {1, Rx, "450.025", 1, 0x14, 0xFD, 0x00, 0, "450.02500"}, // on both rasters: 6.25 kHz
        {0, Rx, "403", 1, 0xB0, 0xDF, 0x00, 0, "403.00000"},     // band limits are inclusive
        {0, Rx, "425", 1, 0x70, 0xED, 0x00, 4, "425.00000"},
        {0, Rx, "408", 1, 0xD0, 0xE2, 0x00, 1, "408.00000"},
        {2, Rx, "136", 1, 0x30, 0x71, 0x00, 1, "136.00000"},
        {2, Rx, "150", 1, 0xF0, 0x79, 0x00, 6, "150.00000"},
        {3, Rx, "174", 1, 0xF0, 0x88, 0x00, 6, "174.00000"},
        {2, Tx, "146.52", 0, 0x78, 0x72, 0x00, std::nullopt, "146.52000"},
        {1, Tx, "451.0125", 1, 0xE2, 0x19, 0x01, std::nullopt, "451.01250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " " << c.text);
        CodeplugImage image = BlankChannelImage(c.band);
        const FrequencyCommit commit = CommitFrequency(image, Channel, c.side, c.text, Band(c.band), true);
        EXPECT_EQ(commit.action, FrequencyAction::Store);
        EXPECT_TRUE(commit.messages.isEmpty());
        EXPECT_EQ(commit.cellText, c.cell);

        // Step flag first, then the sub-band (receive), then the count.
        std::vector<ImageWrite> expected{{(c.side == Rx ? RxStepFlagBase : TxStepFlagBase) + Channel, c.stepFlag}};
        // Transmit cases carry nullopt, so no sub-band write is expected between the step flag and
        // the count.
        if (c.subBand)
            expected.push_back({SubBandBase + Channel, *c.subBand});
        for (const ImageWrite& w : CountWrites(c.side, c.b0, c.b1, c.b2))
            expected.push_back(w);
        EXPECT_EQ(commit.writes, expected);

        // The stored count reads back as the typed value.
        ApplyImageWrites(image, commit.writes);
        // The count is read back using the band's addIF, and it must reproduce exactly the cell
        // text the commit reported.
        EXPECT_EQ(StoredFrequencyText(image, Channel, c.side, Band(c.band).addIF), c.cell);
    }
}

TEST(FrequencyEntry, RefusalsShowMessagesAndRestoreTheCell)
{
    const QString prio = MsgPriorityFrequency;
    struct Case {
        int band;
        FrequencySide side;
        const char* text;
        bool priorityLocked;
        QStringList messages;
    };
    // The priority message is added when the lock is on and the text is not valid, does not parse,
    // or is empty. An out-of-range refusal never gets it.
    const Case cases[] = {
        {1, Rx, "451.0062", false, {MsgFrequencyNotValid}},
        {1, Rx, "451.0062", true, {MsgFrequencyNotValid, prio}},
        {1, Tx, "451.0062", false, {MsgFrequencyNotValid}},
        {1, Rx, "449.99", false, {MsgOutOfRange}},
        {1, Rx, "470.00001", true, {MsgOutOfRange}}, // the priority message belongs to other refusals
        {0, Tx, "402.99999", false, {MsgOutOfRange}},
        {3, Rx, "146.52", false, {MsgOutOfRange}}, // band 3 runs from 148 MHz
        {1, Rx, "abc", false, {MsgInvalidFrequency}},
        {1, Tx, "4.5.1", true, {MsgInvalidFrequency, prio}},
        {1, Rx, "", true, {prio}}, // deleting the priority channel's frequency
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << c.band << " '" << c.text << "'");
        CodeplugImage image = BlankChannelImage(c.band);
        PutBytes(image, ChannelRecordOffset(Channel), {0xC0, 0x01, 0x01, 0xE2, 0x19, 0x01}); // 457.5, 451.0125
        image[RxStepFlagBase + Channel] = 1;
        image[TxStepFlagBase + Channel] = 1;
        // The sub-band byte starts at 9, a value no case expects. A write of 1 or 7 therefore
        // proves the byte was recomputed from the stored count rather than left alone.
        image[SubBandBase + Channel] = 9;

        const FrequencyCommit commit = CommitFrequency(image, Channel, c.side, c.text, Band(c.band), c.priorityLocked);
        EXPECT_EQ(commit.action, FrequencyAction::Refuse);
        EXPECT_EQ(commit.messages, c.messages);
        if (c.side == Rx) {
            // Only the sub-band byte is re-filed from the stored receive frequency.
            EXPECT_EQ(commit.writes, (std::vector<ImageWrite>{{SubBandBase + Channel, c.band == 3 ? 7 : 1}}));
            EXPECT_EQ(commit.cellText, c.band == 3 ? "367.30000" : "457.50000");
        } else {
            // A refused transmit entry writes nothing and shows the stored transmit frequency
            // again.
            EXPECT_TRUE(commit.writes.empty());
            EXPECT_EQ(commit.cellText, "451.01250");
        }
    }
}

TEST(FrequencyEntry, RefusalOnABlankCountWritesNothing)
{
    // Every high byte FC to FF marks a blank count: the cell empties and no sub-band is re-filed.
    for (const int high : {0xFC, 0xFD, 0xFE, 0xFF}) {
        for (const auto side : {Rx, Tx}) {
            SCOPED_TRACE(testing::Message() << high << (side == Rx ? " rx" : " tx"));
            CodeplugImage image = BlankChannelImage(1);
            PutBytes(image, ChannelRecordOffset(Channel) + (side == Rx ? 0 : 3), {0x34, 0x12, high});
            // This text is refused as not valid in any case, so only how a blank stored count is
            // restored is under test.
            const FrequencyCommit commit = CommitFrequency(image, Channel, side, "451.0062", Band(1), false);
            EXPECT_EQ(commit.action, FrequencyAction::Refuse);
            EXPECT_EQ(commit.cellText, "");
            EXPECT_TRUE(commit.writes.empty());
        }
    }
}

TEST(FrequencyEntry, EmptyTextDeletesTheFrequency)
{
    struct Case {
        int modelByte;
        FrequencySide side;
        std::vector<ImageWrite> extra; // writes before the blank count
    };
    // A deletion writes the blank count 00 00 FC after any sub-band reset. Model bytes 1 and 2
    // reset the sub-band to 0, while 0x0F has no band and skips that write.
    const Case cases[] = {
        {1, Rx, {{SubBandBase + Channel, 0}}},
        {2, Rx, {{SubBandBase + Channel, 0}}},
        {0x0F, Rx, {}}, // no band: no sub-band byte
        {1, Tx, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modelByte << (c.side == Rx ? " rx" : " tx"));
        CodeplugImage image = BlankChannelImage(c.modelByte);
        PutBytes(image, ChannelRecordOffset(Channel), {0xC0, 0x01, 0x01, 0xE2, 0x19, 0x01});
        // Every case passes Band(1), so whether a sub-band write appears depends on the image's
        // model byte, not on the band context.
        const FrequencyCommit commit = CommitFrequency(image, Channel, c.side, "", Band(1), false);
        EXPECT_EQ(commit.action, FrequencyAction::Delete);
        EXPECT_TRUE(commit.messages.isEmpty());
        EXPECT_EQ(commit.cellText, "");
        std::vector<ImageWrite> expected = c.extra;
        for (const ImageWrite& w : CountWrites(c.side, 0x00, 0x00, 0xFC))
            expected.push_back(w);
        EXPECT_EQ(commit.writes, expected);
    }
}

TEST(FrequencyEntry, DeletingAScanChannelTakesItOutOfTheScanList)
{
    struct Case {
        int channel;
        int maskLo, maskHi; // after
    };
    // Channels 1 to 8 map to bits 0 to 7 of ScanMaskLo, and channels 9 to 16 map to bits 0 to 7 of
    // ScanMaskHi. For example, channel 3 clears 0x04 to give 0xFB, and channel 9 clears 0x01 of
    // the high mask to give 0xFE.
    const Case cases[] = {{1, 0xFE, 0xFF}, {3, 0xFB, 0xFF}, {8, 0x7F, 0xFF}, {9, 0xFF, 0xFE}, {16, 0xFF, 0x7F}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        CodeplugImage image = BlankChannelImage(1);
        // Each scan member byte holds its own channel number, so the clearing of exactly one of
        // them shows up in the byte comparison.
        for (int n = 1; n <= 16; ++n)
            image[ScanMemberBase + n] = n;
        image[ScanMaskLo] = 0xFF;
        image[ScanMaskHi] = 0xFF;
        const int rec = ChannelRecordOffset(c.channel);
        PutBytes(image, rec, {0xC0, 0x01, 0x01, 0xE2, 0x19, 0x01});
        image[RxStepFlagBase + c.channel] = 1;
        image[TxStepFlagBase + c.channel] = 1;
        image[SubBandBase + c.channel] = 1;
        const CodeplugBytes before = image.Bytes();

        // The deletion writes go in first, then TakeOutOfScanList runs. Together the two must
        // account for every byte that differs from the saved copy.
        ApplyImageWrites(image, CommitFrequency(image, c.channel, Rx, "", Band(1), false).writes);
        const ScanMaskCopies copies = TakeOutOfScanList(image, c.channel);

        // The returned copies are the masks as they stood before the bit was cleared, here 0xFF
        // both.
        EXPECT_EQ(copies.low, 0xFF);
        EXPECT_EQ(copies.high, 0xFF);
        CodeplugBytes expected = before;
        expected[rec] = 0x00;
        expected[rec + 1] = 0x00;
        expected[rec + 2] = 0xFC;
        expected[SubBandBase + c.channel] = 0;
        expected[ScanMemberBase + c.channel] = 0;
        expected[ScanMaskLo] = c.maskLo;
        expected[ScanMaskHi] = c.maskHi;
        EXPECT_EQ(image.Bytes(), expected); // transmit count and step flags untouched
    }
    CodeplugImage image;
    // Channel 17 lies past the sixteen scan members and must throw, even on a default image.
    EXPECT_THROW(TakeOutOfScanList(image, 17), RuntimeError);
}

TEST(FrequencyEntry, SubBandTable)
{
    struct Case {
        int band;
        double mhz;
        std::optional<int> index;
    };
    const Case cases[] = {
        {0, 0.0, 0},     {0, 407.99, 0},  {0, 408.0, 1},   {0, 417.5, 2},   {0, 424.99, 3},  {0, 425.0, 4},
        {1, 454.99, 0},  {1, 455.0, 1},   {1, 460.0, 2},   {1, 465.0, 3},   {1, 470.0, 4},   {2, 135.99, 0},
        {2, 136.0, 1},   {2, 140.0, 2},   {2, 143.0, 4},   {2, 147.0, 6},   {2, 150.0, 6},   {2, 150.00625, 7},
        {3, 149.99, 0},  {3, 150.0, 1},   {3, 155.0, 2},   {3, 160.0, 3},   {3, 165.0, 4},   {3, 170.0, 6},
        {3, 174.0, 6},   {3, 174.005, 7}, {4, 494.99, 0},  {4, 495.0, 1},   {4, 500.0, 2},   {4, 505.0, 3},
        {4, 511.99, 3},  {4, 512.0, 4},   {5, 150.0, std::nullopt}, {15, 450.0, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each index starts inclusively at its lower edge. A value just above the band top
        // (150.00625 in band 2, 174.005 in band 3) gets index 7, and bands 5 and 15 give nullopt.
        EXPECT_EQ(SubBandIndex(c.band, c.mhz), c.index) << "band " << c.band << " " << c.mhz;
        // SetSubBand files the index under channel 9's own byte, 319 + 9; no band, no write.
        std::vector<ImageWrite> writes;
        SetSubBand(writes, 9, c.mhz, c.band);
        const std::vector<ImageWrite> expected =
            c.index ? std::vector<ImageWrite>{{328, *c.index}} : std::vector<ImageWrite>{};
        EXPECT_EQ(writes, expected) << "band " << c.band << " " << c.mhz;
    }
}

TEST(FrequencyEntry, CurrentBandContextFollowsTheBandPlan)
{
    // The band-plan globals are set directly and read by CurrentBandContext at call time.
    gBandLowMHz = 136;
    gBandHighMHz = 150;
    gAddIF = 0;
    gIFOffsetMHz = 45.1;
    BandContext band = CurrentBandContext();
    EXPECT_EQ(band.lowMHz, 136);
    EXPECT_EQ(band.highMHz, 150);
    EXPECT_EQ(band.ifOffsetMHz, 45.1);
    EXPECT_FALSE(band.addIF);

    // A gAddIF of -1 reads as true, just as 0 reads as false above.
    gAddIF = -1;
    gIFOffsetMHz.reset(); // not set before the first band: counts as 0
    band = CurrentBandContext();
    EXPECT_TRUE(band.addIF);
    EXPECT_EQ(band.ifOffsetMHz, 0.0);
}

} // namespace
