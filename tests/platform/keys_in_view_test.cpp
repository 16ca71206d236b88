// The control with the keys comes into view in every scroll area that holds it, however the keys
// got there, and stays in view when the area is resized under it.
#include "gui_fixture.h"

#include "platform/controls.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class KeysInViewTest : public GuiTest {
protected:
    // The control lies whole inside the area's view.
    static bool Shows(const QAbstractScrollArea& area, const Control& control)
    {
        const QRect r(control.Widget()->mapTo(area.viewport(), QPoint(0, 0)), control.Widget()->size());
        return area.viewport()->rect().contains(r);
    }
};

TEST_F(KeysInViewTest, EveryScrollAreaBringsTheControlWithTheKeysIntoView)
{
    // A scrolling body with its content, as a dialog on a small screen, inside an MDI area, as the
    // frame's editor area: the keys must show in both.
    QMdiArea mdi(Window());
    mdi.setGeometry(0, 0, 300, 200);
    mdi.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    content->resize(900, 700);
    QMdiSubWindow* child = mdi.addSubWindow(content, Qt::FramelessWindowHint);
    child->setGeometry(0, 0, 900, 700);
    TextBox nearBox(content, QStringLiteral("near"));
    nearBox.Widget()->setGeometry(10, 10, 80, 20);
    TextBox farBox(content, QStringLiteral("far"));
    farBox.Widget()->setGeometry(700, 600, 80, 20);
    QScrollArea inner(content);
    inner.setGeometry(300, 10, 150, 100);
    auto* innerContent = new QWidget;
    innerContent->resize(400, 400);
    inner.setWidget(innerContent);
    TextBox deepBox(innerContent, QStringLiteral("deep"));
    deepBox.Widget()->setGeometry(300, 350, 80, 20);
    ShowActive();
    nearBox.SetFocus();
    DoEvents();
    ASSERT_TRUE(Shows(mdi, nearBox));

    const struct {
        const char* how;
        std::function<void()> move;
        TextBox& to;
    } moves[] = {
        {"a handler's SetFocus", [&] { farBox.SetFocus(); }, farBox},
        {"Tab", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); }, nearBox},
        {"a control in a scroll area in the scroll area", [&] { deepBox.SetFocus(); }, deepBox},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.how);
        m.move();
        DoEvents();
        ASSERT_TRUE(m.to.HasFocus());
        EXPECT_TRUE(Shows(mdi, m.to));
        if (&m.to == &deepBox) {
            EXPECT_TRUE(Shows(inner, m.to));
        }
    }

    // The area made smaller under the keys still shows them.
    farBox.SetFocus();
    DoEvents();
    mdi.horizontalScrollBar()->setValue(0);
    mdi.verticalScrollBar()->setValue(0);
    mdi.resize(250, 150);
    DoEvents();
    EXPECT_TRUE(Shows(mdi, farBox));
}
} // namespace
