// The settings tab's controls connected to their handlers.
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_codec.h"

#include <initializer_list>

void frmMain::WireSettingsEvents()
{
    const auto option = [this](CheckBox& box, void (frmMain::*click)()) {
        box.Click = [this, click] { (this->*click)(); };
        box.KeyDown = [this, &box](int& KeyCode, int Shift) { OptionBox_KeyDown(box, KeyCode, Shift); };
        box.MouseDown = [this](int Button, int Shift, double X, double Y) { OptionBox_MouseDown(Button, Shift, X, Y); };
    };
    option(chkQuickKey, &frmMain::chkQuickKey_Click);
    option(chkPrioScanEnable, &frmMain::chkPrioScanEnable_Click);
    option(chkTotEnable, &frmMain::chkTotEnable_Click);
    option(chkScanEnable, &frmMain::chkScanEnable_Click);
    option(chkPowerSaveEnable, &frmMain::chkPowerSaveEnable_Click);
    option(chkTalkbakScan, &frmMain::chkTalkbakScan_Click);

    cmbButton_S1.Click = [this] { cmbButton_S1_Click(); };
    cmbButton_L1.Click = [this] { cmbButton_L1_Click(); };
    cmbButton_S2.Click = [this] { cmbButton_S2_Click(); };
    cmbButton_L2.Click = [this] { cmbButton_L2_Click(); };

    CmdAdd.Click = [this] { CmdAdd_Click(); };
    CmdRemove.Click = [this] { CmdRemove_Click(); };
    LstChannel.KeyDown = [this](int& KeyCode, int Shift) { LstChannel_KeyDown(KeyCode, Shift); };
    LstScan.KeyDown = [this](int& KeyCode, int Shift) { LstScan_KeyDown(KeyCode, Shift); };
    LstChannel.MouseDown = [this](int Button, int Shift, double X, double Y) { LstChannel_MouseDown(Button, Shift, X, Y); };
    LstScan.MouseDown = [this](int Button, int Shift, double X, double Y) { LstScan_MouseDown(Button, Shift, X, Y); };

    for (TimerField field : {TimerField::TotTime, TimerField::TotPenaltyTime, TimerField::ScanSpeedTime,
                             TimerField::ScanDelayTime, TimerField::LookBackTime}) {
        const int f = int(field);
        TimerBox(f).Change = [this, f] { TimerText_Change(f); };
        TimerBox(f).KeyDown = [this, f](int& KeyCode, int Shift) { TimerText_KeyDown(f, KeyCode, Shift); };
        TimerUpDown(f).Change = [this, f] { TimerUpDown_Change(f); };
    }
    for (UpDown* upDown : {&udTotTime, &udTotPenaltyTime, &udScanSpeedTime, &udScanDelayTime, &udLookBackTime,
                           &udPrioScanChNo})
        upDown->MouseDown = [this, upDown](int, int, double, double) { SettingUpDown_MouseDown(*upDown); };
    txtPrioScanChNo.Change = [this] { txtPrioScanChNo_Change(); };
    txtPrioScanChNo.KeyDown = [this](int& KeyCode, int Shift) { txtPrioScanChNo_KeyDown(KeyCode, Shift); };

    // Every control with a help text shows it; the controls without one keep the move to
    // themselves, so that their container's text does not show through.
    Control* const withHelp[] = {
        &Frame1, &Frame2, &Frame3, &fraScan, &fraTot, &chkPowerSaveEnable, &chkPrioScanEnable, &chkQuickKey,
        &chkScanEnable, &chkTotEnable, &chkTalkbakScan, &CmdAdd, &CmdRemove, &LstChannel, &LstScan, &Label1,
        &Label21, &Label2, &Label3, &Label4, &Label5, &lblTPL1, &lblTPL2, &lblTPL3, &txtTPL_RxFrequency(0),
        &txtTPL_RxFrequency(1), &txtTPL_RxFrequency(2), &txtTPL_TxFrequency(0), &txtTPL_TxFrequency(1),
        &txtTPL_TxFrequency(2), &lblScanSpeedTime, &txtScanSpeedTime, &udScanSpeedTime, &lblScanDelayTime,
        &txtScanDelayTime, &udScanDelayTime, &lblLookBackTime, &txtLookBackTime, &udLookBackTime, &lblPrioScanChNo,
        &txtPrioScanChNo, &udPrioScanChNo, &lblTotTime, &txtTotTime, &udTotTime, &lblTotPenaltyTime,
        &txtTotPenaltyTime, &udTotPenaltyTime, &Label10, &lblPassWord, &txtPassword, &lblSuper, &txtSuper,
        &lblSerial, &lblSerial_Num, &txtSerial, &lblModel, &lblModel_Num, &lblFreqRange, &lblfrequency_range,
        &Label18, &lblCodeplug, &lblFirmware, &lblVersion,
    };
    for (Control* control : withHelp)
        control->MouseMove = [this, control](int, int, double, double) { ShowStatusHelp(*control); };
    Control* const withoutHelp[] = {&cmbButton_S1, &cmbButton_L1, &cmbButton_S2, &cmbButton_L2, &Label6, &Label7,
                                    &Label11,      &Label12,      &Label13,      &Label16,      &Label30, &chkPOP};
    for (Control* control : withoutHelp)
        control->MouseMove = [](int, int, double, double) {};
    if (!txtChannelInput.MouseMove)
        txtChannelInput.MouseMove = [](int, int, double, double) {};
}
