// Band plan, region and model tables and the image/global part of the band and count procedures.
#include "codeplug/band_plan.h"
#include "codeplug/codeplug_image.h"
#include "mainwindow/settings_writes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One expected band row: the model byte it is looked up from, and the limits, IF flag and IF
// offset that the table gives.
struct BandCase {
    int modelByte;
    int low, high;
    bool addIF;
    double ifOffset;
};

TEST(BandTable, BandsZeroToFourHaveLimitsAndIF)
{
    // Bytes 0x13 and 0xF0 give the rows of bands 3 and 0. These cases agree with the low four bits
    // of the model byte choosing the band.
    const BandCase cases[] = {
        {0, 403, 425, true, -45.1},  {1, 450, 470, true, -45.1}, {2, 136, 150, false, 45.1},
        {3, 148, 174, false, 45.1},  {4, 490, 512, true, -45.1}, {0x13, 148, 174, false, 45.1},
        {0xF0, 403, 425, true, -45.1},
    };
    for (const BandCase& c : cases) {
        const std::optional<BandEntry> band = LookupBand(BandCodeOf(c.modelByte));
        ASSERT_TRUE(band) << c.modelByte;
        EXPECT_EQ(band->lowMHz, c.low) << c.modelByte;
        EXPECT_EQ(band->highMHz, c.high) << c.modelByte;
        EXPECT_EQ(band->addIF, c.addIF) << c.modelByte;
        EXPECT_EQ(band->ifOffsetMHz, c.ifOffset) << c.modelByte;
    }
    // Band codes 5 to 15 have no row, so LookupBand returns an empty optional for them.
    for (int code = 5; code <= 15; ++code)
        EXPECT_FALSE(LookupBand(code)) << code;
}

TEST(BandTable, RangeLabels)
{
    // The label depends on the region as well. Model 3 shows 150 to 174 MHz in region 1 but 148 to
    // 174 in region 18, although the band table gives 148 for both. Model 2 shows 136 in both
    // regions. Model bytes without a band give an empty label.
    const struct {
        int modelByte, region;
        const char* label;
    } cases[] = {
        {0, 1, "403.00000 ~ 425.00000 MHz"}, {1, 6, "450.00000 ~ 470.00000 MHz"},
        {2, 1, "136.00000 ~ 150.00000 MHz"}, {2, 18, "136.00000 ~ 150.00000 MHz"},
        {3, 1, "150.00000 ~ 174.00000 MHz"}, {3, 18, "148.00000 ~ 174.00000 MHz"},
        {4, 8, "490.00000 ~ 512.00000 MHz"}, {7, 4, ""},
        {5, 9, ""},                          {15, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrequencyRangeLabel(c.modelByte, c.region), QString::fromLatin1(c.label))
            << c.modelByte << " in region " << c.region;
}

TEST(ModelTable, EveryRowAndTheRegionsWithoutOne)
{
    const struct {
        int region, modelByte;
        const char* name;
    } rows[] = {
        {1, 3, "TQM01XR70000"},  {1, 2, "TQM02XR70000"},  {2, 3, "TQM03XR70000"},  {18, 3, "TQM03XR70000"},
        {2, 2, "TQM04XR70000"},  {18, 2, "TQM04XR70000"}, {3, 3, "TQM05XR70000"},  {3, 2, "TQM06XR70000"},
        {4, 3, "TQM07XR70000"},  {4, 7, "TQM08XR70000"},  {5, 3, "TQM09XR70000"},  {5, 7, "TQM10XR70000"},
        {6, 1, "TQM11XR70000"},  {6, 0, "TQM12XR70000"},  {7, 1, "TQM13XR70000"},  {7, 0, "TQM14XR70000"},
        {8, 1, "TQM15XR70000"},  {8, 0, "TQM16XR70000"},  {8, 4, "TQM17XR70000"},  {9, 1, "TQM18XR70000"},
        {9, 5, "TQM19XR70000"},  {10, 1, "TQM20XR70000"}, {10, 5, "TQM21XR70000"},
    };
    // ModelName keys on the region and the model byte together; regions 2 and 18 give the same
    // names for model bytes 3 and 2.
    for (const auto& r : rows)
        EXPECT_EQ(ModelName(r.region, r.modelByte), QString::fromLatin1(r.name)) << r.region << "/" << r.modelByte;

    // A region with no rows at all yields an optional that holds an empty string, so the label is
    // cleared.
    for (const int region : {0, 11, 17, 255})
        EXPECT_EQ(ModelName(region, 3), QString()) << region; // empty label
    // A region that has rows, but none for this byte, yields an empty optional, which leaves the
    // label as it was. 0x13 is not matched as 3 here, unlike in the band table.
    for (const auto& [region, model] : {std::pair{1, 7}, std::pair{2, 0x13}, std::pair{10, 15}, std::pair{18, 1}})
        EXPECT_FALSE(ModelName(region, model)) << region << "/" << model; // label kept
}

TEST(RegionChannelCount, EightOnlyForRegionsFourAndNine)
{
    // All 256 values of the region byte are checked; only 4 and 9 give 8 channels.
    for (int region = 0; region <= 255; ++region)
        EXPECT_EQ(ChannelCountForRegion(region), region == 4 || region == 9 ? 8 : 16) << region;
}

// Every test starts and ends with a cleared image and zeroed globals, because the procedures read
// and write process-wide state.
class BandProceduresTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        gCodeplug.Clear();
        gChannelCount = 0;
        gBandLowMHz = gBandHighMHz = gAddIF = gLastChannel = 0;
        gIFOffsetMHz.reset();
    }
    // Sets only the two bytes the band procedures read: the model byte and the region.
    static void load(int modelByte, int region)
    {
        gCodeplug[ModelCode] = modelByte;
        gCodeplug[RegionCode] = region;
    }
};

