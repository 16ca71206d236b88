// The grid at its designed column widths shows every head and every text a channel record can
// decode to without clipping; and a queued focus notification of the closed editor does nothing.
#include "grid_fixture.h"

#include "channels/channel_record.h"
#include "channels/frequency_codec.h"
#include "mainwindow/mdi_form_main.h"

#include <QFontMetrics>
#include <QTableWidget>
#include <set>

namespace {

class GridTextTest : public GridFixture {};

// Every text the grid can show in each column: the head, and what the record decode gives for
// every value of the fields behind the column.
std::vector<std::set<QString>> ColumnTexts()
{
    std::vector<std::set<QString>> texts(ChannelGridColumns);
    for (int c = 0; c < ChannelGridColumns; ++c)
        texts[c].insert(GridFixture::Grid().TextMatrix(0, c));
    for (int n = 1; n <= 16; ++n)
        texts[ColChNo].insert(QString::number(n));
    // The widest counts a non-blank side can hold, on both rasters and with the receive IF.
    for (long count : {0L, 1L, 0x0D5A00L, 0x0FFFFFL, 0xFBFFFFL})
        for (int flag : {0, 1})
            for (bool addIF : {false, true}) {
                texts[ColRxFreq].insert(FormatFrequencyText(CountToMHz(count, flag, FrequencySide::Rx, addIF)));
                texts[ColTxFreq].insert(FormatFrequencyText(CountToMHz(count, flag, FrequencySide::Tx, addIF)));
            }
    for (int code = 0; code <= 255; ++code)
        for (bool inverted : {false, true})
            if (const auto text = SquelchCodeText(code, inverted)) {
                texts[ColRxPL].insert(*text);
                texts[ColTxPL].insert(*text);
            }
    for (int flags = 0; flags <= 255; ++flags) {
        texts[ColSquelch].insert(SquelchLevelText(flags));
        texts[ColMute].insert(MuteModeText(flags));
        for (int model = 0; model <= 255; ++model)
            texts[ColPower].insert(PowerText(flags, model));
        texts[ColTOC].insert(DplTurnOffText(flags));
        texts[ColRxOnly].insert(RxOnlyText(flags));
        texts[ColRevBurst].insert(RevBurstText(flags));
        texts[ColBCLO].insert(BusyLockoutText(flags));
        texts[ColBand].insert(BandwidthText(flags));
        texts[ColTA].insert(TalkaroundText(flags));
    }
    return texts;
}

TEST_F(GridTextTest, EveryHeadAndCellTextFitsItsDesignedColumn)
{
    Load(0x01);
    const int widths[ChannelGridColumns] = {580, 1260, 1240, 725, 600, 1260, 1240, 600, 600, 740, 880, 670, 590, 590};
    const QFontMetrics metrics(Grid().Table()->font());
    const std::vector<std::set<QString>> texts = ColumnTexts();
    for (int c = 0; c < ChannelGridColumns; ++c) {
        ASSERT_EQ(Grid().ColWidth(c), widths[c]);
        const int room = Grid().CellTextRoom(c);
        for (const QString& text : texts[c])
            EXPECT_LE(metrics.horizontalAdvance(text), room)
                << "column " << c << " \"" << text.toStdString() << "\" in " << room << " px";
    }
    // The texts the grid holds are among those measured.
    for (int r = 0; r < Grid().Rows(); ++r)
        for (int c = 0; c < ChannelGridColumns; ++c)
            EXPECT_TRUE(Grid().TextMatrix(r, c).isEmpty() || texts[c].count(Grid().TextMatrix(r, c)))
                << r << "," << c << " " << Grid().TextMatrix(r, c).toStdString();
}

TEST_F(GridTextTest, FocusNotificationAfterTheProgramClosedDoesNothing)
{
    Load(0x01);
    Go(1, ColRxFreq);
    Type("1");
    ASSERT_TRUE(EditorOpen());
    ASSERT_TRUE(CellEditor().HasFocus());
    // Closing takes the focus from the open editor: its lost-focus notification is queued and
    // runs only after the forms are gone.
    gDataChanged = false;
    CloseProgram();
    EXPECT_FALSE(frmMain::Loaded());
    DoEvents();
    DoEvents();
    EXPECT_FALSE(frmMain::Loaded());
    EXPECT_FALSE(MDIFormMain::Loaded());
}

} // namespace
