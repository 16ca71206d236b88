// The toolkit's activation, Tab and button rules, on forms of their own: a window active again
// gives the keys back to the control that last had them in it; Activate runs only when the
// activation moves between the program's forms; SetFocus on a form gives the keys to its active
// control, else to its first (or last) tab stop; a control disabled while it has the keys keeps
// them; Enter presses a focused button; the tab control switches tabs on Ctrl+Tab
// and Ctrl+Page keys from inside a page; a menu opened and closed and a handler's move of the
// keys there and back are told as what they are.
#include "support/activation.h"

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/tab_control.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

class OwnerForm : public SingleForm<OwnerForm> {
public:
    OwnerForm() : SingleForm(new QWidget)
    {
        Widget()->resize(400, 300);
        first.Widget()->setGeometry(10, 10, 100, 24);
        second.Widget()->setGeometry(10, 40, 100, 24);
        button.Widget()->setGeometry(10, 70, 100, 24);
        tabs.Widget()->setGeometry(150, 10, 240, 200);
        onPage.Widget()->setGeometry(10, 10, 100, 24);
        lastOnPage.Widget()->setGeometry(10, 40, 100, 24);
    }
    void Form_Activate() override { ++activations; }

    TextBox first{Body(), QStringLiteral("first")};
    TextBox second{Body(), QStringLiteral("second")};
    CommandButton button{Body(), QStringLiteral("button"), QStringLiteral("Press")};
    TabControl tabs{Body(), {QStringLiteral("One"), QStringLiteral("Two")}, QStringLiteral("tabs")};
    TextBox onPage{tabs.Page(0), QStringLiteral("onPage")};
    TextBox lastOnPage{tabs.Page(0), QStringLiteral("lastOnPage")};
    int activations = 0;
};

class ModalDialog : public SingleForm<ModalDialog> {
public:
    ModalDialog() : SingleForm(NewDialogWindow())
    {
        Widget()->resize(200, 100);
        ok.Click = [this] {
            if (hideFirst) {
                // Hidden while the owner is still disabled: the activation goes to nobody, until
                // the owner, enabled again, is given the focus.
                Hide();
                OwnerForm::Get().SetEnabled(true);
                OwnerForm::Get().SetFocus();
                return;
            }
            OwnerForm::Get().SetEnabled(true);
            if (focusOwner)
                OwnerForm::Get().SetFocus();
            Unload();
        };
    }
    CommandButton ok{Body(), QStringLiteral("ok"), QStringLiteral("OK")};
    bool focusOwner = false; // as a dialog's Close that hands the focus to the form beneath
    bool hideFirst = false;  // as the password prompt's Cancel
};

class ActivationRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        OwnerForm& form = OwnerForm::Get();
        form.Show();
        ASSERT_TRUE(ComeBackTo(form.Widget()));
    }
    void TearDown() override
    {
        if (ModalDialog* dialog = ModalDialog::Loaded())
            dialog->Unload();
        OwnerForm::Get().Unload();
        DoEvents();
    }
    static OwnerForm& Owner() { return OwnerForm::Get(); }
    // A menu bar with one menu on the owner form, the keys on its second box.
    static void ShowMenuBarWithKeysOnSecond(QMenuBar& bar)
    {
        bar.addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Item"));
        bar.setGeometry(0, 250, 400, 24);
        bar.show();
        Owner().second.SetFocus();
        DoEvents();
    }

    static QWidget* Keys() { return QApplication::focusWidget(); }
    // A dialog shown over its disabled owner, as the program's modal dialogs are.
    static ModalDialog& ShowModal()
    {
        ModalDialog& dialog = ModalDialog::Get();
        Owner().SetEnabled(false);
        dialog.Show(&Owner());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.Widget()));
        DoEvents();
        return dialog;
    }
};

TEST_F(ActivationRules, AWindowActiveAgainGivesTheKeysBackToItsControl)
{
    Owner().second.SetFocus();
    DoEvents();
    ModalDialog& dialog = ShowModal();
    EXPECT_EQ(Keys(), dialog.ok.Widget());
    QTest::keyClick(dialog.ok.Widget(), Qt::Key_Return);
    DoEvents();
    EXPECT_EQ(Keys(), Owner().second.Widget());

    // The dialog's button focuses the form beneath before closing: the form is activated, and its
    // control takes the keys back.
    Owner().button.SetFocus();
    DoEvents();
    ModalDialog& closing = ShowModal();
    closing.focusOwner = true;
    QTest::mouseClick(closing.ok.Widget(), Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(Keys(), Owner().button.Widget());

    auto other = ActivateAnotherApplication();
    ASSERT_TRUE(other);
    other.reset();
    ASSERT_TRUE(ComeBackTo(Owner().Widget()));
    EXPECT_EQ(Keys(), Owner().button.Widget());
}

TEST_F(ActivationRules, AFormGivenTheFocusTakesBackTheActivationADialogHiddenOverItHandedToNobody)
{
    Owner().second.SetFocus();
    DoEvents();
    ModalDialog& dialog = ShowModal();
    dialog.hideFirst = true;
    QTest::keyClick(dialog.ok.Widget(), Qt::Key_Return);
    DoEvents();
    EXPECT_EQ(QApplication::activeWindow(), Owner().Widget());
    EXPECT_EQ(Keys(), Owner().second.Widget());
}

TEST_F(ActivationRules, ADialogClosedBeforeItsActivationArrivesLeavesTheKeysWithItsOwner)
{
    Owner().second.SetFocus();
    DoEvents();
    ModalDialog& dialog = ModalDialog::Get();
    Owner().SetEnabled(false);
    dialog.Show(&Owner());
    dialog.ok.Press(); // before the window system has activated the dialog
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), Owner().Widget());
    EXPECT_EQ(Keys(), Owner().second.Widget());
}

