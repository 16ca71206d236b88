#include "codeplug/frm_protection.h"

#include "channels/channel_grid.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/identity_fields.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

#include <algorithm>

frmProtection::frmProtection()
    : SingleForm(NewDialogWindow()),
      PasswordPromptDesign(*this, QStringLiteral("frmProtection"))
{
    cmdPassOk.Click = [this] { cmdPassOk_Click(); };
    cmdPassCancel.Click = [this] { cmdPassCancel_Click(); };
}

// A statement that fails is skipped and the handler goes on with the next one.
void frmProtection::cmdPassOk_Click()
{
    MDIFormMain& frame = MDIFormMain::Get();
    ResumeNext([&] { frame.SetEnabled(true); });
    ResumeNext([&] { txtPassword.SetMaxLength(8); });
    const QString stored = StoredPassword(gCodeplug);
    if (txtPassword.Text() == stored) {
        Success(stored);
    } else if (gPasswordTries < 2) {
        ++gPasswordTries;
        ShowWrongAnswer();
        ResumeNext([&] { frame.SetEnabled(false); });
        EnableWriteGroup(false);
        EnablePrintAndDefaultGroup(false);
    } else {
        FinalFailure();
    }
}

void frmProtection::Success(const QString& stored)
{
    frmMain& editor = frmMain::Get();
    ResumeNext(UnlockEditor);
    ResumeNext([&] { editor.txtPassword.SetEnabled(true); });
    ResumeNext(ColorChannelGrid);
    Unload();
    // A stored password the field could not have typed is not put into it (the field would refuse
    // it and the next save or write would take the protection off): the image keeps it until the
    // user types a new one.
    if (std::all_of(stored.begin(), stored.end(), [](QChar c) { return IsPasswordCharacter(c.unicode()); })) {
        ResumeNext([&] { editor.txtPassword.SetText(stored); });
    } else {
        ResumeNext([&] { editor.txtPassword.SetText(QString()); });
        editor.storedPasswordKept = true;
    }
    EnableWriteGroup(true);
    EnablePrintAndDefaultGroup(true);
}

void frmProtection::FinalFailure()
{
    ShowWrongAnswer();
    gPasswordTries = 0;
    Unload();
    EnableWriteGroup(false);
    EnablePrintAndDefaultGroup(false);
    ResumeNext([] { MsgBox(PasswordErrorMessage, vbOKOnly, PasswordTitle); });
    ResumeNext([] { frmMain::Get().SetFocus(); });
}

// Gives up without unlocking: the prompt is only hidden, and the codeplug stays locked with Save
// available.
void frmProtection::cmdPassCancel_Click()
{
    txtPassword.SetText(QString());
    gPasswordTries = 0;
    Hide();
    frmMain& editor = frmMain::Get();
    editor.SetEnabled(true);
    editor.txtPassword.SetEnabled(false);
    MDIFormMain& frame = MDIFormMain::Get();
    frame.SetEnabled(true);
    ResumeNext([&] { frame.SetFocus(); });
    EnableSaveGroup(true);
    EnablePrintAndDefaultGroup(false);
}

void frmProtection::Form_Unload(int&)
{
    ResumeNext([&] { txtPassword.SetText(QString()); });
    gPasswordTries = 0;
    ResumeNext([] { MDIFormMain::Get().SetEnabled(true); });
    EnableSaveGroup(true);
    EnablePrintAndDefaultGroup(false);
}

void ShowProtectionPrompt()
{
    frmProtection& prompt = frmProtection::Get();
    prompt.Show(&MDIFormMain::Get());
    prompt.Label1.SetCaption(EntryCaption);
    prompt.lblPassWord.SetCaption(EntryPromptCaption);
    prompt.txtPassword.SetFocus();
}

void UnloadProtectionPrompt()
{
    if (frmProtection* prompt = frmProtection::Loaded())
        prompt->Unload();
}
