// The tab control: a mouse move over a page's own surface (between its controls) is the tab
// control's MouseMove; a move over a control on the page that handles it stays with that control.
#include "gui_fixture.h"

#include "platform/controls.h"
#include "platform/tab_control.h"

#include <QMouseEvent>

namespace {

// A mouse move without buttons, delivered as the window system would (propagating to parents).
void MoveOver(QWidget* widget)
{
    const QPointF local(2, 2);
    QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST(TabControlTest, PageSurfaceReportsMouseMovesAndControlsKeepTheirOwn)
{
    QWidget window;
    TabControl tabs(&window, {QStringLiteral("One"), QStringLiteral("Two")});
    Label label(tabs.Page(0), QStringLiteral("label"), QStringLiteral("text"));
    QStringList log;
    tabs.MouseMove = [&](int, int, double, double) { log << QStringLiteral("tabs"); };
    label.MouseMove = [&](int, int, double, double) { log << QStringLiteral("label"); };
    MoveOver(tabs.Page(0));
    MoveOver(label.Widget());
    MoveOver(tabs.Page(1));
    EXPECT_EQ(log, QStringList({"tabs", "label", "tabs"}));
}

} // namespace