TEST_F(BandProceduresTest, SetBandLimitsSetsTheBandStateAndImageCount)
{
    // Model 15 has no band, so the limits and the flag are 0 and the offset is empty; region 0
    // still gives 16, which is written to the image.
    load(15, 0); // the start-up image: no band
    // The return value is the region's channel count, also written to the image byte;
    // gChannelCount is left alone, as checked at the end.
    EXPECT_EQ(SetBandLimitsCore(), 16);
    EXPECT_EQ(gCodeplug[ChannelCount], 16);
    EXPECT_EQ(gBandLowMHz, 0);
    EXPECT_EQ(gBandHighMHz, 0);
    EXPECT_EQ(gAddIF, 0);
    EXPECT_FALSE(gIFOffsetMHz.has_value());

    load(0, 1);
    SetBandLimitsCore();
    EXPECT_EQ(gBandLowMHz, 403);
    EXPECT_EQ(gBandHighMHz, 425);
    EXPECT_EQ(gAddIF, -1);
    EXPECT_EQ(gIFOffsetMHz, -45.1);

    load(3, 18);
    SetBandLimitsCore();
    EXPECT_EQ(gBandLowMHz, 148);
    EXPECT_EQ(gBandHighMHz, 174);
    EXPECT_EQ(gAddIF, 0);
    EXPECT_EQ(gIFOffsetMHz, 45.1);

    // The band state is cleared rather than kept from the previous call, while region 4 still
    // gives 8 channels.
    load(7, 4); // a model byte without a band gives the start-up state, not the previous band
    EXPECT_EQ(SetBandLimitsCore(), 8);
    EXPECT_EQ(gCodeplug[ChannelCount], 8);
    EXPECT_EQ(gBandLowMHz, 0);
    EXPECT_EQ(gBandHighMHz, 0);
    EXPECT_EQ(gAddIF, 0);
    EXPECT_EQ(gIFOffsetMHz, std::nullopt);
    EXPECT_EQ(gChannelCount, 0); // not this procedure's
}

