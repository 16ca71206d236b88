#pragma once
// The codeplug editor: the one child window of the frame. Tab 0 holds the radio-wide settings,
// tab 1 the channel grid; the identity fields and the status bar sit beside and below the tabs.
// Controls are declared here and laid out in frm_main_controls.cpp; the handlers live in the
// files of the folders that own them.
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/tab_control.h"
#include "platform/updown.h"

#include <array>
#include <memory>

class frmMain : public SingleForm<frmMain> {
    friend class SingleForm<frmMain>;

public:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_Activate() override;
    void Form_KeyUp(int& KeyCode, int Shift);
    void sstMain_Click(int PreviousTab);
    void sstMain_KeyDown(int& KeyCode, int Shift);
    void sstMain_MouseMove(int Button, int Shift, double X, double Y);
    // The radio settings of tab 0 (mainwindow/option_switches.cpp, programmable_buttons.cpp,
    // scan_list.cpp, timer_fields.cpp, priority_channel.cpp, status_help.cpp).
    void chkQuickKey_Click();
    void chkPrioScanEnable_Click();
    void chkTotEnable_Click();
    void chkScanEnable_Click();
    void chkPowerSaveEnable_Click();
    void chkTalkbakScan_Click();
    // KeyDown and MouseDown of the six option boxes, one pair for all (WireSettingsEvents wires
    // each box from a table): Enter toggles the box, a press marks the data changed; a move over a
    // box shows its help text.
    void OptionBox_KeyDown(CheckBox& box, int& KeyCode, int Shift);
    void OptionBox_MouseDown(int Button, int Shift, double X, double Y);
    void cmbButton_S1_Click();
    void cmbButton_L1_Click();
    void cmbButton_S2_Click();
    void cmbButton_L2_Click();
    void CmdAdd_Click();
    void CmdRemove_Click();
    void LstChannel_KeyDown(int& KeyCode, int Shift);
    void LstScan_KeyDown(int& KeyCode, int Shift);
    void LstChannel_MouseDown(int Button, int Shift, double X, double Y);
    void LstScan_MouseDown(int Button, int Shift, double X, double Y);
    void CmdAdd_MouseMove(int Button, int Shift, double X, double Y);
    void CmdRemove_MouseMove(int Button, int Shift, double X, double Y);
    void LstChannel_MouseMove(int Button, int Shift, double X, double Y);
    void LstScan_MouseMove(int Button, int Shift, double X, double Y);
    // The five timer fields: each field's handlers pass to the shared ones below with the field.
    void txtTotTime_Change();
    void txtTotTime_KeyDown(int& KeyCode, int Shift);
    void udTotTime_Change();
    void udTotTime_MouseDown(int Button, int Shift, double X, double Y);
    void txtTotPenaltyTime_Change();
    void txtTotPenaltyTime_KeyDown(int& KeyCode, int Shift);
    void udTotPenaltyTime_Change();
    void udTotPenaltyTime_MouseDown(int Button, int Shift, double X, double Y);
    void txtScanSpeedTime_Change();
    void txtScanSpeedTime_KeyDown(int& KeyCode, int Shift);
    void udScanSpeedTime_Change();
    void udScanSpeedTime_MouseDown(int Button, int Shift, double X, double Y);
    void txtScanDelayTime_Change();
    void txtScanDelayTime_KeyDown(int& KeyCode, int Shift);
    void udScanDelayTime_Change();
    void udScanDelayTime_MouseDown(int Button, int Shift, double X, double Y);
    void txtLookBackTime_Change();
    void txtLookBackTime_KeyDown(int& KeyCode, int Shift);
    void udLookBackTime_Change();
    void udLookBackTime_MouseDown(int Button, int Shift, double X, double Y);
    // The field says which byte, step and range.
    void TimerText_Change(int Field);
    void TimerText_KeyDown(int Field, int& KeyCode, int Shift);
    void TimerUpDown_Change(int Field);
    // A press on the arrows of any timer or priority channel up-down.
    void SettingUpDown_MouseDown(UpDown& upDown);
    void txtPrioScanChNo_Change();
    void txtPrioScanChNo_KeyDown(int& KeyCode, int Shift);
    void udPrioScanChNo_MouseDown(int Button, int Shift, double X, double Y);
    // MouseMove of every control with a help text: writes it into the status bar's first panel.
    void ShowStatusHelp(const Control& control);
    // The priority channel is among the channels outside the scan list (priority scan ticked).
    bool PrioChannelOutsideScanList() const;
    // The short-press code of the entry chosen in a short-press list (0 when none).
    int ShortPressCode(const ComboBox& list) const;
    // The codes behind the entries of the two long-press lists, in list order.
    QList<int> LongPressListCodes[2];
    // Any of the six user-tone boxes is empty: the numeric settings then refuse every change.
    bool UserToneBoxEmpty() const;
    TextBox& TimerBox(int Field);
    UpDown& TimerUpDown(int Field);
    void WireSettingsEvents();
    // The channel grid and its floating editor (channels/frm_main_grid.cpp).
    void fgChannel_KeyPress(int& KeyAscii);
    void fgChannel_KeyDown(int& KeyCode, int Shift);
    void fgChannel_DblClick();
    void fgChannel_MouseDown(int Button, int Shift, double X, double Y);
    void fgChannel_MouseMove(int Button, int Shift, double X, double Y);
    void fgChannel_LeaveCell();
    void fgChannel_GotFocus();
    void txtChannelInput_KeyDown(int& KeyCode, int Shift);
    void txtChannelInput_KeyPress(int& KeyAscii);
    void txtChannelInput_LostFocus();
    // The last mouse press on the grid fell on the channel-number column or the header row.
    bool PressOnFixedCell = false;
    // The cell the floating editor was opened on: the editor's text goes there and nowhere else.
    int EditedRow = 1;
    int EditedCol = 1;
    // The user-defined tone boxes (channels/user_tone_fields.cpp); Index 0 to 2 is TPL1 to TPL3.
    void txtTPL_RxFrequency_KeyPress(int Index, int& KeyAscii);
    void txtTPL_RxFrequency_Change(int Index);
    void txtTPL_RxFrequency_KeyDown(int Index, int& KeyCode, int Shift);
    void txtTPL_RxFrequency_LostFocus(int Index);
    void txtTPL_RxFrequency_GotFocus(int Index);
    void txtTPL_RxFrequency_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void txtTPL_TxFrequency_KeyPress(int Index, int& KeyAscii);
    void txtTPL_TxFrequency_Change(int Index);
    void txtTPL_TxFrequency_KeyDown(int Index, int& KeyCode, int Shift);
    void txtTPL_TxFrequency_LostFocus(int Index);
    void txtTPL_TxFrequency_GotFocus(int Index);
    void txtTPL_TxFrequency_MouseMove(int Index, int Button, int Shift, double X, double Y);
    // Connects the six tone boxes to their handlers (run with the grid's wiring).
    void WireToneEvents();

