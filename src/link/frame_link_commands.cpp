// The frame's link commands: the Com menu, the opening of the port, and the starts of a read and
// a write, which prepare and show the programming dialog.
#include "channels/frm_channel_tone_option.h"
#include "codeplug/band_plan.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/file_commands.h"
#include "codeplug/identity.h"
#include "link/com_port.h"
#include "link/frm_program.h"
#include "link/link_captions.h"
#include "link/link_commands.h"
#include "link/link_state.h"
#include "link/serial_port_instance.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/priority_channel.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

#include <QWidget>

namespace {
const QString CloseWindowFirst = QStringLiteral("Please close your window before programming the radio.");

void UnloadVisibleProgramForm()
{
    if (frmProgram::IsVisible())
        frmProgram::Get().Unload();
}
} // namespace

bool OpenComPort()
{
    MDIFormMain& frame = MDIFormMain::Get();
    std::array<bool, 8> checked{};
    for (int n = 1; n <= 8; ++n) {
        checked[n - 1] = frame.mnuPortCom(n).Checked();
        // Each Com item shows beside its caption, and tells in the status bar, the device it
        // opens on this machine.
        const QString device = ComPortDevice(n);
        frame.mnuPortCom(n).SetSideText(device);
        frame.mnuPortCom(n).SetStatusTip(device);
    }
    const PortOpenResult opened = MSComm1().OpenComPort(ComPortFromMenu(checked));
    if (!opened.ok)
        MsgBox(opened.message, vbOKOnly, AppTitle);
    return opened.ok;
}

void MDIFormMain::mnuPortCom_Click(int n)
{
    CommitPendingEdit(true);
    for (int k = 1; k <= 8; ++k)
        mnuPortCom(k).SetChecked(k == n);
    OpenComPort();
}

void MDIFormMain::mnuPortCom1_Click() { mnuPortCom_Click(1); }
void MDIFormMain::mnuPortCom2_Click() { mnuPortCom_Click(2); }
void MDIFormMain::mnuPortCom3_Click() { mnuPortCom_Click(3); }
void MDIFormMain::mnuPortCom4_Click() { mnuPortCom_Click(4); }
void MDIFormMain::mnuPortCom5_Click() { mnuPortCom_Click(5); }
void MDIFormMain::mnuPortCom6_Click() { mnuPortCom_Click(6); }
void MDIFormMain::mnuPortCom7_Click() { mnuPortCom_Click(7); }
void MDIFormMain::mnuPortCom8_Click() { mnuPortCom_Click(8); }

void MDIFormMain::mnuRead_Click()
{
    CommitPendingEdit(true);
    if (!gToolbarDown)
        StartRead();
}

void MDIFormMain::mnuWrite_Click()
{
    CommitPendingEdit(true);
    if (!gToolbarDown)
        StartWrite();
}

void StartRead()
{
    // One transfer at a time: reopening the port or replacing the dialog would cut the running one.
    if (MSComm1().TransferRunning())
        return;
    // The port closes when its line hangs up (the cable pulled): the press that finds it closed
    // opens it and goes on with the read once the device is back, or says that it is still missing.
    const bool justOpened = !MSComm1().PortOpen();
    if (justOpened && !OpenComPort())
        return;
    // A read replaces the codeplug in the editor: unsaved edits are offered for saving first
    // (unless the open picker refuses the read anyway). The programming dialog that follows still
    // lets the user stop before anything is read.
    if (!frmChannelToneOption::IsVisible() && !SaveChangesFirst(UnsavedAfterYes::GoesOn))
        return;
    gReadSession = true;
    if (frmChannelToneOption::IsVisible()) {
        MsgBox(CloseWindowFirst, vbOKOnly, AppTitle);
        return;
    }
    UnloadVisibleProgramForm();
    frmProgram& dialog = frmProgram::Get();
    MDIFormMain& frame = MDIFormMain::Get();
    frmMain& editor = frmMain::Get();
    dialog.lblProgram.SetCaption(QStringLiteral("Click Read Button"));
    dialog.lblProgramHelp.SetCaption(ProgramHelpText(true));
    frame.SetEnabled(false);
    dialog.Show(&frame);
    dialog.pgrProgram.SetValue(0);
    dialog.cmdRead.SetVisible(true);
    dialog.lblRedLED.SetVisible(false);
    dialog.lblGreenLED.SetVisible(true);
    dialog.cmdRead.SetFocus();
    gPasswordTries = 0;
    editor.SetEnabled(true);
    gLoadingCodeplug = true;
    // The password field is emptied only once a read has succeeded (ShowReadImageInEditor):
    // a read that does not leaves the codeplug's protection as it was.
    dialog.lblRedLED.SetBackColor(LampRedPale);
    dialog.lblGreenLED.SetBackColor(LampGreenLit);
    // Every transfer starts on a freshly opened port.
    if (!justOpened)
        OpenComPort();
}

// Runs with errors ignored: a failing step is skipped and the next one runs.
void StartWrite()
{
    if (MSComm1().TransferRunning())
        return;
    // As for a read: a closed port is opened, and the write goes on only when it opens.
    const bool justOpened = !MSComm1().PortOpen();
    if (justOpened) {
        bool opened = false;
        ResumeNext([&] { opened = OpenComPort(); });
        if (!opened) {
            gPasswordAccepted = false;
            return;
        }
    }
    gReadSession = false;
    bool refused = false;
    ResumeNext([&] { refused = RefusePrioChannelOutsideScanList(); });
    if (refused)
        return;
    if (frmChannelToneOption::IsVisible()) {
        ResumeNext([] { MsgBox(CloseWindowFirst, vbOKOnly, AppTitle); });
        return;
    }
    ResumeNext(UnloadVisibleProgramForm);
    frmProgram& dialog = frmProgram::Get();
    MDIFormMain& frame = MDIFormMain::Get();
    ResumeNext([&] { dialog.lblProgram.SetCaption(QStringLiteral("Click Write Button")); });
    ResumeNext([&] { dialog.lblProgramHelp.SetCaption(ProgramHelpText(false)); });
    ResumeNext([&] { frame.SetEnabled(false); });
    ResumeNext([&] { dialog.Show(&frame); });
    ResumeNext([&] { dialog.pgrProgram.SetValue(0); });
    ResumeNext([&] { dialog.cmdWrite.SetVisible(true); });
    ResumeNext([&] { dialog.cmdWrite.SetEnabled(true); });
    ResumeNext([&] { dialog.lblGreenLED.SetVisible(false); });
    ResumeNext([&] { dialog.lblRedLED.SetVisible(true); });
    ResumeNext([&] { dialog.cmdWrite.SetFocus(); });
    ResumeNext(ShowCodeplugVersion);
    ResumeNext(FindLastChannel);
    ResumeNext([] { ApplyImageWrites(gCodeplug, ReservedByteWrites()); });
    ResumeNext([&] { dialog.lblGreenLED.SetBackColor(LampGreenPale); });
    ResumeNext([&] { dialog.lblRedLED.SetBackColor(LampRedLit); });
    if (!justOpened)
        ResumeNext(OpenComPort);
    gPasswordAccepted = false;
}

bool PutOffCloseUntilTransferEnds()
{
    frmProgram* dialog = frmProgram::Loaded();
    if (!dialog || !MSComm1().TalkingToRadio())
        return false;
    dialog->CloseFrameAfterTransfer();
    // The dialog's progress tells why the frame is still there.
    dialog->Widget()->raise();
    dialog->Widget()->activateWindow();
    return true;
}

void UnloadProgramForm()
{
    if (frmProgram* dialog = frmProgram::Loaded())
        dialog->Unload();
}
