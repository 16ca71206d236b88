// The pointer, the keys and the windows, as the toolkit has them: a window that opens while a
// button is held ends that press; the rest of a double-click that opened a window does nothing in
// it, nor where a window it closed lay; a held key's repeats do nothing once a window opened or
// closed; a double-click is one only when both presses hit the same control; a
// window disabled behind a dialog ignores the window manager's close requests; closing the
// program's last window ends the program; a window comes up whole on the screen.
#include "gui_fixture.h"

#include "platform/app.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/updown.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>

namespace {

// An up-down counting from 0 to 100 with its buddy box, on the test's window.
struct BuddiedUpDown {
    explicit BuddiedUpDown(QWidget* window)
        : buddy(window, QStringLiteral("buddy")), updown(window, QStringLiteral("updown"))
    {
        updown.SetMax(100);
        updown.SetBuddy(&buddy);
        updown.Widget()->setGeometry(10, 10, 20, 40);
    }
    TextBox buddy;
    UpDown updown;
};

class PressRulesTest : public GuiTest {
protected:
    void TearDown() override
    {
        target.reset();
        opened.reset();
        GuiTest::TearDown();
    }
    // A window of the program that comes up over the test's window.
    void OpenWindow()
    {
        opened = std::make_unique<QWidget>();
        opened->setGeometry(Window()->geometry());
        target = std::make_unique<CommandButton>(opened.get(), QStringLiteral("target"), QStringLiteral("Target"));
        target->Widget()->setGeometry(0, 0, 300, 200);
        target->Click = [this] { log << QStringLiteral("target click"); };
        opened->show();
    }
    std::unique_ptr<QWidget> opened;
    std::unique_ptr<CommandButton> target;
};

TEST_F(PressRulesTest, AWindowOpeningWhileAnArrowIsHeldEndsThePress)
{
    BuddiedUpDown field(Window());
    UpDown& updown = field.updown;
    updown.Change = [&] {
        log << QStringLiteral("step %1").arg(updown.Value());
        if (!opened)
            OpenWindow();
    };
    updown.MouseUp = [&](int Button, int, double, double) { log << QStringLiteral("up %1").arg(Button); };
    ShowActive();
    QToolButton* arrow = updown.Widget()->findChild<QToolButton*>(QStringLiteral("up"));
    QTest::mousePress(arrow, Qt::LeftButton);
    QTest::qWait(700); // the arrow repeats after 300 ms, then every 100 ms
    EXPECT_EQ(log, QStringList({"step 1", "up 1"})) << "the arrow got its release when the window opened";
    QTest::mouseRelease(arrow, Qt::LeftButton); // the user lets go later: that press is over
    QTest::qWait(300);
    EXPECT_EQ(log, QStringList({"step 1", "up 1"}));
    EXPECT_FALSE(arrow->isDown());
    // The next press is a press like any other.
    QTest::mouseClick(arrow, Qt::LeftButton);
    EXPECT_EQ(updown.Value(), 2);
}

// A box's click comes with the release of its own press: a press that a window ended clicks
// nothing, neither when it is ended nor when the user lets go.
TEST_F(PressRulesTest, AWindowOpeningWhileABoxIsHeldEndsThePressWithoutAClick)
{
    TextBox box(Window(), QStringLiteral("box"));
    box.Widget()->setGeometry(10, 10, 100, 20);
    box.Click = [&] { log << QStringLiteral("click"); };
    box.MouseUp = [&](int Button, int, double, double) { log << QStringLiteral("up %1").arg(Button); };
    ShowActive();
    QTest::mousePress(box.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    OpenWindow(); // by the program, while the button is still down
    DoEvents();
    EXPECT_EQ(log, QStringList{"up 1"}) << "the box got its release when the window opened";
    QTest::mouseRelease(box.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(log, QStringList{"up 1"});
}

// A menu is a window too: one a key drops down while an arrow is held ends that press. A menu the
// press itself opens (a combo box's list) keeps its press, whose release picks in it.
TEST_F(PressRulesTest, AMenuOpenedByAKeyWhileAnArrowIsHeldEndsThePress)
{
    BuddiedUpDown field(Window());
    TextBox& buddy = field.buddy;
    UpDown& updown = field.updown;
    buddy.Widget()->setGeometry(40, 10, 100, 20);
    QMenu menu(Window());
    menu.addAction(QStringLiteral("Read"));
    buddy.KeyDown = [&](int&, int) { menu.popup(Window()->mapToGlobal(QPoint(40, 40))); };
    ShowActive();
    buddy.Widget()->setFocus();
    QToolButton* arrow = updown.Widget()->findChild<QToolButton*>(QStringLiteral("up"));
    QTest::mousePress(arrow, Qt::LeftButton);
    DoEvents();
    QTest::keyClick(buddy.Widget(), Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(menu.isVisible());
    QTest::qWait(700); // the arrow would repeat after 300 ms, then every 100 ms
    EXPECT_EQ(updown.Value(), 0) << "the arrow stepped on behind the menu";
    EXPECT_FALSE(arrow->isDown());
    menu.close();
    QTest::mouseRelease(arrow, Qt::LeftButton); // the user lets go later: that press is over
    EXPECT_EQ(updown.Value(), 0);
}

TEST_F(PressRulesTest, AListThePressItselfOpensKeepsItsPress)
{
    ComboBox combo(Window(), QStringLiteral("combo"));
    combo.AddItem(QStringLiteral("Wide"));
    combo.AddItem(QStringLiteral("Narrow"));
    combo.Widget()->setGeometry(10, 10, 120, 24);
    combo.MouseUp = [&](int Button, int, double, double) { log << QStringLiteral("up %1").arg(Button); };
    ShowActive();
    QTest::mousePress(combo.Widget(), Qt::LeftButton);
    DoEvents();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(log.isEmpty()) << "the press was ended: " << log.join(QStringLiteral(", ")).toStdString();
    QApplication::activePopupWidget()->close();
    QTest::mouseRelease(combo.Widget(), Qt::LeftButton);
}

// The ways a double-click's second press reaches the program: as a press and then its
// double-click, or, as Qt delivers it on a real desktop, as the double-click alone.
struct SecondPressRoute {
    const char* name;
    bool pressFirst;
};
constexpr SecondPressRoute SecondPressRoutes[] = {{"press, then double-click", true},
                                                  {"the double-click alone, as on X", false}};

void SecondPress(const SecondPressRoute& route, QWidget* widget, QPoint at = {})
{
    if (route.pressFirst)
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
}

TEST_F(PressRulesTest, TheDoubleClickThatOpenedAWindowDoesNothingInIt)
{
    CommandButton opener(Window(), QStringLiteral("opener"), QStringLiteral("Open"));
    opener.Widget()->setGeometry(0, 0, 300, 200);
    opener.MouseDown = [&](int, int, double, double) { OpenWindow(); };
    opener.Click = [&] { log << QStringLiteral("opener click"); };
    ShowActive();
    for (const SecondPressRoute& route : SecondPressRoutes) {
        SCOPED_TRACE(route.name);
        log.clear();
        QTest::mousePress(opener.Widget(), Qt::LeftButton);
        const int firstPress = QTest::lastMouseTimestamp;
        ASSERT_NE(target, nullptr);
        QTest::mouseRelease(opener.Widget(), Qt::LeftButton);
        // The second press of the double-click lands on the new window, 120 ms after the first.
        QTest::lastMouseTimestamp = firstPress + 119;
        SecondPress(route, target->Widget());
        DoEvents();
        EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral(", ")).toStdString();
        // A press of its own, later, clicks.
        QTest::mouseClick(target->Widget(), Qt::LeftButton);
        EXPECT_EQ(log, QStringList{"target click"});
        target.reset();
        opened.reset();
        ShowActive();
    }
}

TEST_F(PressRulesTest, TheRestOfADoubleClickThatClosedAWindowDoesNothingWhereItLay)
{
    CommandButton beneath(Window(), QStringLiteral("beneath"), QStringLiteral("Beneath"));
    beneath.Widget()->setGeometry(0, 0, 300, 200);
    beneath.MouseDown = [&](int, int, double, double) { log << QStringLiteral("beneath down"); };
    ShowActive();
    for (const SecondPressRoute& route : SecondPressRoutes) {
        SCOPED_TRACE(route.name);
        log.clear();
        OpenWindow();
        opened->move(Window()->pos());
        target->Click = [this] { opened->hide(); }; // a pick closes the window
        QApplication::setActiveWindow(opened.get());
        QTest::mousePress(target->Widget(), Qt::LeftButton);
        const int firstPress = QTest::lastMouseTimestamp;
        QTest::mouseRelease(target->Widget(), Qt::LeftButton);
        ASSERT_FALSE(opened->isVisible());
        // The second press lands on what the window uncovered, 120 ms after the first.
        QTest::lastMouseTimestamp = firstPress + 119;
        SecondPress(route, beneath.Widget());
        DoEvents();
        EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral(", ")).toStdString();
        // A press of its own, later, acts.
        QTest::mouseClick(beneath.Widget(), Qt::LeftButton);
        EXPECT_EQ(log, QStringList{"beneath down"});
        target.reset();
        opened.reset();
        ShowActive();
    }
}

// A key as the window system sends it: time, repeat flag.
void SendKey(QWidget* to, QEvent::Type type, bool repeat, ulong time)
{
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
    key.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&key);
    QApplication::sendEvent(to, &key);
}

// Enter held on a button that opens a window: its repeats (also one Qt took for a release and a
// new press, as X sends a repeat) do nothing in the new window, until the key is let go.
TEST_F(PressRulesTest, AHeldKeysRepeatsDoNothingOnceAWindowOpened)
{
    CommandButton opener(Window(), QStringLiteral("opener"), QStringLiteral("Open"));
    opener.KeyDown = [&](int& KeyCode, int) {
        log << QStringLiteral("opener key %1").arg(KeyCode);
        if (!opened) {
            OpenWindow();
            QApplication::setActiveWindow(opened.get());
            target->Widget()->setFocus();
        }
    };
    ShowActive();
    opener.Widget()->setFocus();
    SendKey(opener.Widget(), QEvent::KeyPress, false, 1000);
    ASSERT_NE(target, nullptr);
    target->KeyDown = [&](int& KeyCode, int) { log << QStringLiteral("target key %1").arg(KeyCode); };
    SendKey(target->Widget(), QEvent::KeyRelease, true, 1660);
    SendKey(target->Widget(), QEvent::KeyPress, true, 1660);
    SendKey(target->Widget(), QEvent::KeyRelease, false, 1700); // a repeat whose press came late
    SendKey(target->Widget(), QEvent::KeyPress, false, 1700);
    SendKey(target->Widget(), QEvent::KeyRelease, false, 1730); // let go
    EXPECT_EQ(log, QStringList{"opener key 13"});
    // Pressed again, the key acts where it is pressed, repeats included.
    SendKey(target->Widget(), QEvent::KeyPress, false, 2000);
    SendKey(target->Widget(), QEvent::KeyPress, true, 2660);
    EXPECT_EQ(log, QStringList({"opener key 13", "target key 13", "target click", "target key 13", "target click"}));
    SendKey(target->Widget(), QEvent::KeyRelease, false, 2700);
}

TEST_F(PressRulesTest, ADoubleClickIsOneOnlyWhenBothPressesHitTheSameControl)
{
    Label beside(Window(), QStringLiteral("beside"), QStringLiteral("Beside"));
    beside.Widget()->setGeometry(0, 160, 300, 30);
    FlexGrid grid(Window(), QStringLiteral("grid"));
    grid.SetRows(4);
    grid.SetCols(3);
    grid.Widget()->setGeometry(0, 0, 300, 150);
    const auto cell = [&] { return QStringLiteral("%1,%2").arg(grid.Row()).arg(grid.Col()); };
    grid.MouseDown = [&](int, int, double, double) { log << QStringLiteral("down ") + cell(); };
    grid.DblClick = [&] { log << QStringLiteral("double-click ") + cell(); };
    ShowActive();
    QWidget* cells = grid.Table()->viewport();
    for (const SecondPressRoute& route : SecondPressRoutes) {
        SCOPED_TRACE(route.name);
        grid.SetRow(1);
        grid.SetCol(1);
        // The first press beside the grid, the second on one of its cells: a plain press there.
        log.clear();
        QTest::mouseClick(beside.Widget(), Qt::LeftButton);
        SecondPress(route, cells, grid.CellCentre(3, 2));
        DoEvents();
        EXPECT_EQ(log, QStringList{"down 3,2"});
        // Both presses on the grid: a double-click, on the cell the first press chose.
        log.clear();
        QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier, grid.CellCentre(2, 1));
        SecondPress(route, cells, grid.CellCentre(2, 1));
        DoEvents();
        EXPECT_EQ(log.filter(QStringLiteral("double-click")), QStringList{"double-click 2,1"});
    }
}

