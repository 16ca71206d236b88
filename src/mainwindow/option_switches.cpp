// The option switches of byte 5: each box writes its own bits at every change and enables the
// fields that only apply while its feature is on; ShowOptions puts the byte into the boxes after
// a load. Normal scan and priority scan exclude each other.
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_codec.h"
#include "mainwindow/settings_decoders.h"
#include "mainwindow/settings_writes.h"
#include "platform/msgbox.h"
#include "platform/text_rules.h"

#include <initializer_list>

#include <functional>
#include <utility>

namespace {
void EnableAll(std::initializer_list<Control*> controls, bool enabled)
{
    for (Control* control : controls)
        control->SetEnabled(enabled);
}

void StoreOption(OptionSwitch option, const CheckBox& box)
{
    ApplyImageWrites(gCodeplug, OptionSwitchWrites(gCodeplug, option, box.Value() == 1));
}

const QString PrioChannelEmptyMessage = QStringLiteral("                         Error!  \r\n\r\n"
                                                       "Prio. Scan Ch. No. not in active scan list   ");
} // namespace

void frmMain::chkQuickKey_Click() { StoreOption(OptionSwitch::QuickKey, chkQuickKey); }
void frmMain::chkTalkbakScan_Click() { StoreOption(OptionSwitch::TalkbackScan, chkTalkbakScan); }
void frmMain::chkPowerSaveEnable_Click() { StoreOption(OptionSwitch::PowerSave, chkPowerSaveEnable); }

void frmMain::chkTotEnable_Click()
{
    EnableAll({&lblTotTime, &txtTotTime, &udTotTime, &lblTotPenaltyTime, &txtTotPenaltyTime, &udTotPenaltyTime},
               chkTotEnable.Value() == 1);
    StoreOption(OptionSwitch::TotEnable, chkTotEnable);
}

void frmMain::chkScanEnable_Click()
{
    const bool ticked = chkScanEnable.Value() == 1;
    EnableAll({&lblScanSpeedTime, &lblScanDelayTime, &txtScanSpeedTime, &txtScanDelayTime, &udScanSpeedTime,
                &udScanDelayTime},
               ticked);
    if (ticked)
        EnableAll({&chkPrioScanEnable, &udPrioScanChNo, &udLookBackTime}, false);
    else
        chkPrioScanEnable.SetEnabled(true);
    StoreOption(OptionSwitch::ScanEnable, chkScanEnable);
}

void frmMain::chkPrioScanEnable_Click()
{
    if (chkPrioScanEnable.Value() != 1) {
        EnableAll({&lblPrioScanChNo, &lblLookBackTime, &txtPrioScanChNo, &txtLookBackTime, &udPrioScanChNo,
                    &udLookBackTime, &lblScanSpeedTime, &lblScanDelayTime, &txtScanSpeedTime, &txtScanDelayTime,
                    &udScanSpeedTime, &udScanDelayTime},
                   false);
        chkScanEnable.SetEnabled(true);
        StoreOption(OptionSwitch::PrioScan, chkPrioScanEnable);
        return;
    }
    EnableAll({&lblPrioScanChNo, &lblLookBackTime, &txtPrioScanChNo, &txtLookBackTime, &udPrioScanChNo,
                &udLookBackTime},
               true);
    // Normal scan goes off first: its own click disables the scan speed and hang time, which
    // priority scan uses too and enables right after.
    chkScanEnable.SetValue(0);
    chkScanEnable.SetEnabled(false);
    EnableAll({&lblScanSpeedTime, &lblScanDelayTime, &txtScanSpeedTime, &txtScanDelayTime, &udScanSpeedTime,
                &udScanDelayTime},
               true);
    StoreOption(OptionSwitch::PrioScan, chkPrioScanEnable);

    if (!gLoadingCodeplug && PrioChannelOutsideScanList()) {
        // A channel without both frequencies can never join the scan list: say so and stop.
        const int channel = int(Val(txtPrioScanChNo.Text()));
        if (fgChannel.TextMatrix(channel, 1).isEmpty() || fgChannel.TextMatrix(channel, 5).isEmpty()) {
            MsgBox(PrioChannelEmptyMessage, vbOKOnly, AppTitle);
            return;
        }
    }
    txtPrioScanChNo_Change();
}

