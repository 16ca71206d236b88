// Who may take the focus, and which moves of it the controls hear of: a control the user cannot
// see or use never takes it; the program losing the activation to another application (or lending
// it to a message box) and getting it back is no move at all; every other move raises one
// LostFocus and one GotFocus.
#include "gui_fixture.h"
#include "support/real_message_boxes.h"

#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/tab_control.h"

#include <QTabBar>
#include <QWindow>

namespace {

class FocusRules : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        tabs = std::make_unique<TabControl>(Window(), QStringList{"One", "Two"}, QStringLiteral("tabs"));
        tabs->Widget()->setGeometry(0, 0, 400, 200);
        first = std::make_unique<TextBox>(tabs->Page(0), QStringLiteral("first"));
        second = std::make_unique<TextBox>(tabs->Page(0), QStringLiteral("second"));
        second->Widget()->move(0, 40);
        onOtherPage = std::make_unique<TextBox>(tabs->Page(1), QStringLiteral("onOtherPage"));
        ShowActive();
        first->SetFocus();
        DoEvents();
        for (TextBox* box : {first.get(), second.get(), onOtherPage.get()}) {
            box->GotFocus = [this, box] { log << "GotFocus " + box->Name(); };
            box->LostFocus = [this, box] { log << "LostFocus " + box->Name(); };
        }
    }
    void TearDown() override
    {
        onOtherPage.reset();
        second.reset();
        first.reset();
        tabs.reset();
        GuiTest::TearDown();
    }

    // Another application's window takes the activation, then the program's window gets it back.
    void ActivateElsewhere()
    {
        elsewhere = std::make_unique<QWindow>();
        elsewhere->resize(100, 100);
        elsewhere->show();
        elsewhere->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(elsewhere.get()));
        DoEvents();
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
    }
    void ActivateProgram()
    {
        elsewhere.reset();
        QApplication::setActiveWindow(Window());
        Window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
        DoEvents();
    }
    static bool Focused(const Control& control) { return QApplication::focusWidget() == control.Widget(); }

    std::unique_ptr<TabControl> tabs;
    std::unique_ptr<TextBox> first;
    std::unique_ptr<TextBox> second;
    std::unique_ptr<TextBox> onOtherPage;
    std::unique_ptr<QWindow> elsewhere;
};

TEST_F(FocusRules, SetFocusOnAControlTheUserCannotSeeOrUseDoesNothing)
{
    QWidget notShown; // a window that was never shown
    TextBox onHiddenWindow(&notShown);
    Frame frame(tabs->Page(0));
    frame.Widget()->setGeometry(0, 80, 200, 60);
    TextBox inFrame(frame.Body());
    frame.Widget()->show();
    const struct {
        const char* name;
        std::function<Control*()> target;
    } cases[] = {
        {"hidden", [&] { second->SetVisible(false); return second.get(); }},
        {"on the page not shown", [&] { return onOtherPage.get(); }},
        {"disabled", [&] { second->SetEnabled(false); return second.get(); }},
        {"in a disabled frame", [&] { frame.SetEnabled(false); return &inFrame; }},
        {"on a window not shown", [&] { return &onHiddenWindow; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Control* target = c.target();
        target->SetFocus();
        DoEvents();
        EXPECT_FALSE(target->HasFocus());
        second->SetVisible(true);
        second->SetEnabled(true);
        frame.SetEnabled(true);
        ASSERT_EQ(tabs->Tab(), 0);
        EXPECT_TRUE(first->HasFocus());
        EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    }
    // Shown and usable again, it takes the focus.
    second->SetFocus();
    DoEvents();
    EXPECT_EQ(log, QStringList({"LostFocus first", "GotFocus second"}));
}

TEST_F(FocusRules, ATabHeaderClickGivesTheKeysToTheTabStripAndRaisesOneLostFocus)
{
    tabs->SetTab(1);
    onOtherPage->SetFocus();
    DoEvents();
    log.clear();
    QTabBar* strip = tabs->Widget()->findChild<QTabBar*>();
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(0).center());
    DoEvents();
    EXPECT_EQ(tabs->Tab(), 0);
    EXPECT_EQ(QApplication::focusWidget(), strip);
    EXPECT_EQ(log, QStringList{"LostFocus onOtherPage"});
    // The page's controls are handed the focus only by the user or the code.
    onOtherPage->SetFocus();
    DoEvents();
    EXPECT_EQ(QApplication::focusWidget(), strip);
}

// A press on a child window's bare surface makes the child window take the focus and hand it
// straight back to the control that had it (as an MDI child window does): no move at all.
TEST_F(FocusRules, AFocusHandedStraightBackIsNoMove)
{
    class Surface : public QWidget {
    public:
        using QWidget::QWidget;
        QWidget* keeper = nullptr;

    protected:
        void focusInEvent(QFocusEvent*) override { keeper->setFocus(Qt::OtherFocusReason); }
    };
    Surface surface(tabs->Page(0));
    surface.setGeometry(0, 80, 300, 60);
    surface.setFocusPolicy(Qt::ClickFocus);
    surface.keeper = first->Widget();
    surface.show();
    log.clear();
    QTest::mouseClick(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(250, 30));
    DoEvents();
    EXPECT_TRUE(Focused(*first));
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

TEST_F(FocusRules, TheProgramLosingAndRegainingTheActivationRaisesNoFocusEvents)
{
    ActivateElsewhere();
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    ActivateProgram();
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    EXPECT_TRUE(Focused(*first));

    // A move after the return is an ordinary move.
    second->SetFocus();
    DoEvents();
    EXPECT_EQ(log, QStringList({"LostFocus first", "GotFocus second"}));
}

TEST_F(FocusRules, WhenTheFocusComesBackToAnotherControlTheFirstLosesIt)
{
    // The code moved the focus while another application had the activation.
    ActivateElsewhere();
    second->SetFocus();
    DoEvents();
    ActivateProgram();
    EXPECT_EQ(log, QStringList({"LostFocus first", "GotFocus second"}));
    EXPECT_TRUE(Focused(*second));

    // A handler shows a real message box and then moves the focus: after OK the box the focus
    // left hears of it, once.
    log.clear();
    second->KeyDown = [this](int& KeyCode, int) {
        if (KeyCode != vbKeyReturn)
            return;
        MsgBox(QStringLiteral("Invalid Frequency"));
        log << "box closed";
        first->SetFocus();
    };
    {
        RealMessageBoxes user;
        QTest::keyClick(second->Widget(), Qt::Key_Return);
        QTest::qWait(100);
        DoEvents();
    }
    EXPECT_EQ(log, QStringList({"box closed", "LostFocus second", "GotFocus first"}));
    EXPECT_TRUE(Focused(*first));
}

TEST_F(FocusRules, AnotherWindowOfTheProgramTakesTheFocusLikeAnyControl)
{
    QWidget dialog(nullptr, Qt::Dialog);
    TextBox inDialog(&dialog, QStringLiteral("inDialog"));
    inDialog.GotFocus = [this] { log << "GotFocus inDialog"; };
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    DoEvents();
    EXPECT_EQ(log, QStringList({"LostFocus first", "GotFocus inDialog"}));
    dialog.hide();
    log.clear();
    QApplication::setActiveWindow(Window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    DoEvents();
    EXPECT_EQ(log, QStringList{"GotFocus first"});
}

} // namespace