TEST_F(PressRulesTest, AWindowThatNoPressOpenedTakesItsFirstPress)
{
    CommandButton plain(Window(), QStringLiteral("plain"), QStringLiteral("Plain"));
    plain.Widget()->setGeometry(0, 0, 300, 200);
    ShowActive();
    QTest::mousePress(plain.Widget(), Qt::LeftButton);
    const int press = QTest::lastMouseTimestamp;
    QTest::mouseRelease(plain.Widget(), Qt::LeftButton);
    DoEvents();
    OpenWindow(); // by the program, after the click was over
    QTest::lastMouseTimestamp = press + 149;
    QTest::mouseClick(target->Widget(), Qt::LeftButton);
    EXPECT_EQ(log, QStringList{"target click"});
}

class RulesFrame : public SingleForm<RulesFrame> {
public:
    RulesFrame() : SingleForm(new QWidget) { Widget()->setGeometry(20, 20, 400, 300); }
    void Form_Unload(int&) override { ++unloads; }
    static inline int unloads = 0;
};

class RulesDialog : public SingleForm<RulesDialog> {
public:
    RulesDialog() : SingleForm(NewDialogWindow()) { Widget()->resize(200, 100); }
};

class WindowRulesTest : public ::testing::Test {
protected:
    void SetUp() override { RulesFrame::unloads = 0; }
    void TearDown() override
    {
        for (Form* form : {static_cast<Form*>(RulesDialog::Loaded()), static_cast<Form*>(RulesFrame::Loaded())})
            if (form)
                form->Unload();
        App::SetEndsProgram(false);
        QApplication::setQuitOnLastWindowClosed(true);
        DoEvents();
    }
    // A close request from the window manager (close box, Alt+F4, the window menu) as the window
    // system delivers it to the window.
    static void RequestClose(Form& form)
    {
        QCloseEvent request;
        QSpontaneKeyEvent::setSpontaneous(&request);
        QApplication::sendEvent(form.Widget()->windowHandle(), &request);
    }
};