TEST_F(ActivationRules, AMenuBarInItsKeyboardModeIsNoControlAWindowGivesTheKeysBackTo)
{
    QMenuBar bar(Owner().Widget());
    ShowMenuBarWithKeysOnSecond(bar);
    // Alt alone puts the menu bar in its keyboard mode; a click elsewhere opens a dialog.
    QTest::keyClick(Keys(), Qt::Key_Alt);
    DoEvents();
    ASSERT_EQ(Keys(), &bar);
    ModalDialog& dialog = ShowModal();
    dialog.focusOwner = true;
    QTest::mouseClick(dialog.ok.Widget(), Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(Keys(), Owner().second.Widget());
}

// The menu bar holds the keys for its keyboard mode's time only: given back, no control moved;
// taken from it by a click on another control (a tab strip too), they left the control that lent
// them.
TEST_F(ActivationRules, TheKeysLentToTheMenuBarLeaveTheirControlWhenAClickTakesThem)
{
    QMenuBar bar(Owner().Widget());
    ShowMenuBarWithKeysOnSecond(bar);
    QStringList log;
    Owner().second.LostFocus = [&] { log << QStringLiteral("second lost"); };
    Owner().second.GotFocus = [&] { log << QStringLiteral("second got"); };
    Owner().first.GotFocus = [&] { log << QStringLiteral("first got"); };
    QTest::keyClick(Keys(), Qt::Key_Alt);
    DoEvents();
    ASSERT_EQ(Keys(), &bar);
    QTest::keyClick(Keys(), Qt::Key_Alt);
    DoEvents();
    EXPECT_EQ(Keys(), Owner().second.Widget());
    EXPECT_TRUE(log.isEmpty()) << log.join(QStringLiteral(", ")).toStdString();

    QTest::keyClick(Keys(), Qt::Key_Alt);
    DoEvents();
    ASSERT_EQ(Keys(), &bar);
    QTest::mouseClick(Owner().first.Widget(), Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(Keys(), Owner().first.Widget());
    EXPECT_EQ(log, QStringList({"second lost", "first got"}));

    // So do they when a tab strip takes them, for its tab control.
    Owner().second.SetFocus();
    DoEvents();
    log.clear();
    QTest::keyClick(Keys(), Qt::Key_Alt);
    DoEvents();
    ASSERT_EQ(Keys(), &bar);
    QTabBar* strip = Owner().tabs.Widget()->findChild<QTabBar*>();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
    DoEvents();
    EXPECT_EQ(Keys(), strip);
    EXPECT_EQ(log, QStringList{"second lost"});
    Owner().second.LostFocus = nullptr;
    Owner().second.GotFocus = nullptr;
    Owner().first.GotFocus = nullptr;
}

TEST_F(ActivationRules, ActivateRunsOnlyWhenTheActivationMovesBetweenForms)
{
    const int shown = Owner().activations;
    auto other = ActivateAnotherApplication();
    ASSERT_TRUE(other);
    other.reset();
    ASSERT_TRUE(ComeBackTo(Owner().Widget()));
    EXPECT_EQ(Owner().activations, shown) << "back from another application";

    ModalDialog& dialog = ShowModal();
    dialog.ok.Press();
    DoEvents();
    EXPECT_EQ(Owner().activations, shown + 1) << "back from another form";
}

TEST_F(ActivationRules, SetFocusOnAFormGivesTheKeysToItsActiveControlElseItsFirstOrLastTabStop)
{
    // The control that last had the keys keeps them.
    Owner().second.SetFocus();
    DoEvents();
    Owner().SetFocus();
    EXPECT_EQ(Keys(), Owner().second.Widget());
    // One that can no longer take them (disabled while it had them) leaves the form to its first
    // or last tab stop: with a tab control, on the shown page.
    const struct {
        bool tabsShown;
        Control* active;
        bool last;
        Control* expected;
    } cases[] = {
        {true, &Owner().button, false, &Owner().onPage},
        {true, &Owner().button, true, &Owner().lastOnPage},
        {false, &Owner().second, false, &Owner().first},
        {false, &Owner().second, true, &Owner().button},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected->Name().toStdString());
        Owner().tabs.SetVisible(c.tabsShown);
        c.active->SetFocus();
        DoEvents();
        c.active->SetEnabled(false);
        Owner().SetFocus(c.last);
        EXPECT_EQ(Keys(), c.expected->Widget());
        c.active->SetEnabled(true);
    }
    Owner().tabs.SetVisible(true);
    Owner().tabs.SetTab(0);
    Owner().first.SetFocus();
    Owner().tabs.FocusShownPage(false);
    EXPECT_EQ(Keys(), Owner().onPage.Widget());
    Owner().tabs.FocusShownPage(true);
    EXPECT_EQ(Keys(), Owner().lastOnPage.Widget());
}

// A button disabled while it has the keys keeps them: they go to no other control (Enter presses
// nothing), it raises no LostFocus, and enabled again it has them; Tab moves them on, and only
// then is its LostFocus told.
TEST_F(ActivationRules, AControlDisabledWhileItHasTheKeysKeepsThem)
{
    int presses = 0, lost = 0, gotOther = 0;
    Owner().button.Click = [&] { ++presses; };
    Owner().second.Click = [&] { ++presses; };
    Owner().first.LostFocus = [&] { ++lost; };
    Owner().second.GotFocus = [&] { ++gotOther; };
    Owner().first.SetFocus();
    DoEvents();
    Owner().first.SetEnabled(false);
    DoEvents();
    EXPECT_EQ(Keys(), Owner().Widget()) << "on the form's own surface";
    QTest::keyClick(Keys(), Qt::Key_Return);
    QTest::keyClick(Keys(), Qt::Key_Space);
    DoEvents();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(lost, 0);
    Owner().first.SetEnabled(true);
    DoEvents();
    EXPECT_EQ(Keys(), Owner().first.Widget()) << "enabled again";
    EXPECT_EQ(lost, 0);
    Owner().first.SetEnabled(false);
    QTest::keyClick(Keys(), Qt::Key_Tab);
    DoEvents();
    EXPECT_EQ(Keys(), Owner().second.Widget());
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(gotOther, 1);
    Owner().first.SetEnabled(true);
}

TEST_F(ActivationRules, EnterOnAFocusedButtonPressesIt)
{
    int presses = 0;
    Owner().button.Click = [&] { ++presses; };
    Owner().button.SetFocus();
    DoEvents();
    QTest::keyClick(Keys(), Qt::Key_Return);
    QTest::keyClick(Keys(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(Keys(), Qt::Key_Space);
    EXPECT_EQ(presses, 3);
}

TEST_F(ActivationRules, CtrlTabAndCtrlPageKeysSwitchTabsFromInsideAPage)
{
    Owner().tabs.SetTab(0);
    Owner().onPage.SetFocus();
    DoEvents();
    QTest::keyClick(Keys(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Owner().tabs.Tab(), 1);
    QTest::keyClick(Keys(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(Owner().tabs.Tab(), 0);
    Owner().onPage.SetFocus();
    QTest::keyClick(Keys(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Owner().tabs.Tab(), 1);
    QTest::keyClick(Keys(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Owner().tabs.Tab(), 0);
    // Outside the tab control the keys are not its.
    Owner().first.SetFocus();
    QTest::keyClick(Keys(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Owner().tabs.Tab(), 0);
}

TEST_F(ActivationRules, FocusMovesAreToldAsWhatTheyAre)
{
    QStringList log;
    for (TextBox* box : {&Owner().first, &Owner().second}) {
        box->GotFocus = [&log, box] { log << "GotFocus " + box->Name(); };
        box->LostFocus = [&log, box] { log << "LostFocus " + box->Name(); };
    }
    Owner().first.SetFocus();
    DoEvents();
    log.clear();

    // A menu opened over the box and closed moves no focus.
    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    QTimer::singleShot(50, &menu, [&menu] { QTest::keyClick(&menu, Qt::Key_Escape); });
    menu.exec(Owner().Widget()->mapToGlobal(QPoint(20, 20)));
    DoEvents();
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    EXPECT_EQ(Keys(), Owner().first.Widget());

    // A handler moves the keys to the other box and back within one event: two real moves.
    Owner().first.KeyDown = [](int& KeyCode, int) {
        if (KeyCode != vbKeyReturn)
            return;
        Owner().second.SetFocus();
        Owner().first.SetFocus();
    };
    QTest::keyClick(Owner().first.Widget(), Qt::Key_Return);
    DoEvents();
    EXPECT_EQ(log, QStringList({"LostFocus first", "GotFocus second", "LostFocus second", "GotFocus first"}));
}
} // namespace
