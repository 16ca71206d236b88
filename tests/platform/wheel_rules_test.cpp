// The wheel: over a list, combo box, up-down or tab strip that has not the keys it changes nothing
// there, and the keys stay where they were; the control with the keys takes it (an up-down steps
// as its arrows do). (That the container
// scrolls instead is seen on a real desktop, in tests/desktop/desktop_pointer_test.cpp.)
#include "gui_fixture.h"

#include "platform/controls.h"
#include "platform/tab_control.h"
#include "platform/updown.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>

namespace {

// One notch towards the user over the middle of widget, as the window system delivers it.
void WheelDown(QWidget* widget)
{
    const QPointF local = QRectF(widget->rect()).center();
    QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(widget, &wheel);
}

class WheelRulesTest : public GuiTest {};

TEST_F(WheelRulesTest, ControlsWithoutTheKeysChangeNothing)
{
    QWidget* page = Window();
    TextBox box(page, QStringLiteral("box"));
    box.Widget()->setGeometry(10, 10, 100, 20);
    ComboBox combo(page, QStringLiteral("combo"));
    combo.Widget()->setGeometry(10, 40, 100, 20);
    for (const char* item : {"one", "two", "three"})
        combo.AddItem(QString::fromLatin1(item));
    combo.SetListIndex(0);
    ListBox list(page, QStringLiteral("list"));
    list.Widget()->setGeometry(10, 70, 100, 40);
    for (int i = 0; i < 20; ++i)
        list.AddItem(QString::number(i));
    TabControl tabs(page, {QStringLiteral("One"), QStringLiteral("Two")}, QStringLiteral("tabs"));
    tabs.Widget()->setGeometry(120, 10, 200, 120);
    QTabBar* strip = tabs.Widget()->findChild<QTabBar*>();
    UpDown updown(page, QStringLiteral("updown"));
    updown.Widget()->setGeometry(330, 10, 20, 40);
    updown.SetValue(5);
    QStringList changes;
    updown.Change = [&] { changes << QString::number(updown.Value()); };
    QWidget* arrow = updown.Widget()->findChild<QWidget*>(QStringLiteral("down"));
    ShowActive();
    box.SetFocus();
    DoEvents();
    const struct {
        const char* name;
        QWidget* under;
        std::function<int()> value;
    } cases[] = {
        {"combo box", combo.Widget(), [&] { return combo.ListIndex(); }},
        {"list", list.Inner()->viewport(), [&] { return list.Inner()->verticalScrollBar()->value(); }},
        {"tab strip", strip, [&] { return tabs.Tab(); }},
        {"up-down", arrow, [&] { return updown.Value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int value = c.value();
        WheelDown(c.under);
        DoEvents();
        EXPECT_EQ(c.value(), value);
        EXPECT_TRUE(box.HasFocus()) << "the keys stayed";
    }
    // With the keys, the combo box takes the wheel.
    combo.SetFocus();
    WheelDown(combo.Widget());
    DoEvents();
    EXPECT_EQ(combo.ListIndex(), 1);
    // So does the up-down, a step a notch, down to its Min and no further.
    updown.SetMin(4);
    updown.SetFocus();
    for (int notch = 0; notch < 2; ++notch)
        WheelDown(arrow);
    DoEvents();
    EXPECT_EQ(changes, QStringList{"4"});
}
} // namespace
