/*
 * Switches the main form's editor between locked and unlocked. LockEditor disables every field
 * control and greys the channel grid directly. UnlockEditor re-enables them, each call wrapped in
 * its own ResumeNext, and follows the scan, priority-scan and time-out checkboxes, so fields that
 * depend on an unchecked box are left untouched. It then enables the frame's menu items and
 * toolbar buttons.
 */
#include "mainwindow/editor_lock.h"

#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/runtime_error.h"

void LockEditor()
{
    frmMain& f = frmMain::Get();
    // Unlike UnlockEditor, no call here is wrapped in ResumeNext, and locking leaves txtSuper, the
    // menu items and the toolbar buttons as they are.
    for (Control* c : std::initializer_list<Control*>{
             &f.txtPassword, &f.txtSerial, &f.lblTPL1, &f.lblTPL2, &f.lblTPL3, &f.chkScanEnable,
             &f.txtScanSpeedTime, &f.txtScanDelayTime, &f.udScanSpeedTime, &f.udScanDelayTime,
             &f.lblScanSpeedTime, &f.lblScanDelayTime, &f.chkPrioScanEnable, &f.lblPrioScanChNo,
             &f.lblLookBackTime, &f.txtPrioScanChNo, &f.txtLookBackTime, &f.udPrioScanChNo, &f.udLookBackTime,
             &f.chkTotEnable, &f.lblTotTime, &f.lblTotPenaltyTime, &f.txtTotPenaltyTime, &f.txtTotTime,
             &f.udTotTime, &f.udTotPenaltyTime})
        c->SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        f.txtTPL_RxFrequency(i).SetEnabled(false);
    for (int i = 0; i < 3; ++i)
        f.txtTPL_TxFrequency(i).SetEnabled(false);
    for (Control* c : std::initializer_list<Control*>{
             &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.cmbButton_S1, &f.cmbButton_S2, &f.cmbButton_L1,
             &f.cmbButton_L2, &f.LstChannel, &f.LstScan, &f.chkPowerSaveEnable, &f.chkQuickKey, &f.chkTalkbakScan,
             &f.CmdAdd, &f.CmdRemove})
        c->SetEnabled(false);
    // The grid is greyed through its fore colour as well as disabled; UnlockEditor restores
    // vbButtonText.
    f.fgChannel.SetForeColor(vbGrayText);
    f.fgChannel.SetEnabled(false);
}

namespace {
void enable(std::initializer_list<Control*> controls)
{
    // One ResumeNext per control, so each SetEnabled call stands on its own.
    for (Control* c : controls)
        ResumeNext([c] { c->SetEnabled(true); });
}
} // namespace

void UnlockEditor()
{
    frmMain& f = frmMain::Get();
    ResumeNext([&] { f.txtPassword.SetEnabled(true); });
    ResumeNext([&] { f.sstMain.SetFocus(); });
    // A kit number once entered or loaded can no longer be changed.
    ResumeNext([&] { f.txtSuper.SetEnabled(f.txtSuper.Text().isEmpty()); });
    enable({&f.lblTPL1, &f.lblTPL2, &f.lblTPL3});

    enable({&f.chkScanEnable});
    // Value() of 1 means checked; with scan off, its speed and delay fields are not touched here.
    if (f.chkScanEnable.Value() == 1)
        enable({&f.udScanSpeedTime, &f.udScanDelayTime, &f.txtScanSpeedTime, &f.txtScanDelayTime,
                &f.lblScanSpeedTime, &f.lblScanDelayTime});

    // Normal scan and priority scan exclude each other.
    ResumeNext([&] { f.chkPrioScanEnable.SetEnabled(f.chkScanEnable.Value() != 1); });
    // With priority scan checked, chkScanEnable is disabled again even though it was enabled just
    // above, and the scan speed and delay fields are enabled whatever chkScanEnable holds. For
    // example, scan 0 and priority 1 gives an enabled priority box, a disabled scan box and
    // enabled scan fields.
    if (f.chkPrioScanEnable.Value() == 1) {
        enable({&f.udPrioScanChNo});
        ResumeNext([&] { f.chkScanEnable.SetEnabled(false); });
        enable({&f.udLookBackTime, &f.txtPrioScanChNo, &f.txtLookBackTime, &f.lblPrioScanChNo, &f.lblLookBackTime,
                &f.udScanSpeedTime, &f.udScanDelayTime, &f.txtScanSpeedTime, &f.txtScanDelayTime,
                &f.lblScanSpeedTime, &f.lblScanDelayTime});
    }

    enable({&f.chkTotEnable});
    // The time-out fields follow chkTotEnable in the same way.
    if (f.chkTotEnable.Value() == 1)
        enable({&f.udTotTime, &f.udTotPenaltyTime, &f.txtTotTime, &f.txtTotPenaltyTime, &f.lblTotTime,
                &f.lblTotPenaltyTime});

    for (int i = 0; i < 3; ++i)
        enable({&f.txtTPL_RxFrequency(i)});
    for (int i = 0; i < 3; ++i)
        enable({&f.txtTPL_TxFrequency(i)});
    enable({&f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.cmbButton_S1, &f.cmbButton_S2, &f.cmbButton_L1,
            &f.cmbButton_L2, &f.LstChannel, &f.LstScan, &f.chkPowerSaveEnable, &f.chkQuickKey, &f.chkTalkbakScan,
            &f.CmdAdd, &f.CmdRemove});

    MDIFormMain& frame = MDIFormMain::Get();
    // The frame's menu items are held as pointers, unlike the form's controls, which are taken by
    // address.
    for (MenuItem* item : {frame.mnuFileSave, frame.mnuFilePrintPreview, frame.mnuFilePrint, frame.mnuDefault,
                           frame.mnuWrite})
        ResumeNext([item] { item->SetEnabled(true); });
    // Only toolbar buttons 2, 4, 6 and 7 are enabled; the others keep whatever state they had.
    for (int button : {2, 4, 6, 7})
        ResumeNext([&frame, button] { frame.tbToolBar->SetButtonEnabled(button, true); });

    // Enabling the grid and restoring its colour come last, undoing both of LockEditor's grid
    // steps.
    ResumeNext([&] { f.fgChannel.SetEnabled(true); });
    ResumeNext([&] { f.fgChannel.SetForeColor(vbButtonText); });
}
