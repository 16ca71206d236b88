/*
 * Builds the layout both password prompts share and the frame toggles they use. A derived prompt
 * constructs PasswordPromptDesign on its form, which places five controls and wires Enter on the
 * answer box and on Cancel. ShowWrongAnswer resets the captions and the box after a failed answer.
 * The Enable functions each switch one menu and toolbar group, every item on its own.
 */
#include "codeplug/password_prompt.h"

#include "mainwindow/mdi_form_main.h"
#include "platform/form.h"
#include "platform/runtime_error.h"
#include "platform/units.h"

#include <QWidget>

const QString EntryCaption = QStringLiteral("Codeplug is protected.");
const QString EntryPromptCaption = QStringLiteral("Please enter password.");
const QString PasswordErrorMessage = QStringLiteral("                Error!\r\n\r\nInvalid password.\r\n"
                                                    "Codeplug is password protected.");
const QString PasswordTitle = QStringLiteral("Password");

PasswordPromptDesign::PasswordPromptDesign(Form& form, const QString& formName)
    : Label1(form.Body(), QStringLiteral("Label1"), EntryCaption),
      lblPassWord(form.Body(), QStringLiteral("lblPassWord"), EntryPromptCaption),
      txtPassword(form.Body(), QStringLiteral("txtPassword")),
      cmdPassOk(form.Body(), QStringLiteral("cmdPassOk"), QStringLiteral("&OK")),
      cmdPassCancel(form.Body(), QStringLiteral("cmdPassCancel"), QStringLiteral("&Cancel"))
{
    form.Widget()->setObjectName(formName);
    form.SetCaption(PasswordTitle);
    // The labels and the answer box run from 240 to 3960 across the 4200-wide form, and the two
    // buttons sit side by side below them.
    form.SetWidth(4200);
    form.SetHeight(2280);
    form.SetBorderStyle(vbFixedDialog);
    form.SetStartUpPosition(vbStartUpOwner);
    Label1.Move(240, 180, 3720, 285);
    lblPassWord.Move(240, 540, 3720, 285);
    txtPassword.Move(240, 960, 3720, 315);
    cmdPassOk.Move(720, 1560, 1335, 405);
    cmdPassCancel.Move(2280, 1560, 1335, 405);
    txtPassword.SetPasswordChar(QStringLiteral("*"));
    // Eight, the number of password bytes in the image.
    txtPassword.SetMaxLength(8);
    cmdPassOk.SetDefault(true);
    // OK is the default button: Enter in the answer box, or on OK itself (the default button
    // takes it), presses it and so runs the answer's comparison; Enter on Cancel presses Cancel.
    txtPassword.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyReturn)
            cmdPassOk.Press();
    };
    cmdPassCancel.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyReturn)
            cmdPassCancel.Press();
    };
}

void PasswordPromptDesign::ShowWrongAnswer()
{
    // Each change runs on its own, so a failing caption still lets the answer box be emptied.
    ResumeNext([&] { Label1.SetCaption(QStringLiteral("Invalid password.")); });
    ResumeNext([&] { lblPassWord.SetCaption(QStringLiteral("Please enter correct password.")); });
    ResumeNext([&] { txtPassword.SetText(QString()); });
}

namespace {
void EnableGroup(std::initializer_list<MenuItem*> items, std::initializer_list<int> buttons, bool enabled)
{
    MDIFormMain& frame = MDIFormMain::Get();
    for (MenuItem* item : items)
        ResumeNext([&] { item->SetEnabled(enabled); });
    for (int button : buttons)
        ResumeNext([&] { frame.tbToolBar->SetButtonEnabled(button, enabled); });
}
} // namespace

void EnableSaveGroup(bool enabled)
{
    EnableGroup({MDIFormMain::Get().mnuFileSave}, {2}, enabled);
}

void EnableWriteGroup(bool enabled)
{
    EnableGroup({MDIFormMain::Get().mnuWrite}, {4}, enabled);
}

void EnablePrintAndDefaultGroup(bool enabled)
{
    MDIFormMain& frame = MDIFormMain::Get();
    EnableGroup({frame.mnuFilePrintPreview, frame.mnuFilePrint, frame.mnuDefault}, {6, 7}, enabled);
}
