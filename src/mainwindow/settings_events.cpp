// The settings tab's controls connected to their handlers.
#include "mainwindow/frm_main.h"

// Each assignment replaces whatever the slot held before, so calling this again rewires the same
// handlers rather than stacking a second set; only txtChannelInput's MouseMove, at the end, is
// left alone when already set.
void frmMain::WireSettingsEvents()
{
    using KeyHandler = void (frmMain::*)(int&, int);
    using MouseHandler = void (frmMain::*)(int, int, double, double);
    // The six option boxes: each has its own Click; KeyDown, MouseDown and MouseMove are the same
    // for all, told which box they serve.
    const struct {
        // Held by reference, so the loop wires the form's own control and not a copy of it.
        CheckBox& box;
        // The box's own Click handler, later called on `this` inside its lambda.
        void (frmMain::*click)();
    } options[] = {
        {chkQuickKey, &frmMain::chkQuickKey_Click},         {chkPrioScanEnable, &frmMain::chkPrioScanEnable_Click},
        {chkTotEnable, &frmMain::chkTotEnable_Click},       {chkScanEnable, &frmMain::chkScanEnable_Click},
        {chkPowerSaveEnable, &frmMain::chkPowerSaveEnable_Click}, {chkTalkbakScan, &frmMain::chkTalkbakScan_Click},
    };
    // The lambdas copy `click` and the pointer `option` because `box` refers into the local
    // `options` array, which is gone once this function returns; capturing it by reference would
    // leave every handler dangling.
    for (const auto& [box, click] : options) {
        CheckBox* const option = &box;
        option->Click = [this, click] { (this->*click)(); };
        // KeyDown passes the box itself, so the shared OptionBox_KeyDown can tell which of the six
        // boxes it serves; MouseDown needs no box and forwards only the event's values.
        option->KeyDown = [this, option](int& KeyCode, int Shift) { OptionBox_KeyDown(*option, KeyCode, Shift); };
        option->MouseDown = [this](int Button, int Shift, double X, double Y) { OptionBox_MouseDown(Button, Shift, X, Y); };
        // The coordinates are ignored: whatever point is hovered, the box shows its own help text.
        option->MouseMove = [this, option](int, int, double, double) { ShowStatusHelp(*option); };
    }

    // Each button list forwards Click to its own handler; the same four lists appear in
    // `withoutHelp` below, so hovering over them shows no help text.
    cmbButton_S1.Click = [this] { cmbButton_S1_Click(); };
    cmbButton_L1.Click = [this] { cmbButton_L1_Click(); };
    cmbButton_S2.Click = [this] { cmbButton_S2_Click(); };
    cmbButton_L2.Click = [this] { cmbButton_L2_Click(); };

    // Add, Remove and the two lists each forward to a handler of their own; their MouseMove
    // handlers end in ShowStatusHelp for that control.
    CmdAdd.Click = [this] { CmdAdd_Click(); };
    CmdRemove.Click = [this] { CmdRemove_Click(); };
    LstChannel.KeyDown = [this](int& KeyCode, int Shift) { LstChannel_KeyDown(KeyCode, Shift); };
    LstScan.KeyDown = [this](int& KeyCode, int Shift) { LstScan_KeyDown(KeyCode, Shift); };
    LstChannel.MouseDown = [this](int Button, int Shift, double X, double Y) { LstChannel_MouseDown(Button, Shift, X, Y); };
    LstScan.MouseDown = [this](int Button, int Shift, double X, double Y) { LstScan_MouseDown(Button, Shift, X, Y); };
    CmdAdd.MouseMove = [this](int Button, int Shift, double X, double Y) { CmdAdd_MouseMove(Button, Shift, X, Y); };
    CmdRemove.MouseMove = [this](int Button, int Shift, double X, double Y) { CmdRemove_MouseMove(Button, Shift, X, Y); };
    LstChannel.MouseMove = [this](int Button, int Shift, double X, double Y) {
        LstChannel_MouseMove(Button, Shift, X, Y);
    };
    LstScan.MouseMove = [this](int Button, int Shift, double X, double Y) { LstScan_MouseMove(Button, Shift, X, Y); };

    // All five timer fields share one wiring: the text box gets Change and KeyDown, and its
    // up-down gets Change and MouseDown, each member pointer bound to `this`. The up-down's
    // MouseMove is set separately, in `withHelp`.
    const auto timer = [this](TextBox& box, void (frmMain::*change)(), KeyHandler keyDown, UpDown& upDown,
                              void (frmMain::*upDownChange)(), MouseHandler upDownMouseDown) {
        box.Change = [this, change] { (this->*change)(); };
        box.KeyDown = [this, keyDown](int& KeyCode, int Shift) { (this->*keyDown)(KeyCode, Shift); };
        upDown.Change = [this, upDownChange] { (this->*upDownChange)(); };
        upDown.MouseDown = [this, upDownMouseDown](int Button, int Shift, double X, double Y) {
            (this->*upDownMouseDown)(Button, Shift, X, Y);
        };
    };
    // For example, txtTotTime.Change now calls txtTotTime_Change, which passes TimerField::TotTime
    // on to the shared TimerText_Change.
    timer(txtTotTime, &frmMain::txtTotTime_Change, &frmMain::txtTotTime_KeyDown, udTotTime, &frmMain::udTotTime_Change,
          &frmMain::udTotTime_MouseDown);
    timer(txtTotPenaltyTime, &frmMain::txtTotPenaltyTime_Change, &frmMain::txtTotPenaltyTime_KeyDown, udTotPenaltyTime,
          &frmMain::udTotPenaltyTime_Change, &frmMain::udTotPenaltyTime_MouseDown);
    timer(txtScanSpeedTime, &frmMain::txtScanSpeedTime_Change, &frmMain::txtScanSpeedTime_KeyDown, udScanSpeedTime,
          &frmMain::udScanSpeedTime_Change, &frmMain::udScanSpeedTime_MouseDown);
    timer(txtScanDelayTime, &frmMain::txtScanDelayTime_Change, &frmMain::txtScanDelayTime_KeyDown, udScanDelayTime,
          &frmMain::udScanDelayTime_Change, &frmMain::udScanDelayTime_MouseDown);
    timer(txtLookBackTime, &frmMain::txtLookBackTime_Change, &frmMain::txtLookBackTime_KeyDown, udLookBackTime,
          &frmMain::udLookBackTime_Change, &frmMain::udLookBackTime_MouseDown);
    // The priority channel field is wired by hand and not through `timer`: its up-down gets only
    // MouseDown here, not Change.
    udPrioScanChNo.MouseDown = [this](int Button, int Shift, double X, double Y) {
        udPrioScanChNo_MouseDown(Button, Shift, X, Y);
    };
    txtPrioScanChNo.Change = [this] { txtPrioScanChNo_Change(); };
    txtPrioScanChNo.KeyDown = [this](int& KeyCode, int Shift) { txtPrioScanChNo_KeyDown(KeyCode, Shift); };

    // Every other control with a help text shows it (the tone boxes and the identity fields are
    // wired to their own handlers with the grid and the identity fields); the controls without
    // one keep the move to themselves, so that their container's text does not show through.
    Control* const withHelp[] = {
        &Frame1, &Frame2, &Frame3, &fraScan, &fraTot, &Label1, &Label21, &Label2, &Label3, &Label4, &Label5,
        &lblTPL1, &lblTPL2, &lblTPL3, &lblScanSpeedTime, &txtScanSpeedTime, &udScanSpeedTime, &lblScanDelayTime,
        &txtScanDelayTime, &udScanDelayTime, &lblLookBackTime, &txtLookBackTime, &udLookBackTime, &lblPrioScanChNo,
        &txtPrioScanChNo, &udPrioScanChNo, &lblTotTime, &txtTotTime, &udTotTime, &lblTotPenaltyTime,
        &txtTotPenaltyTime, &udTotPenaltyTime, &Label10, &lblPassWord, &lblSuper, &lblSerial, &lblSerial_Num,
        &lblModel, &lblModel_Num, &lblFreqRange, &lblfrequency_range, &Label18, &lblCodeplug, &lblFirmware,
        &lblVersion,
    };
    // Each lambda captures its own control pointer, so the text shown belongs to the control under
    // the mouse. For txtPrioScanChNo and udPrioScanChNo, the text is rebuilt from the image's
    // channel count at the moment of the move.
    for (Control* control : withHelp)
        control->MouseMove = [this, control](int, int, double, double) { ShowStatusHelp(*control); };
    Control* const withoutHelp[] = {&cmbButton_S1, &cmbButton_L1, &cmbButton_S2, &cmbButton_L2, &Label6, &Label7,
                                    &Label11,      &Label12,      &Label13,      &Label16,      &Label30, &chkPOP};
    for (Control* control : withoutHelp)
        control->MouseMove = [](int, int, double, double) {};
    // Set only when no handler is there yet, so one assigned before this call survives.
    if (!txtChannelInput.MouseMove)
        txtChannelInput.MouseMove = [](int, int, double, double) {};
}
