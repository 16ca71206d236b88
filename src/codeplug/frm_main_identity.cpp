// The editor's serial number and password fields: typing a serial number into an image that has
// none, and the password field's character rules. The kit field's handlers are in
// regional_template.cpp.
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/identity.h"
#include "codeplug/identity_fields.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_state.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace {
const QString PressEnter = QStringLiteral("Please Press the 'Enter' Key");
const QString SerialCaption = QStringLiteral("Serial Number");
const QString InvalidPassword = QStringLiteral("Invalid Password");
} // namespace

frmMain::IdentityEvents::IdentityEvents(frmMain& f)
{
    f.txtSerial.KeyDown = [&f](int& KeyCode, int Shift) { f.txtSerial_KeyDown(KeyCode, Shift); };
    f.txtSerial.LostFocus = [&f] { f.txtSerial_LostFocus(); };
    f.txtSerial.MouseMove = [&f](int b, int s, double x, double y) { f.txtSerial_MouseMove(b, s, x, y); };
    f.txtPassword.KeyPress = [&f](int& KeyAscii) { f.txtPassword_KeyPress(KeyAscii); };
    f.txtPassword.Change = [&f] { f.txtPassword_Change(); };
    f.txtPassword.MouseMove = [&f](int b, int s, double x, double y) { f.txtPassword_MouseMove(b, s, x, y); };
    f.txtSuper.KeyDown = [&f](int& KeyCode, int Shift) { f.txtSuper_KeyDown(KeyCode, Shift); };
    f.txtSuper.LostFocus = [&f] { f.txtSuper_LostFocus(); };
    f.txtSuper.MouseMove = [&f](int b, int s, double x, double y) { f.txtSuper_MouseMove(b, s, x, y); };
}

// Every key turns the label red until Enter, which stores the upper-cased number into the image
// at once, whatever the answer to the question that follows. A statement that fails is skipped.
void frmMain::txtSerial_KeyDown(int& KeyCode, int)
{
    ResumeNext([&] { lblSerial.SetForeColor(vbRed); });
    ResumeNext([&] { lblSerial.SetCaption(PressEnter); });
    ResumeNext([&] { txtSerial.SetMaxLength(SerialNumberSize); });
    if (KeyCode != vbKeyReturn)
        return;
    ResumeNext([&] { lblSerial.SetForeColor(vbButtonText); });
    ResumeNext([&] { lblSerial.SetCaption(SerialCaption); });
    const QString text = UpperCaseText(txtSerial.Text());
    ResumeNext([&] { txtSerial.SetText(text); });
    if (text.size() > SerialNumberSize) {
        ResumeNext([] { MsgBox(InvalidSerialNumberMessage); });
        ResumeNext([&] { txtSerial.SetEnabled(true); });
        ResumeNext([&] { txtSerial.SetText(QString()); });
        return;
    }
    // A number that changes the image is an edit like any other: closing must ask to save it.
    // No takes it back: the image and its changed mark are as they were before Enter.
    const CodeplugBytes before = gCodeplug.Bytes();
    const bool wasChanged = gDataChanged;
    ResumeNext([&] { StoreSerialNumber(gCodeplug, text); });
    if (gCodeplug.Bytes() != before)
        gDataChanged = true;
    int answer = vbNo;
    ResumeNext([&] {
        answer = MsgBox(QStringLiteral("Enter Current Serial Number to Radio ?"), vbYesNo, QStringLiteral("Save ?"));
    });
    if (answer == vbYes) {
        ResumeNext([&] { txtSerial.SetEnabled(false); });
    } else {
        ApplyImageWrites(gCodeplug, WritesRestoring(gCodeplug, before));
        gDataChanged = wasChanged;
        ResumeNext([&] { txtSerial.SetText(QString()); });
        ResumeNext([&] { txtSerial.SetEnabled(true); });
    }
}

void frmMain::txtSerial_LostFocus()
{
    lblSerial.SetForeColor(vbButtonText);
    lblSerial.SetCaption(SerialCaption);
}

void frmMain::txtSerial_MouseMove(int, int, double, double)
{
    sbStatusBar.SetPanelText(1, QStringLiteral("Serial Number (Read Only)"));
}

// Every key counts as an edit; only control keys and 0-9, A-Z, a-z get into the field.
void frmMain::txtPassword_KeyPress(int& KeyAscii)
{
    gDataChanged = true;
    if (PasswordKeyAccepted(KeyAscii))
        return;
    MsgBox(InvalidPassword);
    txtPassword.SetFocus();
    KeyAscii = 0;
}

// Text that reached the field without a key press (pasted, or set by the program) is refused
// whole at its first character outside 0-9, A-Z, a-z.
void frmMain::txtPassword_Change()
{
    gToolbarDown = false;
    const QString text = txtPassword.Text();
    for (const QChar c : text) {
        if (!IsPasswordCharacter(c.unicode())) {
            ResumeNext([] { MsgBox(InvalidPassword); });
            ResumeNext([&] { txtPassword.SetFocus(); });
            ResumeNext([&] { txtPassword.SetText(QString()); });
            return;
        }
    }
    // Whatever the field now holds is the password to store.
    storedPasswordKept = false;
}

void frmMain::txtPassword_MouseMove(int, int, double, double)
{
    sbStatusBar.SetPanelText(1, QStringLiteral("Input Password 8 Characters"));
}