TEST_F(WindowRulesTest, ABlockedWindowIgnoresCloseRequests)
{
    RulesFrame& frame = RulesFrame::Get();
    frame.Show();
    frame.SetEnabled(false);
    RulesDialog::Get().Show(&frame);
    DoEvents();
    RequestClose(frame);
    DoEvents();
    EXPECT_EQ(RulesFrame::unloads, 0);
    EXPECT_TRUE(frame.Widget()->isVisible());
    // The dialog closes on request; the frame, usable again, closes too.
    RequestClose(RulesDialog::Get());
    DoEvents();
    EXPECT_EQ(RulesDialog::Loaded(), nullptr);
    frame.SetEnabled(true);
    RequestClose(frame);
    DoEvents();
    EXPECT_EQ(RulesFrame::unloads, 1);
    EXPECT_EQ(RulesFrame::Loaded(), nullptr);
}

TEST_F(WindowRulesTest, ClosingTheLastWindowEndsTheProgram)
{
    // As the program runs: its own main loop, which nothing but the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    App::SetEndsProgram(true);
    RulesDialog::Get().Show();
    QTimer::singleShot(50, [] { RequestClose(RulesDialog::Get()); });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0) << "the program ran on with no window";
    EXPECT_EQ(RulesDialog::Loaded(), nullptr);
}

TEST_F(WindowRulesTest, AWindowComesUpWholeOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    RulesFrame& frame = RulesFrame::Get();
    struct Case {
        const char* what;
        QRect geometry;
    } cases[] = {
        {"larger than the screen", QRect(0, 0, area.width() + 300, area.height() + 200)},
        {"partly off the right and bottom", QRect(area.right() - 100, area.bottom() - 50, 300, 200)},
        {"partly off the left and top", QRect(area.left() - 150, area.top() - 120, 300, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame.Hide();
        frame.Widget()->setGeometry(c.geometry);
        frame.Show();
        DoEvents();
        EXPECT_TRUE(area.contains(frame.Widget()->frameGeometry()))
            << frame.Widget()->frameGeometry().x() << "," << frame.Widget()->frameGeometry().y() << " "
            << frame.Widget()->frameGeometry().width() << "x" << frame.Widget()->frameGeometry().height();
    }
    // One that fits stays where it is put.
    frame.Hide();
    frame.Widget()->setGeometry(area.left() + 40, area.top() + 50, 300, 200);
    frame.Show();
    DoEvents();
    EXPECT_EQ(frame.Widget()->geometry(), QRect(area.left() + 40, area.top() + 50, 300, 200));
}
} // namespace
