// The keyboard on the editor form as a user drives it: Tab and Shift+Tab walk the shown page and
// the tab strip without sticking, a window closed over the editor gives the keys back to the
// control that had them, and Ctrl+Tab and Ctrl+Page Up/Down switch tabs from inside the pages.
#include "settings_fixture.h"

#include "mainwindow/frm_about.h"
#include "mainwindow/mdi_form_main.h"

#include <QTabBar>
#include <QTabWidget>

namespace {
class KeyboardWalkTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        OpenWith([](CodeplugBytes&) {});
        QWidget* window = Editor().Widget()->window();
        QApplication::setActiveWindow(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        DoEvents();
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static QString FocusName()
    {
        QWidget* w = Focused();
        return w ? w->objectName() + "/" + w->metaObject()->className() : QStringLiteral("(none)");
    }
    static QTabBar* Strip() { return static_cast<QTabWidget*>(Editor().sstMain.Widget())->tabBar(); }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = Focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
        DoEvents();
    }
    static void ClickHeader(int tab)
    {
        QTest::mouseClick(Strip(), Qt::LeftButton, Qt::NoModifier, Strip()->tabRect(tab).center());
        DoEvents();
    }
    static bool OnPage(int tab)
    {
        QWidget* page = Editor().sstMain.Page(tab);
        return Focused() && page->isAncestorOf(Focused());
    }
};

// From the strip, Tab enters the shown page at its first tab stop; a walk of Tabs goes round the
// page, the identity fields beside the tabs and the strip, and Shift+Tab walks the same stops the
// other way round; neither ever stays on one control.
TEST_F(KeyboardWalkTest, TabLeavesTheStripAndWalksThePage)
{
    // A load leaves the keys on the strip (the unlock gives them to it).
    ASSERT_EQ(Focused(), Strip());
    Press(Qt::Key_Tab);
    EXPECT_TRUE(OnPage(Editor().sstMain.Tab())) << FocusName().toStdString();

    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        // The stops from the strip back to it, by Tab and by Shift+Tab.
        QList<QWidget*> walks[2];
        for (int back = 0; back < 2; ++back) {
            ClickHeader(tab);
            ASSERT_EQ(Focused(), Strip());
            for (int i = 0; i < 80; ++i) {
                QWidget* previous = Focused();
                back ? Press(Qt::Key_Backtab, Qt::ShiftModifier) : Press(Qt::Key_Tab);
                ASSERT_NE(Focused(), previous) << "stuck on " << FocusName().toStdString();
                if (Focused() == Strip())
                    break;
                walks[back] << Focused();
            }
        }
        ASSERT_FALSE(walks[0].isEmpty());
        EXPECT_TRUE(Editor().sstMain.Page(tab)->isAncestorOf(walks[0].first())) << "Tab enters the page";
        EXPECT_TRUE(walks[0].contains(Editor().txtPassword.Widget())) << "Tab reaches the password";
        QList<QWidget*> reversed(walks[1].rbegin(), walks[1].rend());
        EXPECT_EQ(walks[0], reversed) << "Shift+Tab walks the stops of Tab the other way";
    }
}

// The channel tab keeps its own step: Tab from the strip goes to the grid's first frequency cell.
TEST_F(KeyboardWalkTest, TabFromTheStripOnTheChannelTabGoesToTheGrid)
{
    ClickHeader(1);
    ASSERT_EQ(Focused(), Strip());
    Press(Qt::Key_Tab);
    EXPECT_TRUE(Editor().fgChannel.HasFocus()) << FocusName().toStdString();
    EXPECT_EQ(Editor().fgChannel.Row(), 1);
    EXPECT_EQ(Editor().fgChannel.Col(), 1);
}

// About closed with OK, Enter, its close box: the keys are back on the control that had them.
TEST_F(KeyboardWalkTest, ClosingAboutGivesTheKeysBack)
{
    for (QWidget* holder : {Editor().fgChannel.Widget(), Editor().chkPrioScanEnable.Widget()}) {
        for (int way = 0; way < 3; ++way) {
            Editor().sstMain.SetTab(holder == Editor().fgChannel.Widget() ? 1 : 0);
            holder->setFocus(Qt::MouseFocusReason);
            DoEvents();
            ASSERT_EQ(Focused(), holder);
            MDIFormMain::Get().mnuHelpAbout->Trigger();
            DoEvents();
            ASSERT_NE(frmAbout::Loaded(), nullptr);
            frmAbout& about = *frmAbout::Loaded();
            if (way == 0)
                QTest::mouseClick(about.Command1.Widget(), Qt::LeftButton);
            else if (way == 1)
                QTest::keyClick(about.Command1.Widget(), Qt::Key_Return);
            else
                about.Widget()->close();
            DoEvents();
            ASSERT_EQ(frmAbout::Loaded(), nullptr);
            EXPECT_EQ(Focused(), holder) << way << " " << FocusName().toStdString();
        }
    }
}

// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up switch tabs from a control inside a page.
TEST_F(KeyboardWalkTest, TabsSwitchFromTheKeyboardInsideAPage)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c : {Case{Qt::Key_Tab, Qt::ControlModifier}, Case{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                          Case{Qt::Key_PageDown, Qt::ControlModifier}, Case{Qt::Key_PageUp, Qt::ControlModifier}}) {
        Editor().sstMain.SetTab(0);
        Editor().chkPrioScanEnable.Widget()->setFocus(Qt::MouseFocusReason);
        DoEvents();
        Press(c.key, c.modifiers);
        EXPECT_EQ(Editor().sstMain.Tab(), 1) << int(c.key);
        Editor().fgChannel.SetFocus();
        DoEvents();
        Press(c.key, c.modifiers);
        EXPECT_EQ(Editor().sstMain.Tab(), 0) << int(c.key);
    }
}
} // namespace
