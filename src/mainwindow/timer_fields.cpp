// The five timer fields: a locked text box stepped by its up-down or by the Up and Down keys,
// each value stored at once as its image byte (shown value / step). While a user-tone box is
// empty every change is walked back to the stored value.
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/caret_to_end.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_codec.h"
#include "mainwindow/settings_decoders.h"
#include "mainwindow/settings_writes.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text_rules.h"

namespace {
// The order in which the load fills the fields.
constexpr TimerField LoadOrder[] = {TimerField::ScanSpeedTime, TimerField::ScanDelayTime, TimerField::LookBackTime,
                                    TimerField::TotTime, TimerField::TotPenaltyTime};

QString Decimal(double value) { return FormatNumber(value, QStringLiteral("0")); }

// Sets every up-down from its image byte; the first value it cannot show ends the fill.
void SetUpDownsFromImage()
{
    frmMain& f = frmMain::Get();
    for (TimerField field : LoadOrder) {
        const TimerScale& scale = ScaleOf(field);
        f.TimerUpDown(int(field)).SetValue(CInt(static_cast<long long>(gCodeplug[scale.byte]) * scale.step));
    }
}
} // namespace

bool frmMain::UserToneBoxEmpty() const
{
    for (int i = 0; i < 3; ++i)
        if (txtTPL_RxFrequency(i).Text().isEmpty() || txtTPL_TxFrequency(i).Text().isEmpty())
            return true;
    return false;
}

TextBox& frmMain::TimerBox(int Field)
{
    switch (TimerField(Field)) {
    case TimerField::TotTime: return txtTotTime;
    case TimerField::TotPenaltyTime: return txtTotPenaltyTime;
    case TimerField::ScanSpeedTime: return txtScanSpeedTime;
    case TimerField::ScanDelayTime: return txtScanDelayTime;
    case TimerField::LookBackTime: break;
    }
    return txtLookBackTime;
}

UpDown& frmMain::TimerUpDown(int Field)
{
    switch (TimerField(Field)) {
    case TimerField::TotTime: return udTotTime;
    case TimerField::TotPenaltyTime: return udTotPenaltyTime;
    case TimerField::ScanSpeedTime: return udScanSpeedTime;
    case TimerField::ScanDelayTime: return udScanDelayTime;
    case TimerField::LookBackTime: break;
    }
    return udLookBackTime;
}

void frmMain::TimerText_Change(int Field)
{
    const TimerField field = TimerField(Field);
    const TimerScale& scale = ScaleOf(field);
    TextBox& box = TimerBox(Field);
    const double shown = Val(box.Text());
    if (UserToneBoxEmpty()) {
        const double units = shown / scale.step;
        const int stored = gCodeplug[scale.byte];
        if (units < stored) {
            box.SetText(Decimal(shown + scale.step));
            return;
        }
        if (units > stored) {
            box.SetText(Decimal(shown - scale.step));
            return;
        }
    }
    CaretToEnd(box);
    ApplyImageWrites(gCodeplug, TimerWrites(field, shown));
}

void frmMain::TimerText_KeyDown(int Field, int& KeyCode, int)
{
    if (KeyCode != vbKeyUp && KeyCode != vbKeyDown)
        return;
    TextBox& box = TimerBox(Field);
    const int byte = ScaleOf(TimerField(Field)).byte;
    const int before = gCodeplug[byte];
    box.SetText(Decimal(TimerKeyValue(TimerField(Field), Val(box.Text()), KeyCode == vbKeyUp)));
    CaretToEnd(box);
    // A value changed from the keyboard is an edit like any other: the exit asks to save it.
    if (gCodeplug[byte] != before)
        gDataChanged = true;
    // The arrows go on from where the keys left the field.
    ResumeNext([&] { TimerUpDown(Field).SetValue(int(Val(box.Text()))); });
}

void frmMain::TimerUpDown_Change(int Field)
{
    if (UserToneBoxEmpty())
        return;
    ApplyImageWrites(gCodeplug, TimerWrites(TimerField(Field), TimerUpDown(Field).Value()));
}

void frmMain::SettingUpDown_MouseDown(UpDown& upDown)
{
    upDown.SetFocus();
    gDataChanged = true;
}

void frmMain::txtTotTime_Change() { TimerText_Change(int(TimerField::TotTime)); }
void frmMain::txtTotTime_KeyDown(int& KeyCode, int Shift) { TimerText_KeyDown(int(TimerField::TotTime), KeyCode, Shift); }
void frmMain::udTotTime_Change() { TimerUpDown_Change(int(TimerField::TotTime)); }
void frmMain::udTotTime_MouseDown(int, int, double, double) { SettingUpDown_MouseDown(udTotTime); }

void frmMain::txtTotPenaltyTime_Change() { TimerText_Change(int(TimerField::TotPenaltyTime)); }
void frmMain::txtTotPenaltyTime_KeyDown(int& KeyCode, int Shift)
{
    TimerText_KeyDown(int(TimerField::TotPenaltyTime), KeyCode, Shift);
}
void frmMain::udTotPenaltyTime_Change() { TimerUpDown_Change(int(TimerField::TotPenaltyTime)); }
void frmMain::udTotPenaltyTime_MouseDown(int, int, double, double) { SettingUpDown_MouseDown(udTotPenaltyTime); }

void frmMain::txtScanSpeedTime_Change() { TimerText_Change(int(TimerField::ScanSpeedTime)); }
void frmMain::txtScanSpeedTime_KeyDown(int& KeyCode, int Shift)
{
    TimerText_KeyDown(int(TimerField::ScanSpeedTime), KeyCode, Shift);
}
void frmMain::udScanSpeedTime_Change() { TimerUpDown_Change(int(TimerField::ScanSpeedTime)); }
void frmMain::udScanSpeedTime_MouseDown(int, int, double, double) { SettingUpDown_MouseDown(udScanSpeedTime); }

void frmMain::txtScanDelayTime_Change() { TimerText_Change(int(TimerField::ScanDelayTime)); }
void frmMain::txtScanDelayTime_KeyDown(int& KeyCode, int Shift)
{
    TimerText_KeyDown(int(TimerField::ScanDelayTime), KeyCode, Shift);
}
void frmMain::udScanDelayTime_Change() { TimerUpDown_Change(int(TimerField::ScanDelayTime)); }
void frmMain::udScanDelayTime_MouseDown(int, int, double, double) { SettingUpDown_MouseDown(udScanDelayTime); }

void frmMain::txtLookBackTime_Change() { TimerText_Change(int(TimerField::LookBackTime)); }
void frmMain::txtLookBackTime_KeyDown(int& KeyCode, int Shift)
{
    TimerText_KeyDown(int(TimerField::LookBackTime), KeyCode, Shift);
}
void frmMain::udLookBackTime_Change() { TimerUpDown_Change(int(TimerField::LookBackTime)); }
void frmMain::udLookBackTime_MouseDown(int, int, double, double) { SettingUpDown_MouseDown(udLookBackTime); }

void ShowTimers()
{
    try {
        SetUpDownsFromImage();
    } catch (const std::exception&) {
        MsgBox(QStringLiteral("Time Option value is Invalid"), vbOKOnly, AppTitle);
        SetDefaultTimers();
        // The fields take the defaults too, so that what they show is what the image holds.
        ResumeNext(SetUpDownsFromImage);
    }
}

void SyncTimerText()
{
    frmMain& f = frmMain::Get();
    for (TimerField field : LoadOrder)
        f.TimerBox(int(field)).SetText(Decimal(f.TimerUpDown(int(field)).Value()));
}