    // The user-defined tones TPL1 to TPL3 (indexes 0 to 2); any other index is error 9.
    TextBox& txtTPL_RxFrequency(int Index) const;
    TextBox& txtTPL_TxFrequency(int Index) const;

    // ---- On the form, outside the tabs ----
    TabControl sstMain{Body(), {QStringLiteral("&Radio Configuration"), QStringLiteral("Conventional Personality")},
                       QStringLiteral("sstMain")};
    // Panel 1 is the help line, panel 2 the date, panel 3 the Num Lock state.
    StatusBar sbStatusBar{Body(), 3, QStringLiteral("sbStatusBar")};
    // Counts down the link's time-out and blinks the transfer lamp; runs for the life of the form.
    Timer tmrTimer1{this};
    void tmrTimer1_Timer();
    // Makes tmrTimer1 the link's clock and connects its handler.
    void WireTimer();

    // Identity of the loaded codeplug.
    Label lblModel_Num{Body(), QStringLiteral("lblModel_Num"), QStringLiteral("Model Number")};
    Label lblModel{Body(), QStringLiteral("lblModel")};
    Label lblFreqRange{Body(), QStringLiteral("lblFreqRange"), QStringLiteral("Frequency Range [MHz]")};
    Label lblfrequency_range{Body(), QStringLiteral("lblfrequency_range")};
    Label lblSerial{Body(), QStringLiteral("lblSerial"), QStringLiteral("Serial Number")};
    Label lblSerial_Num{Body(), QStringLiteral("lblSerial_Num")};
    TextBox txtSerial{Body(), QStringLiteral("txtSerial")};
    Label Label18{Body(), QStringLiteral("Label18"), QStringLiteral("Codeplug Version")};
    Label lblCodeplug{Body(), QStringLiteral("lblCodeplug")};
    Label lblFirmware{Body(), QStringLiteral("lblFirmware"), QStringLiteral("Firmware Version")};
    Label lblVersion{Body(), QStringLiteral("lblVersion")};
    Label lblPassWord{Body(), QStringLiteral("lblPassWord"), QStringLiteral("Password")};
    Label Label10{Body(), QStringLiteral("Label10")};
    TextBox txtPassword{Body(), QStringLiteral("txtPassword")};
    // The regional kit number: always hidden, with its label.
    Label lblSuper{Body(), QStringLiteral("lblSuper"), QStringLiteral("Regional Super Verodo")};
    TextBox txtSuper{Body(), QStringLiteral("txtSuper")};
    // The identity fields' handlers (codeplug/frm_main_identity.cpp, codeplug/regional_template.cpp).
    void txtSerial_KeyDown(int& KeyCode, int Shift);
    void txtSerial_LostFocus();
    void txtSerial_MouseMove(int Button, int Shift, double X, double Y);
    void txtPassword_KeyPress(int& KeyAscii);
    void txtPassword_Change();
    void txtPassword_MouseMove(int Button, int Shift, double X, double Y);
    void txtSuper_KeyDown(int& KeyCode, int Shift);
    void txtSuper_LostFocus();
    void txtSuper_MouseMove(int Button, int Shift, double X, double Y);
    // Set when an unlock found a stored password the field cannot hold (a character outside
    // 0-9, A-Z, a-z): the field stays empty and the image keeps that password until the user
    // types in the field or another codeplug is loaded.
    bool storedPasswordKept = false;

private:
    // Connects the handlers above to their fields as soon as the fields exist.
    struct IdentityEvents {
        explicit IdentityEvents(frmMain& form);
    } identityEvents_{*this};

public:

    // ---- Tab 0: radio configuration ----
    Frame fraScan{sstMain.Page(0), QStringLiteral("fraScan"), QStringLiteral("Scan Type")};
    CheckBox chkScanEnable{fraScan.Body(), QStringLiteral("chkScanEnable"), QStringLiteral("Normal Scan Enable")};
    Label lblScanSpeedTime{fraScan.Body(), QStringLiteral("lblScanSpeedTime"), QStringLiteral(" Scan Speed (msec)")};
    TextBox txtScanSpeedTime{fraScan.Body(), QStringLiteral("txtScanSpeedTime")};
    UpDown udScanSpeedTime{fraScan.Body(), QStringLiteral("udScanSpeedTime")};
    Label lblScanDelayTime{fraScan.Body(), QStringLiteral("lblScanDelayTime"), QStringLiteral(" Scan Hang Time (msec)")};
    TextBox txtScanDelayTime{fraScan.Body(), QStringLiteral("txtScanDelayTime")};
    UpDown udScanDelayTime{fraScan.Body(), QStringLiteral("udScanDelayTime")};
    CheckBox chkPrioScanEnable{fraScan.Body(), QStringLiteral("chkPrioScanEnable"), QStringLiteral("Priority Scan Enable")};
    Label lblPrioScanChNo{fraScan.Body(), QStringLiteral("lblPrioScanChNo"), QStringLiteral(" Prio. Scan Ch. No.")};
    TextBox txtPrioScanChNo{fraScan.Body(), QStringLiteral("txtPrioScanChNo")};
    UpDown udPrioScanChNo{fraScan.Body(), QStringLiteral("udPrioScanChNo")};
    Label lblLookBackTime{fraScan.Body(), QStringLiteral("lblLookBackTime"), QStringLiteral(" Scan Interval Time (msec)")};
    TextBox txtLookBackTime{fraScan.Body(), QStringLiteral("txtLookBackTime")};
    UpDown udLookBackTime{fraScan.Body(), QStringLiteral("udLookBackTime")};

    Frame fraTot{sstMain.Page(0), QStringLiteral("fraTot"), QStringLiteral("Time Out Timer (TOT)")};
    CheckBox chkTotEnable{fraTot.Body(), QStringLiteral("chkTotEnable"), QStringLiteral("TOT Enable")};
    Label lblTotTime{fraTot.Body(), QStringLiteral("lblTotTime"), QStringLiteral(" Tx Time Out Time (sec)")};
    TextBox txtTotTime{fraTot.Body(), QStringLiteral("txtTotTime")};
    UpDown udTotTime{fraTot.Body(), QStringLiteral("udTotTime")};
    Label lblTotPenaltyTime{fraTot.Body(), QStringLiteral("lblTotPenaltyTime"), QStringLiteral(" TOT Warning Time (sec)")};
    TextBox txtTotPenaltyTime{fraTot.Body(), QStringLiteral("txtTotPenaltyTime")};
    UpDown udTotPenaltyTime{fraTot.Body(), QStringLiteral("udTotPenaltyTime")};