TEST_F(BandProceduresTest, SetChannelCountResetsAPriorityChannelBeyondTheCount)
{
    // Each row gives a region, a priority channel, whether it must fall back to 1, and the
    // region's count. 9 with 8 channels and 17 with 16 are above the count and give one write of 1
    // to PrioScanChannel; 8 with 8 and 16 with 16 give no writes.
    const struct {
        int region, prio;
        bool reset;
        int count;
    } cases[] = {{4, 9, true, 8}, {9, 16, true, 8}, {4, 8, false, 8}, {1, 16, false, 16}, {0, 17, true, 16}};
    for (const auto& c : cases) {
        load(0, c.region);
        // ApplyChannelCount sets both the global and the image byte from the region, and returns
        // the count.
        EXPECT_EQ(ApplyChannelCount(), c.count);
        EXPECT_EQ(gChannelCount, c.count);
        EXPECT_EQ(gCodeplug[ChannelCount], c.count);
        const std::vector<ImageWrite> reset{{PrioScanChannel, 1}};
        // The fallback is returned as a list of writes rather than applied, so the test compares
        // the decision without touching the image.
        EXPECT_EQ(PriorityChannelFallbackWrites(c.prio, 1, gChannelCount), c.reset ? reset : std::vector<ImageWrite>{})
            << c.region << "/" << c.prio;
    }
}

TEST_F(BandProceduresTest, ShrinkingToEightBlanksTheLaterRecordsAndTheirRasterFlagsOnly)
{
    CodeplugBytes filled;
    // A 0x11 fill makes every blanked byte stand out.
    filled.fill(0x11);
    gCodeplug.Assign(filled);
    load(1, 9);

    // With region 9 the count is 8. Blanking then resets records 9 to 16 to the blank record and
    // their Rx and Tx step flags to 0, while the scan membership and sub-band bytes keep 0x11 for
    // all 16 channels.
    EXPECT_EQ(ApplyChannelCount(), 8);
    BlankChannelsBeyondCount();

    EXPECT_EQ(gCodeplug[ChannelCount], 8);
    for (int n = 1; n <= 16; ++n) {
        for (int i = 0; i < ChannelRecordSize; ++i)
            EXPECT_EQ(gCodeplug[ChannelRecordOffset(n) + i], n <= 8 ? 0x11 : BlankChannelRecord[i]) << n;
        EXPECT_EQ(gCodeplug[RxStepFlagBase + n], n <= 8 ? 0x11 : 0) << n;
        EXPECT_EQ(gCodeplug[TxStepFlagBase + n], n <= 8 ? 0x11 : 0) << n;
        EXPECT_EQ(gCodeplug[ScanMemberBase + n], 0x11) << n;
        EXPECT_EQ(gCodeplug[SubBandBase + n], 0x11) << n;
    }

    // Growing back to 16 restores nothing and blanks nothing: the only bytes that differ from the
    // snapshot are the count and the region.
    const CodeplugBytes before = gCodeplug.Bytes();
    load(1, 10);
    EXPECT_EQ(ApplyChannelCount(), 16);
    BlankChannelsBeyondCount();
    CodeplugBytes expected = before;
    expected[ChannelCount] = 16;
    expected[RegionCode] = 10;
    EXPECT_EQ(gCodeplug.Bytes(), expected);
}

TEST_F(BandProceduresTest, FindLastChannelLooksAtAllSixteenReceiveCounts)
{
    // After SetDefaultChannels no channel is found and gLastChannel is -1. The result is 0-based:
    // channel 1 gives 0, channel 12 gives 11 and channel 16 gives 15.
    SetDefaultChannels();
    FindLastChannel();
    EXPECT_EQ(gLastChannel, -1);

    // Writing 0x00, 0xFD or 0x01 into byte 2 of a record makes that channel count as used.
    gCodeplug[ChannelRecordOffset(1) + 2] = 0x00;
    FindLastChannel();
    EXPECT_EQ(gLastChannel, 0);

    load(1, 4); // eight channels in use do not limit the search
    gCodeplug[ChannelRecordOffset(12) + 2] = 0xFD;
    FindLastChannel();
    EXPECT_EQ(gLastChannel, 11);

    // The highest used channel wins, so channel 16 replaces channel 12.
    gCodeplug[ChannelRecordOffset(16) + 2] = 0x01;
    FindLastChannel();
    EXPECT_EQ(gLastChannel, 15);
}

} // namespace
