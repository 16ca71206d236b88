// Presses on the grid where the user aims them: a press is judged a channel-number or header
// press by the cell under it, and the border around the cells is no cell at all; the second
// press of a double-click whose first press opened the picker does nothing in the picker.
#include "grid_fixture.h"

#include "channels/channel_record.h"
#include "channels/frm_channel_tone_option.h"
#include "mainwindow/mdi_form_main.h"

#include <QHeaderView>
#include <QLineEdit>

namespace {

class GridPointerTest : public GridFixture {
protected:
    static QWidget* Cells() { return Grid().Table()->viewport(); }
    // The point in the cell area at x pixels from its left edge, on the middle of the row.
    static QPoint AtRow(int row, int x) { return QPoint(x, Grid().CellCentre(row, 1).y()); }
};

TEST_F(GridPointerTest, PressesOnTheChannelNumberOrTheBorderActOnNoCell)
{
    Load(3);
    const CodeplugBytes before = gCodeplug.Bytes();
    const int lastPixelOfNumbers = Grid().Table()->columnWidth(0) - 1;
    const int frame = Grid().Table()->frameWidth();
    const struct {
        const char* where;
        QWidget* widget;
        QPoint point;
    } presses[] = {
        {"first pixel of the channel number", Cells(), AtRow(10, 0)},
        {"last pixel of the channel number", Cells(), AtRow(10, lastPixelOfNumbers)},
        {"left border", Grid().Table(), QPoint(0, frame + AtRow(10, 0).y())},
        {"top border", Grid().Table(), QPoint(frame + Grid().CellCentre(0, ColSquelch).x(), 0)},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.where);
        // A double-click there while the current cell is an option cell toggles nothing.
        Go(4, ColSquelch);
        QTest::mouseClick(p.widget, Qt::LeftButton, Qt::NoModifier, p.point);
        QTest::mouseDClick(p.widget, Qt::LeftButton, Qt::NoModifier, p.point);
        DoEvents();
        EXPECT_EQ(gCodeplug.Bytes(), before);
        // A press there while the current cell is a PL Option cell opens no picker.
        Go(4, ColTxPL);
        QTest::mouseClick(p.widget, Qt::LeftButton, Qt::NoModifier, p.point);
        DoEvents();
        EXPECT_EQ(frmChannelToneOption::Loaded(), nullptr);
        EXPECT_TRUE(Grid().Widget()->isEnabled());
    }
    // The first pixel of channel 10's receive frequency is a data cell again.
    Go(4, ColSquelch);
    QTest::mouseClick(Cells(), Qt::LeftButton, Qt::NoModifier, AtRow(10, lastPixelOfNumbers + 1));
    DoEvents();
    EXPECT_EQ(Grid().Row(), 10);
    EXPECT_EQ(Grid().Col(), ColRxFreq);
}

TEST_F(GridPointerTest, SecondPressOfTheDoubleClickThatOpenedThePickerPicksNothing)
{
    constexpr int Channel = 10;
    Load(3, [](CodeplugImage& i) { i[ChannelRecordOffset(Channel) + RecTxSquelchCode] = 13; });
    const CodeplugBytes before = gCodeplug.Bytes();
    const QString shown = Cell(Channel, ColTxPL);
    Go(4, ColSquelch);
    // The first press opens the picker with the tone list; the second comes 150 ms after it
    // and lands on the list, where the picker now lies under the pointer.
    QTest::mousePress(Cells(), Qt::LeftButton, Qt::NoModifier, Grid().CellCentre(Channel, ColTxPL));
    const int firstPress = QTest::lastMouseTimestamp;
    frmChannelToneOption* picker = frmChannelToneOption::Loaded();
    ASSERT_NE(picker, nullptr);
    QTest::mouseRelease(Cells(), Qt::LeftButton, Qt::NoModifier, Grid().CellCentre(Channel, ColTxPL));
    QTest::lastMouseTimestamp = firstPress + 149;
    QWidget* entry = picker->txtToneData(20).Edit();
    QTest::mousePress(entry, Qt::LeftButton);
    QTest::mouseDClick(entry, Qt::LeftButton);
    QTest::mouseRelease(entry, Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(frmChannelToneOption::Loaded(), picker) << "the picker is still open";
    EXPECT_EQ(gCodeplug.Bytes(), before);
    EXPECT_EQ(Cell(Channel, ColTxPL), shown);
    // A later press in the picker picks as ever.
    QTest::mouseClick(entry, Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(frmChannelToneOption::Loaded(), nullptr);
    EXPECT_EQ(gCodeplug[ChannelRecordOffset(Channel) + RecTxSquelchCode], 21);
}
} // namespace