    Frame Frame1{sstMain.Page(0), QStringLiteral("Frame1"), QStringLiteral("Scan List")};
    Label Label1{Frame1.Body(), QStringLiteral("Label1"), QStringLiteral("Channel")};
    Label Label21{Frame1.Body(), QStringLiteral("Label21"), QStringLiteral("Scan List")};
    ListBox LstChannel{Frame1.Body(), QStringLiteral("LstChannel")};
    CommandButton CmdAdd{Frame1.Body(), QStringLiteral("CmdAdd"), QStringLiteral("Add >>")};
    CommandButton CmdRemove{Frame1.Body(), QStringLiteral("CmdRemove"), QStringLiteral("<< Remove")};
    ListBox LstScan{Frame1.Body(), QStringLiteral("LstScan")};

    CheckBox chkQuickKey{sstMain.Page(0), QStringLiteral("chkQuickKey"), QStringLiteral("Quick Key Override Enable")};
    CheckBox chkPowerSaveEnable{sstMain.Page(0), QStringLiteral("chkPowerSaveEnable"),
                                QStringLiteral("Battery Save Mode Enable")};
    CheckBox chkTalkbakScan{sstMain.Page(0), QStringLiteral("chkTalkbakScan"), QStringLiteral("Talkback Scan Enable")};

    Frame Frame2{sstMain.Page(0), QStringLiteral("Frame2"), QStringLiteral("  User Defined TPL ")};
    Label Label6{Frame2.Body(), QStringLiteral("Label6"), QStringLiteral(" RX")};
    Label Label7{Frame2.Body(), QStringLiteral("Label7"), QStringLiteral(" TX")};
    Label lblTPL1{Frame2.Body(), QStringLiteral("lblTPL1"), QStringLiteral(" TPL1 (Hz)")};
    Label lblTPL2{Frame2.Body(), QStringLiteral("lblTPL2"), QStringLiteral(" TPL2 (Hz)")};
    Label lblTPL3{Frame2.Body(), QStringLiteral("lblTPL3"), QStringLiteral(" TPL3 (Hz)")};

private:
    using ToneBoxes = std::array<std::unique_ptr<TextBox>, 3>;
    static ToneBoxes MakeToneBoxes(QWidget* parent, const QString& name);
    ToneBoxes txtTPL_RxFrequency_ = MakeToneBoxes(Frame2.Body(), QStringLiteral("txtTPL_RxFrequency"));
    ToneBoxes txtTPL_TxFrequency_ = MakeToneBoxes(Frame2.Body(), QStringLiteral("txtTPL_TxFrequency"));

public:

    Frame Frame3{sstMain.Page(0), QStringLiteral("Frame3"), QStringLiteral("Programmable Button")};
    Label Label2{Frame3.Body(), QStringLiteral("Label2"), QStringLiteral("Programmable Button 1 Short Press")};
    ComboBox cmbButton_S1{Frame3.Body(), QStringLiteral("cmbButton_S1")};
    Label Label3{Frame3.Body(), QStringLiteral("Label3"), QStringLiteral("Programmable Button 1 Long Press")};
    ComboBox cmbButton_L1{Frame3.Body(), QStringLiteral("cmbButton_L1")};
    Label Label4{Frame3.Body(), QStringLiteral("Label4"), QStringLiteral("Programmable Button 2 Short Press")};
    ComboBox cmbButton_S2{Frame3.Body(), QStringLiteral("cmbButton_S2")};
    Label Label5{Frame3.Body(), QStringLiteral("Label5"), QStringLiteral("Programmable Button 2 Long Press")};
    ComboBox cmbButton_L2{Frame3.Body(), QStringLiteral("cmbButton_L2")};

    // Kept on the form without text and never shown.
    Label Label11{sstMain.Page(0), QStringLiteral("Label11")};
    Label Label12{sstMain.Page(0), QStringLiteral("Label12")};
    Label Label13{sstMain.Page(0), QStringLiteral("Label13")};
    Label Label16{sstMain.Page(0), QStringLiteral("Label16")};
    Label Label30{sstMain.Page(0), QStringLiteral("Label30")};
    CheckBox chkPOP{sstMain.Page(0), QStringLiteral("chkPOP")};

    // ---- Tab 1: conventional personality ----
    FlexGrid fgChannel{sstMain.Page(1), QStringLiteral("fgChannel")};
    // The floating cell editor: same container as the grid, so grid and cell offsets add up.
    TextBox txtChannelInput{sstMain.Page(1), QStringLiteral("txtChannelInput")};

private:
    frmMain();
    explicit frmMain(QWidget* body);
    void LayOutIdentity();
    void LayOutScanAndTot();
    void LayOutScanListAndOptions();
    void LayOutToneAndButtons();
    void LayOutGrid();
    void WireGridEvents();
    void ShowDate();
};
