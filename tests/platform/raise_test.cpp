// A run-time error a handler lets out ends that handler only: it never escapes through Qt's
// event loop, and the next event is handled as usual.
#include "gui_fixture.h"

#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/runtime_error.h"
#include "platform/tab_control.h"
#include "platform/updown.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Each handler from failing logs its name before it throws, so the log's first entry shows that
// the handler ran even though its error was swallowed.
class RaiseTest : public GuiTest {
protected:
    // A handler that logs its run and then fails.
    std::function<void()> failing(const QString& name)
    {
        return [this, name] {
            log << name;
            throw RuntimeError(ErrOverflow);
        };
    }
};

TEST_F(RaiseTest, ErrorsFromHandlersNeverEscapeQtEvents)
{
    CommandButton button(Window());
    CheckBox check(Window());
    OptionButton optionA(Window()), optionB(Window());
    ListBox list(Window());
    ComboBox combo(Window());
    TextBox text(Window());
    FlexGrid grid(Window());
    UpDown updown(Window());
    TabControl tabs(Window(), {QStringLiteral("One"), QStringLiteral("Two")});
    int y = 0;
    // Stacks the controls with a 4-pixel gap, giving the list, grid and tabs 90 pixels, so that
    // every click point used below lands inside its control.
    for (Control* c : std::initializer_list<Control*>{&button, &check, &optionA, &optionB, &list, &combo, &text,
                                                      &grid, &updown, &tabs}) {
        c->Widget()->setGeometry(0, y, 300, c == &list || c == &grid || c == &tabs ? 90 : 24);
        y += c->Widget()->height() + 4;
    }
    Window()->resize(320, y);
    for (const char* item : {"one", "two", "three"}) {
        list.AddItem(QString::fromLatin1(item));
        combo.AddItem(QString::fromLatin1(item));
    }
    grid.SetRows(4);
    grid.SetCols(3);
    updown.SetMax(100);

    button.Click = failing("button");
    check.Click = failing("check");
    optionA.Click = failing("optionA");
    optionB.Click = failing("optionB");
    list.Click = failing("list");
    combo.Click = failing("combo");
    text.Change = failing("text Change");
    // KeyDown and the tabs' Click take arguments, so the no-argument handler from failing cannot
    // be assigned; their bodies repeat it.
    text.KeyDown = [this](int&, int) {
        log << "text KeyDown";
        throw RuntimeError(ErrOverflow);
    };
    grid.LeaveCell = failing("grid LeaveCell");
    updown.Change = failing("updown");
    tabs.Click = [this](int) {
        log << "tabs";
        throw RuntimeError(ErrOverflow);
    };
    ShowActive();

    // Mouse input for an item view is handled by its viewport, so list clicks go there rather than
    // to the list widget.
    auto* listView = list.Inner()->viewport();
    auto* up = updown.Widget()->findChild<QToolButton*>(QStringLiteral("up"));
    // The cases run in order and share state: the text case for Change first clears KeyDown, so
    // the digit key reaches the box's text instead of stopping in the failing KeyDown handler.
    const struct {
        const char* expected;
        std::function<void()> drive;
    } cases[] = {
        {"button", [&] { QTest::mouseClick(button.Widget(), Qt::LeftButton); }},
        {"check", [&] { QTest::mouseClick(check.Widget(), Qt::LeftButton, {}, QPoint(6, 12)); }},
        {"optionA", [&] { QTest::mouseClick(optionA.Widget(), Qt::LeftButton, {}, QPoint(6, 12)); }},
        {"optionB", [&] { QTest::mouseClick(optionB.Widget(), Qt::LeftButton, {}, QPoint(6, 12)); }},
        {"list", [&] { QTest::mouseClick(listView, Qt::LeftButton, {}, list.Inner()->visualItemRect(list.Inner()->item(1)).center()); }},
        {"combo", [&] { combo.SetFocus(); QTest::keyClick(combo.Widget(), Qt::Key_Down); }},
        {"text KeyDown", [&] { text.SetFocus(); QTest::keyClick(text.Widget(), Qt::Key_Return); }},
        {"text Change", [&] { text.KeyDown = nullptr; QTest::keyClick(text.Widget(), Qt::Key_1); }},
        {"grid LeaveCell", [&] { QTest::mouseClick(grid.Table()->viewport(), Qt::LeftButton, {}, grid.CellCentre(2, 2)); }},
        {"updown", [&] { QTest::mouseClick(up, Qt::LeftButton); }},
        {"tabs", [&] { QTest::mouseClick(tabs.Widget()->findChild<QTabBar*>(), Qt::LeftButton, {},
                                         tabs.Widget()->findChild<QTabBar*>()->tabRect(1).center()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        log.clear();
        // DoEvents after the drive lets queued signals fire; log.value(0) gives an empty string on
        // an empty log, so a handler that never ran fails the comparison instead of indexing out
        // of range.
        EXPECT_NO_THROW(c.drive());
        DoEvents();
        EXPECT_EQ(log.value(0), QString::fromLatin1(c.expected));
    }
    // Still alive and handling events.
    log.clear();
    // A clean run of an ordinary click after all those errors shows the event loop still
    // dispatches.
    QTest::mouseClick(button.Widget(), Qt::LeftButton);
    EXPECT_EQ(log, QStringList({"button"}));
}

TEST_F(RaiseTest, TimerTickErrorDoesNotStopTheProgram)
{
    Timer timer;
    int ticks = 0;
    timer.Tick = [&] {
        // The timer turns itself off on the second tick before throwing, so the count stops at 2;
        // if the first error had stopped the timer, ticks would stay at 1 and qWaitFor would time
        // out after 2000 ms.
        if (++ticks >= 2)
            timer.SetEnabled(false);
        throw RuntimeError(ErrOverflow);
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    // Ticks fire inside qWaitFor's event processing, so EXPECT_NO_THROW wraps the wait itself.
    EXPECT_NO_THROW(EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000)));
    EXPECT_EQ(ticks, 2);
}

} // namespace
