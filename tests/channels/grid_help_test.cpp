// The help the mouse brings up over the channel grid.
#include "channels/grid_help.h"

#include "channel_test_image.h"

#include <gtest/gtest.h>

namespace {
// Columns 1 and 5 are expected to give the same band tooltip for each model and region, and the
// region can change the band: model 3 gives 150 ~ 174 MHz in region 1 but 148 ~ 174 MHz in region
// 18, and the last case expects an empty tooltip.
TEST(ChannelGridHelp, FrequencyColumnsShowTheBandRange)
{
    struct Case {
        int model;
        int region;
        const char* tip;
    };
    const Case cases[] = {
        {0, 1, "403 ~ 425 MHz"}, {1, 1, "450 ~ 470 MHz"}, {2, 1, "136 ~ 150 MHz"}, {3, 1, "150 ~ 174 MHz"},
        {3, 18, "148 ~ 174 MHz"}, {0x14, 1, "490 ~ 512 MHz"}, {15, 18, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        for (const int col : {1, 5})
            EXPECT_EQ(ChannelGridHelp(col, 3, c.model, c.region)->toolTip, QString::fromLatin1(c.tip));
    }
    EXPECT_EQ(ChannelGridHelp(1, 3, 0, 1)->status, "Channel Rx Frequency Edit");
    EXPECT_EQ(ChannelGridHelp(5, 3, 0, 1)->status, "Channel Tx Frequency Edit");
}

TEST(ChannelGridHelp, ChannelColumnPowerColumnAndOutsideColumns)
{
    EXPECT_EQ(ChannelGridHelp(0, 7, 0, 1)->toolTip, "Ch No : 7");
    // Row 0 gives the bare label with no channel number after it.
    EXPECT_EQ(ChannelGridHelp(0, 0, 0, 1)->toolTip, "Ch No");
    EXPECT_EQ(ChannelGridHelp(0, 7, 0, 1)->status, "Channel Number");
    EXPECT_EQ(ChannelGridHelp(7, 1, 0, 1)->toolTip, "High or Low");
    // The power column's tooltip depends on the model: model 5 gets an empty one.
    EXPECT_EQ(ChannelGridHelp(7, 1, 5, 1)->toolTip, "");
    EXPECT_EQ(ChannelGridHelp(7, 1, 7, 1)->status, "Power Level Setting");
    EXPECT_EQ(ChannelGridHelp(9, 1, 0, 1)->toolTip, " Rx Only Enable or Disable");
    const auto mute = ChannelGridHelp(4, 1, 0, 1);
    EXPECT_EQ(mute->status, mute->toolTip);
    // Columns outside the grid give no help at all, so the result tests false.
    EXPECT_FALSE(ChannelGridHelp(14, 1, 0, 1));
    EXPECT_FALSE(ChannelGridHelp(-1, 1, 0, 1));
}
} // namespace
