// The band plan, region and model as a loaded image shows them in the editor.
#include "codeplug_ui_fixture.h"

#include "codeplug/band_plan.h"
#include "codeplug/band_plan_display.h"
#include "codeplug/codeplug_state.h"

namespace {
// Runs each test on the started program from CodeplugUiTest, so frmMain and the globals are the
// ones that File > Open fills.
class BandPlanDisplayTest : public CodeplugUiTest {};

TEST_F(BandPlanDisplayTest, ModelAndRegionGiveBandLabelsAndChannelCount)
{
    // Each row is one model byte and region written into a good image. The fields from band to
    // ifOffset give the band state expected after opening, range gives the frequency label, name
    // the model label and channels the count. Regions 4 and 9 give 8 channels and every other
    // region gives 16, so row {1, 255} gives 16 where row {1, 9} gives 8.
    const struct {
        int model;
        int region;
        bool band; // the model byte names a band
        short low, high;
        bool addIF;
        double ifOffset;
        const char* range;
        const char* name; // nullptr: the model label keeps its caption
        int channels;
    } cases[] = {
        {3, 18, true, 148, 174, false, 45.1, "148.00000 ~ 174.00000 MHz", "TQM03XR70000", 16},
        {3, 1, true, 148, 174, false, 45.1, "150.00000 ~ 174.00000 MHz", "TQM01XR70000", 16},
        {0, 6, true, 403, 425, true, -45.1, "403.00000 ~ 425.00000 MHz", "TQM12XR70000", 16},
        {2, 1, true, 136, 150, false, 45.1, "136.00000 ~ 150.00000 MHz", "TQM02XR70000", 16},
        {4, 8, true, 490, 512, true, -45.1, "490.00000 ~ 512.00000 MHz", "TQM17XR70000", 16},
        {1, 9, true, 450, 470, true, -45.1, "450.00000 ~ 470.00000 MHz", "TQM18XR70000", 8},
        {7, 4, false, 0, 0, false, 0, "", "TQM08XR70000", 8},
        {5, 9, false, 0, 0, false, 0, "", "TQM19XR70000", 8},
        {3, 0, true, 148, 174, false, 45.1, "150.00000 ~ 174.00000 MHz", "", 16},
        {3, 11, true, 148, 174, false, 45.1, "150.00000 ~ 174.00000 MHz", "", 16},
        {1, 255, true, 450, 470, true, -45.1, "450.00000 ~ 470.00000 MHz", "", 16},
        {9, 3, false, 0, 0, false, 0, "", nullptr, 16},
    };
    frmMain& editor = frmMain::Get();
    for (const auto& c : cases) {
        const std::string name = "model " + std::to_string(c.model) + " region " + std::to_string(c.region);
        CodeplugBytes image = GoodImage();
        image[ModelCode] = std::uint8_t(c.model);
        image[RegionCode] = std::uint8_t(c.region);
        // The count byte is zeroed, so the later check of gCodeplug[ChannelCount] shows that the
        // open writes the region's count back rather than keeping the file's value.
        image[ChannelCount] = 0;
        // A caption set before the open, so that each row shows what the open leaves in the label.
        editor.lblModel.SetCaption(QStringLiteral("kept"));
        Open(WriteImage(QStringLiteral("band.cpg"), image));
        // The loading flag is expected to be cleared by the time Open returns.
        ASSERT_FALSE(gLoadingCodeplug) << name;

        // No band: the start-up state, whatever the codeplug before had.
        EXPECT_EQ(gBandLowMHz, c.band ? c.low : 0) << name;
        EXPECT_EQ(gBandHighMHz, c.band ? c.high : 0) << name;
        // gAddIF is an integer flag: -1 when the band adds the IF, and 0 when it does not or when
        // there is no band.
        EXPECT_EQ(gAddIF, c.band ? (c.addIF ? -1 : 0) : 0) << name;
        // With no band the offset is empty rather than 0, so a zero offset and no band stay
        // distinguishable.
        EXPECT_EQ(gIFOffsetMHz, c.band ? std::optional<double>(c.ifOffset) : std::nullopt) << name;
        EXPECT_EQ(editor.lblfrequency_range.Caption(), QString::fromLatin1(c.range)) << name;
        // A model byte without a row shows no model, not the caption before.
        EXPECT_EQ(editor.lblModel.Caption(), c.name ? QString::fromLatin1(c.name) : QString()) << name;
        // The count shows in four places: the global, the image byte, the grid rows (one header
        // row plus one per channel, so 17 for 16) and the priority spin box maximum.
        EXPECT_EQ(gChannelCount, c.channels) << name;
        EXPECT_EQ(gCodeplug[ChannelCount], c.channels) << name;
        EXPECT_EQ(editor.fgChannel.Rows(), c.channels + 1) << name;
        EXPECT_EQ(editor.udPrioScanChNo.Max(), c.channels) << name;
    }
}

// Region 4 gives 8 channels and region 1 gives 16; SetChannelCount resizes the grid on each call,
// shrinking first and then growing.
TEST_F(BandPlanDisplayTest, GridShrinksAndGrowsWithNumberedRows)
{
    FlexGrid& grid = frmMain::Get().fgChannel;
    gCodeplug[RegionCode] = 4;
    SetChannelCount();
    // 9 rows are the header plus 8 channels, and column 0 holds each channel's number.
    ASSERT_EQ(grid.Rows(), 9);
    EXPECT_EQ(grid.TextMatrix(8, 0), QStringLiteral("8"));
    // Height is in twips: 315 per row times 9 rows, plus the frame; the 15-twip tolerance absorbs
    // the rounding to whole pixels.
    EXPECT_NEAR(grid.Height(), 315 * 9 + grid.FrameTwips(), 15); // header and eight rows, in whole pixels

    gCodeplug[RegionCode] = 1;
    SetChannelCount();
    ASSERT_EQ(grid.Rows(), 17);
    // Rows 9 to 16 are added when the grid grows, and they must be numbered like the first eight.
    for (int k = 9; k <= 16; ++k)
        EXPECT_EQ(grid.TextMatrix(k, 0), QString::number(k));
    // Every row, the header and the added rows included, keeps the 315-twip height.
    for (int r = 0; r < grid.Rows(); ++r)
        EXPECT_EQ(grid.RowHeight(r), 315) << r;
    EXPECT_NEAR(grid.Height(), 315 * 17 + grid.FrameTwips(), 15);
}

TEST_F(BandPlanDisplayTest, PriorityChannelBeyondEightFallsBackToOne)
{
    frmMain& editor = frmMain::Get();
    // 12 is beyond the eight channels of region 9 and falls back to 1; 8 is within them and is
    // kept.
    for (const int value : {12, 8}) {
        // Region 1 first gives 16 channels, so that 12 is a value the spin box accepts.
        gCodeplug[RegionCode] = 1;
        SetChannelCount();
        editor.udPrioScanChNo.SetValue(value);
        gCodeplug[PrioScanChannel] = value;
        // Switching to region 9 and recomputing the band and count shrinks to 8 channels; the spin
        // box, its text box and the image byte must all follow.
        gCodeplug[RegionCode] = 9;
        SetBandLimits();
        SetChannelCount();
        const int expected = value > 8 ? 1 : value;
        EXPECT_EQ(editor.udPrioScanChNo.Value(), expected) << value;
        EXPECT_EQ(editor.txtPrioScanChNo.Text(), QString::number(expected)) << value;
        EXPECT_EQ(gCodeplug[PrioScanChannel], expected) << value;
    }
}

TEST_F(BandPlanDisplayTest, ShowingEightChannelsBlanksTheRestUnchanged)
{
    CodeplugBytes image = GoodImage();
    image[RegionCode] = 9;
    // Channel 12 lies beyond the count and channel 1 within it; a distinct second byte in each
    // lets the test tell a blanked record from a kept one.
    image[ChannelRecordOffset(12) + 1] = 0x12; // data in channels 1 and 12
    image[ChannelRecordOffset(1) + 1] = 0x34;
    image[RxStepFlagBase + 12] = 1;
    image[TxStepFlagBase + 12] = 1;
    image[ScanMemberBase + 12] = 12;
    Open(WriteImage(QStringLiteral("eight.cpg"), image));
    // Cleared after the open, so that only the tab click could set it.
    gDataChanged = false;
    frmMain::Get().sstMain.SetTab(1); // its Click resizes the channels
    // Every byte of channel 12's record is reset to the blank record, and its receive and transmit
    // step flags are set to 0.
    for (int i = 0; i < ChannelRecordSize; ++i)
        EXPECT_EQ(gCodeplug[ChannelRecordOffset(12) + i], BlankChannelRecord[i]) << i;
    EXPECT_EQ(gCodeplug[RxStepFlagBase + 12], 0);
    EXPECT_EQ(gCodeplug[TxStepFlagBase + 12], 0);
    EXPECT_EQ(gCodeplug[ScanMemberBase + 12], 12); // the scan list is not touched
    EXPECT_EQ(gCodeplug[ChannelRecordOffset(1) + 1], 0x34);
    EXPECT_EQ(frmMain::Get().fgChannel.Rows(), 9);
    // Blanking the records beyond the count does not set gDataChanged.
    EXPECT_FALSE(gDataChanged);
}
} // namespace