void frmMain::OptionBox_KeyDown(CheckBox& box, int& KeyCode, int)
{
    // The space bar toggles the box by itself; that too is an edit the exit must ask about.
    if (KeyCode == vbKeySpace)
        gDataChanged = true;
    if (KeyCode != vbKeyReturn)
        return;
    gDataChanged = true;
    box.SetValue(box.Value() == 1 ? 0 : 1);
}

void frmMain::OptionBox_MouseDown(int, int, double, double) { gDataChanged = true; }

void ResetOptionSwitches()
{
    frmMain& f = frmMain::Get();
    for (CheckBox* box : {&f.chkTalkbakScan, &f.chkPowerSaveEnable, &f.chkTotEnable, &f.chkPrioScanEnable,
                          &f.chkScanEnable, &f.chkQuickKey}) {
        const std::function<void()> click = std::exchange(box->Click, nullptr);
        box->SetValue(0);
        box->Click = click;
    }
    // Their fields as the locked editor of a fresh program has them: unlocking and the decoding
    // enable what the new codeplug's boxes need.
    EnableAll({&f.lblTotTime, &f.txtTotTime, &f.udTotTime, &f.lblTotPenaltyTime, &f.txtTotPenaltyTime,
               &f.udTotPenaltyTime, &f.lblPrioScanChNo, &f.txtPrioScanChNo, &f.udPrioScanChNo, &f.lblLookBackTime,
               &f.txtLookBackTime, &f.udLookBackTime, &f.lblScanSpeedTime, &f.txtScanSpeedTime, &f.udScanSpeedTime,
               &f.lblScanDelayTime, &f.txtScanDelayTime, &f.udScanDelayTime},
              false);
}

void ShowOptions()
{
    frmMain& f = frmMain::Get();
    // The boxes exclude each other, so the image keeps only the scan bit the boxes show.
    ApplyImageWrites(gCodeplug, OneScanModeWrites(gCodeplug));
    const int flags = gCodeplug[OptionFlags];
    f.chkTalkbakScan.SetValue(OptionTicked(flags, OptionSwitch::TalkbackScan) ? 1 : 0);
    f.chkPowerSaveEnable.SetValue(OptionTicked(flags, OptionSwitch::PowerSave) ? 1 : 0);

    const bool tot = OptionTicked(flags, OptionSwitch::TotEnable);
    f.chkTotEnable.SetValue(tot ? 1 : 0);
    EnableAll({&f.lblTotTime, &f.txtTotTime, &f.udTotTime, &f.lblTotPenaltyTime, &f.txtTotPenaltyTime,
                &f.udTotPenaltyTime},
               tot);

    const bool prio = OptionTicked(flags, OptionSwitch::PrioScan);
    f.chkPrioScanEnable.SetValue(prio ? 1 : 0);
    if (prio)
        f.chkScanEnable.SetEnabled(false);
    EnableAll({&f.lblPrioScanChNo, &f.txtPrioScanChNo, &f.udPrioScanChNo, &f.lblLookBackTime, &f.txtLookBackTime,
                &f.udLookBackTime},
               prio);

    if (OptionTicked(flags, OptionSwitch::ScanEnable)) {
        f.chkScanEnable.SetValue(1);
        f.chkPrioScanEnable.SetEnabled(false);
        EnableAll({&f.lblScanSpeedTime, &f.txtScanSpeedTime, &f.udScanSpeedTime, &f.lblScanDelayTime,
                    &f.txtScanDelayTime, &f.udScanDelayTime},
                   true);
    } else {
        f.chkScanEnable.SetValue(0);
    }
    f.chkQuickKey.SetValue(OptionTicked(flags, OptionSwitch::QuickKey) ? 1 : 0);
}
