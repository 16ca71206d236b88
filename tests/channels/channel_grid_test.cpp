// The grid as a view of the image: decoded texts, colours, and how a failing fill is reported.
#include "grid_fixture.h"

#include "channels/channel_record.h"

namespace {
class ChannelGridFill : public GridFixture {};

TEST_F(ChannelGridFill, FrequenciesDecodeByBandAndRaster)
{
    struct Case {
        int model;
        std::array<int, 3> rx;
        int stepFlag;
        const char* text;
    };
    const Case cases[] = {
        {0, {0xB0, 0xDF, 0x00}, 1, "403.00000"},
        {2, {0xB4, 0x95, 0x00}, 0, "146.52000"},
        {0, {0xB0, 0xDF, 0x00}, 2, "403.00000"}, // any non-zero flag is the 6.25 kHz raster
        {0, {0x00, 0x00, 0xFD}, 1, ""},          // high bytes FC to FF are all blank
        {0, {0x12, 0x34, 0xFF}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Load(c.model, [&](CodeplugImage& image) {
            PutBytes(image, ChannelRecordOffset(4), {c.rx[0], c.rx[1], c.rx[2]});
            image[RxStepFlagBase + 4] = c.stepFlag;
        });
        EXPECT_EQ(Cell(4, ColRxFreq), QString::fromLatin1(c.text));
    }
}

TEST_F(ChannelGridFill, BlankRecordRowTexts)
{
    for (const int model : {0, 5, 7}) {
        SCOPED_TRACE(model);
        Load(model);
        const QString power = model == 0 ? QStringLiteral("H") : QStringLiteral("2W");
        const QStringList expected = {"", " CSQ", "Normal", "1", "", " CSQ", power, "Off", "Off", "None", "Off", "25", "Off"};
        for (const int row : {1, 16}) {
            QStringList texts;
            for (int col = 1; col <= 13; ++col)
                texts << Cell(row, col);
            EXPECT_EQ(texts, expected) << "row " << row;
        }
    }
}

TEST_F(ChannelGridFill, ColoursFollowSquelchCodesAndTalkaround)
{
    Load(0, [](CodeplugImage& image) {
        image[ChannelRecordOffset(2) + RecRxSquelchCode] = 1;   // receive tone
        image[ChannelRecordOffset(2) + RecTxSquelchCode] = 130; // TPL3
        image[ChannelRecordOffset(3) + RecTxSquelchCode] = 43;  // DPL 023
    });
    struct Case {
        int row;
        OleColor mute, toc, revBurst, ta;
    };
    const Case cases[] = {
        {1, CellGreyText, CellGreyText, CellGreyText, CellGreyText}, // blank channel: nothing applies
        {2, CellButtonText, CellGreyText, CellButtonText, CellButtonText},
        {3, CellGreyText, CellButtonText, CellGreyText, CellButtonText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Grid().CellForeColorAt(c.row, ColMute), c.mute);
        EXPECT_EQ(Grid().CellForeColorAt(c.row, ColTOC), c.toc);
        EXPECT_EQ(Grid().CellForeColorAt(c.row, ColRevBurst), c.revBurst);
        EXPECT_EQ(Grid().CellForeColorAt(c.row, ColTA), c.ta);
    }
    EXPECT_EQ(Grid().Row(), 16); // colouring ends on the TA cell of the last channel
    EXPECT_EQ(Grid().Col(), ColTA);

    ShadeChannelGrid();
    for (const int col : {ColMute, ColTOC, ColRevBurst, ColTA})
        EXPECT_EQ(Grid().CellForeColorAt(2, col), CellGreyText) << "column " << col;
}

TEST_F(ChannelGridFill, FailedFillIsFlaggedAndAGoodFillClearsTheFlag)
{
    Load(0);
    gCodeplug[ChannelCount] = 17; // one channel more than the grid has rows
    FillChannelGrid();
    EXPECT_TRUE(gChannelDataInvalid);
    EXPECT_TRUE(Grid().Redraw());

    // A flag left from that failure must not condemn the next, good image.
    gCodeplug[ChannelCount] = 16;
    FillChannelGrid();
    EXPECT_FALSE(gChannelDataInvalid);
}
} // namespace
