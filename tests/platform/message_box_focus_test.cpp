// A message box is no change of focus between controls: the control that had the focus when a
// real box came up raises neither LostFocus while it shows nor GotFocus when it closes, so a
// handler that shows a box from a key handler is not run again by the box itself.
#include "gui_fixture.h"
#include "support/real_message_boxes.h"

#include "platform/controls.h"
#include "platform/msgbox.h"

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
        MsgBox(QStringLiteral("Invalid number"));
        log << "box closed";
    };
    {
        RealMessageBoxes user;
        QTest::keyClick(box.Widget(), Qt::Key_Return);
        QTest::qWait(100);
        DoEvents();
    }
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

    {
        RealMessageBoxes user;
        MsgBox(QStringLiteral("Invalid password."));
    }
    DoEvents();
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
}

} // namespace
