// The priority scan channel, byte 14: a locked text box stepped by its up-down or the Up and Down
// keys. While priority scan is on, a channel outside the scan list is reported (and kept).
#include "mainwindow/priority_channel.h"

#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/caret_to_end.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/settings_codec.h"
#include "mainwindow/settings_decoders.h"
#include "mainwindow/settings_writes.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text_rules.h"

namespace {
const QString PrioChannelNotScanned = QStringLiteral("                       Error!  \r\n\r\n"
                                                     "Prio. Scan Ch. No. not in active scan list   ");

// The first empty user-tone box, receive boxes first.
TextBox* FirstEmptyToneBox(frmMain& f)
{
    for (int i = 0; i < 3; ++i)
        if (f.txtTPL_RxFrequency(i).Text().isEmpty())
            return &f.txtTPL_RxFrequency(i);
    for (int i = 0; i < 3; ++i)
        if (f.txtTPL_TxFrequency(i).Text().isEmpty())
            return &f.txtTPL_TxFrequency(i);
    return nullptr;
}

void StorePrioChannel(frmMain& f, bool guarded)
{
    TextBox& box = f.txtPrioScanChNo;
    CaretToEnd(box);
    const int n = int(Val(box.Text()));
    if (f.chkPrioScanEnable.Value() == 1 && !gLoadingCodeplug && f.PrioChannelOutsideScanList()) {
        MsgBox(PrioChannelNotScanned, vbOKOnly, AppTitle);
        CaretToEnd(box);
        ResumeNext([&] { f.udPrioScanChNo.SetValue(n); });
        if (guarded)
            if (TextBox* tone = FirstEmptyToneBox(f))
                tone->SetFocus();
    }
    if (n > gCodeplug[ChannelCount])
        box.SetText(QString::number(gChannelCount));
    ApplyImageWrites(gCodeplug, PriorityChannelWrites(box.Text()));
}
} // namespace

bool frmMain::PrioChannelOutsideScanList() const
{
    return chkPrioScanEnable.Value() == 1 && PriorityChannelOutside(Val(txtPrioScanChNo.Text()), LstChannel.Items());
}

void frmMain::txtPrioScanChNo_Change()
{
    if (!UserToneBoxEmpty()) {
        StorePrioChannel(*this, false);
        return;
    }
    const double n = Val(txtPrioScanChNo.Text());
    const int stored = gCodeplug[PrioScanChannel];
    if (n < stored)
        txtPrioScanChNo.SetText(QString::number(int(n) + 1));
    else if (n > stored)
        txtPrioScanChNo.SetText(QString::number(int(n) - 1));
    else
        StorePrioChannel(*this, true);
}

void frmMain::txtPrioScanChNo_KeyDown(int& KeyCode, int)
{
    if (KeyCode != vbKeyUp && KeyCode != vbKeyDown)
        return;
    const int before = gCodeplug[PrioScanChannel];
    const double n = Val(txtPrioScanChNo.Text());
    if (KeyCode == vbKeyUp) {
        txtPrioScanChNo.SetText(n >= 16 ? QStringLiteral("16") : QString::number(int(n) + 1));
        CaretToEnd(txtPrioScanChNo);
    } else {
        txtPrioScanChNo.SetText(n <= 1 ? QStringLiteral("1") : QString::number(int(n) - 1));
    }
    if (gCodeplug[PrioScanChannel] != before)
        gDataChanged = true;
    // The arrows go on from where the keys left the field.
    ResumeNext([&] { udPrioScanChNo.SetValue(int(Val(txtPrioScanChNo.Text()))); });
}

// The arrows are pressed like the timers' arrows.
void frmMain::udPrioScanChNo_MouseDown(int, int, double, double) { SettingUpDown_MouseDown(udPrioScanChNo); }

void ShowPrioScanCh()
{
    UpDown& upDown = frmMain::Get().udPrioScanChNo;
    const int channel = gCodeplug[PrioScanChannel];
    // A channel number the field cannot show (0, or above the channel count) becomes channel 1,
    // as a smaller channel count does, rather than leaving the load half done.
    ApplyImageWrites(gCodeplug, PriorityChannelFallbackWrites(channel, upDown.Min(), upDown.Max()));
    upDown.SetValue(gCodeplug[PrioScanChannel]);
}

bool RefusePrioChannelOutsideScanList()
{
    frmMain& f = frmMain::Get();
    if (!f.PrioChannelOutsideScanList())
        return false;
    MsgBox(PrioChannelNotScanned, vbOKOnly, AppTitle);
    ResumeNext([&] { f.sstMain.SetTab(0); });
    ResumeNext(UnloadProgramForm);
    return true;
}
