// A message box is no change of focus between controls: the control that had the focus when a
// real box came up raises neither LostFocus while it shows nor GotFocus when it closes, so a
// handler that shows a box from a key handler is not run again by the box itself.
#include "gui_fixture.h"

#include "platform/controls.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {

class MessageBoxFocus : public GuiTest {};

TEST_F(MessageBoxFocus, ARealBoxRaisesNoFocusEventsOnTheFocusedControl)
{
    TextBox box(Window(), QStringLiteral("box"));
    ShowActive();
    box.SetFocus();
    DoEvents();
    box.GotFocus = [this] { log << "GotFocus"; };
    box.LostFocus = [this] { log << "LostFocus"; };
    box.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode != 13)
            return;
        // Answer the real box as a user would, once it is up and active.
        QTimer::singleShot(50, [] {
            if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                shown->button(QMessageBox::Ok)->click();
        });
        MsgBox(QStringLiteral("Invalid number"));
        log << "box closed";
    };
    const bool scripted = MsgBoxScript::Active();
    MsgBoxScript::Stop();
    QTest::keyClick(box.Widget(), Qt::Key_Return);
    QTest::qWait(100);
    DoEvents();
    if (scripted)
        MsgBoxScript::Start();
    EXPECT_EQ(log, QStringList({"box closed"}));
    EXPECT_TRUE(box.HasFocus());
}

TEST_F(MessageBoxFocus, WhenTheActiveWindowClosedTheUsableDialogGetsTheKeysAfterTheBox)
{
    // A disabled frame under a dialog, and a prompt over them that closes before its box shows.
    Window()->setEnabled(false);
    ShowActive();
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.show();
    dialog.windowHandle()->setTransientParent(Window()->windowHandle());
    QWidget prompt(nullptr, Qt::Dialog);
    prompt.show();
    QApplication::setActiveWindow(&prompt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
    prompt.hide();

    QTimer::singleShot(50, [] {
        if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            shown->button(QMessageBox::Ok)->click();
    });
    const bool scripted = MsgBoxScript::Active();
    MsgBoxScript::Stop();
    MsgBox(QStringLiteral("Invalid password."));
    if (scripted)
        MsgBoxScript::Start();
    DoEvents();
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
}

} // namespace
