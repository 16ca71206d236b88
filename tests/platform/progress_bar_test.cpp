// The progress bar repaints only the columns its fill gained or lost: whatever the steps, what is
// on the screen is what a full paint of the last value shows.
#include "gui_fixture.h"

#include "platform/progress_bar.h"

#include <QScreen>
#include <QWindow>

namespace {
// The bar as the window's backing store holds it, not a fresh rendering of the widget.
QImage OnScreen(QWidget* window, QWidget* bar)
{
    DoEvents();
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    return shot.copy(bar->geometry()).toImage();
}

TEST_F(GuiTest, ProgressBarStepsLeaveThePictureOfAFullPaint)
{
    ProgressBar stepped(Window(), QStringLiteral("pgrStepped"));
    ProgressBar reference(Window(), QStringLiteral("pgrReference"));
    for (auto* bar : {stepped.Widget(), reference.Widget()})
        bar->resize(233, 21);
    stepped.Widget()->move(10, 10);
    reference.Widget()->move(10, 50);
    stepped.SetMax(310);
    reference.SetMax(310);
    ShowActive();

    // Forward a byte at a time with paints between, back down, to empty, and a jump forward from
    // the middle of a block.
    std::vector<int> values;
    for (int v = 1; v <= 310; v += (v < 40 ? 1 : 8))
        values.push_back(v);
    for (int v : {310, 200, 199, 57, 58, 0, 57, 150})
        values.push_back(v);
    for (int value : values) {
        stepped.SetValue(value);
        DoEvents();
    }
    reference.SetValue(150);
    reference.Widget()->repaint();
    EXPECT_EQ(OnScreen(Window(), stepped.Widget()), OnScreen(Window(), reference.Widget()));
    EXPECT_NE(OnScreen(Window(), stepped.Widget()).pixel(5, 10), OnScreen(Window(), stepped.Widget()).pixel(200, 10))
        << "the fill is drawn";
}
} // namespace
