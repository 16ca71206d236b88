#include "codeplug/frm_password_w.h"

#include "codeplug/codeplug_state.h"
#include "link/frm_program.h"
#include "link/serial_port_instance.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace {
// The programming dialog's buttons as a closed or refused prompt leaves them: Close a tab stop
// again, Write enabled and focused.
void GiveWriteBack()
{
    if (frmProgram* program = frmProgram::Loaded()) {
        ResumeNext([&] { program->cmdClose.SetTabStop(true); });
        ResumeNext([&] { program->cmdWrite.SetEnabled(true); });
        ResumeNext([&] { program->cmdWrite.SetFocus(); });
    }
}
} // namespace

frmPasswordW::frmPasswordW()
    : SingleForm(NewDialogWindow()),
      PasswordPromptDesign(*this, QStringLiteral("frmPasswordW"))
{
    cmdPassOk.Click = [this] { cmdPassOk_Click(); };
    cmdPassCancel.Click = [this] { cmdPassCancel_Click(); };
}

// A statement that fails is skipped and the handler goes on with the next one.
void frmPasswordW::cmdPassOk_Click()
{
    frmProgram* program = frmProgram::Loaded();
    ResumeNext([&] { txtPassword.SetMaxLength(8); });
    if (program) {
        ResumeNext([&] { program->cmdClose.SetTabStop(false); });
        ResumeNext([&] { program->cmdWrite.SetEnabled(true); });
    }
    if (txtPassword.Text() == gRadioPassword) {
        Accept();
    } else if (gPasswordTries >= 2) {
        FinalFailure();
    } else {
        if (program)
            ResumeNext([&] { program->cmdWrite.SetEnabled(false); });
        ++gPasswordTries;
        ShowWrongAnswer();
    }
}

void frmPasswordW::Accept()
{
    accepted_ = true;
    Unload();
    if (frmProgram* program = frmProgram::Loaded())
        ResumeNext([&] { program->cmdWrite.SetEnabled(false); });
    EnableWriteGroup(true);
    gPasswordAccepted = true;
    MSComm1().PasswordAccepted();
}

void frmPasswordW::FinalFailure()
{
    ShowWrongAnswer();
    gPasswordTries = 0;
    Unload();
    ResumeNext([] { MsgBox(PasswordErrorMessage, vbOKOnly, PasswordTitle); });
    GiveWriteBack();
}

void frmPasswordW::cmdPassCancel_Click()
{
    txtPassword.SetText(QString());
    gPasswordTries = 0;
    Unload();
}

// Every way the prompt closes but an accepted answer ends the waiting write, with nothing more
// sent to the radio.
void frmPasswordW::Form_Unload(int&)
{
    ResumeNext([&] { txtPassword.SetText(QString()); });
    gPasswordTries = 0;
    if (!accepted_)
        MSComm1().PasswordCancelled();
    if (frmProgram* program = frmProgram::Loaded())
        ResumeNext([&] { program->SetEnabled(true); });
    GiveWriteBack();
}

void ShowWritePasswordPrompt()
{
    frmPasswordW& prompt = frmPasswordW::Get();
    // Owned by the programming dialog it waits over (itself owned by the frame), so the desktop
    // keeps it above that disabled dialog too.
    frmProgram* program = frmProgram::Loaded();
    prompt.Show(program ? static_cast<Form*>(program) : &MDIFormMain::Get());
    if (program)
        program->SetEnabled(false);
    prompt.txtPassword.SetFocus();
}

void UnloadWritePasswordPrompt()
{
    if (frmPasswordW* prompt = frmPasswordW::Loaded())
        prompt->Unload();
}
