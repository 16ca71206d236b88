/*
 * Refills the editor from gCodeplug in a fixed order: short-press lists, labels and lists, side
 * buttons, then the protected or unprotected branch that the password bytes choose. Every step
 * goes through Run, so one OnStepError decides whether a failure ends the load or is skipped.
 * gChannelDataInvalid links the steps: FillChannelGridAfresh clears it before each grid fill, and
 * RecoverInvalidChannels reads it to decide whether to blank the channels.
 */
#include "codeplug/load_sequence.h"

#include "channels/channel_grid.h"
#include "channels/user_tones.h"
#include "codeplug/band_plan_display.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/identity.h"
#include "codeplug/identity_fields.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/settings_decoders.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

#include <initializer_list>

namespace {
// With this entry a list position is the function code minus 1; without it, the code minus 2.
const QString HiLowPower = QStringLiteral("Hi/Low Power");
// Function codes 2 to 10, in code order (code 1 is "Hi/Low Power").
const QStringList OtherShortPressFunctions{
    QStringLiteral("Volume Set"),   QStringLiteral("Monitor"),  QStringLiteral("Sticky Monitor"),
    QStringLiteral("Scan"),         QStringLiteral("Repeater/Talkaround"), QStringLiteral("PL/DPL"),
    QStringLiteral("Unassigned"),   QStringLiteral("Battery Save Mode"), QStringLiteral("Squelch"),
};
constexpr int WriteButton = 4;

// Runs a step; a failing step either ends the load (the error goes on to the caller) or is skipped.
template <class Step>
void Run(OnStepError onError, Step&& step)
{
    // ResumeNext skips the failing step; the direct call lets the error leave Run and end the
    // load.
    if (onError == OnStepError::SkipStep)
        ResumeNext(step);
    else
        step();
}

void RunAll(OnStepError onError, std::initializer_list<void (*)()> steps)
{
    // Only steps without captures fit these plain function pointers; steps that capture go through
    // Run one at a time.
    for (void (*step)() : steps)
        Run(onError, step);
}

void FillChannelGridAfresh()
{
    gChannelDataInvalid = false;
    FillChannelGrid();
}
} // namespace

bool ImageIsProtected()
{
    // Only the eight character bytes count; the two length bytes are not looked at.
    for (int k = Password; k < Password + PasswordSize; ++k)
        if (gCodeplug[k] != 0)
            return true;
    return false;
}

void FillShortPressLists(HiLowPowerEntry entry)
{
    frmMain& editor = frmMain::Get();
    // Cleared first, so a second load does not add the names again.
    editor.cmbButton_S1.Clear();
    editor.cmbButton_S2.Clear();
    const int model = gCodeplug[ModelCode];
    if (entry == HiLowPowerEntry::Always || (model != 5 && model != 7)) {
        editor.cmbButton_S1.AddItem(HiLowPower);
        editor.cmbButton_S2.AddItem(HiLowPower);
    }
    for (const QString& item : OtherShortPressFunctions)
        editor.cmbButton_S1.AddItem(item);
    for (const QString& item : OtherShortPressFunctions)
        editor.cmbButton_S2.AddItem(item);
}

void ShowSideButtonsFromImage(OnStepError onError)
{
    frmMain& editor = frmMain::Get();
    // Cleared however the steps end: left set, the lists would never write a choice back.
    struct KeepButtonCodes {
        KeepButtonCodes() { gKeepButtonCodes = true; }
        ~KeepButtonCodes() { gKeepButtonCodes = false; }
    } keep;
    Run(onError, [&] { editor.cmbButton_S1.SetListIndex(-1); });
    Run(onError, [&] { editor.cmbButton_S2.SetListIndex(-1); });
    // ShowSideButtons brings the channel tab to the front, whose Click fits the channels to the
    // region; from the settings tab, as in a fresh program, so that it does so after every load.
    Run(onError, [&] { editor.sstMain.SetTab(0); });
    Run(onError, ShowSideButtons);
}

void ShowFieldsAndChannels(OnStepError onError)
{
    RunAll(onError, {ShowSerial, ShowSuper, ShowOptions, ShowTimers, SyncTimerText, FillChannelGridAfresh});
}

void RecoverInvalidChannels(OnStepError onError)
{
    if (!gChannelDataInvalid)
        return;
    // Cleared at once, so a failing message step, skipped or not, does not leave the recovery
    // pending.
    gChannelDataInvalid = false;
    Run(onError, [] { MsgBox(QStringLiteral("Channel data is not valid..."), vbOKOnly, AppTitle); });
    RunAll(onError, {SetDefaultChannels, FillChannelGridAfresh});
}

void ShowUnprotectedImage(bool checkChannels, OnStepError onError)
{
    Run(onError, UnlockEditor);
    ShowFieldsAndChannels(onError);
    if (checkChannels)
        RecoverInvalidChannels(onError);
    // Colouring comes last, so it covers the grid as any recovery refilled it.
    Run(onError, ColorChannelGrid);
}

void ShowProtectedImage(OnStepError onError)
{
    MDIFormMain& frame = MDIFormMain::Get();
    // Runs before the fields are shown, so the prompt compares against a completed byte 379.
    Run(onError, [] { ApplyImageWrites(gCodeplug, SecondPasswordLengthWrites(gCodeplug)); });
    ShowFieldsAndChannels(onError);
    // Unlike the unprotected branch, the channel check always runs here.
    RecoverInvalidChannels(onError);
    RunAll(onError, {ShadeChannelGrid, LockEditor});
    Run(onError, [&] { frame.mnuWrite->SetEnabled(false); });
    Run(onError, [&] { frame.tbToolBar->SetButtonEnabled(WriteButton, false); });
    Run(onError, [&] { frame.SetEnabled(false); });
    // The prompt opens last, after Write and the frame have been disabled.
    Run(onError, ShowProtectionPrompt);
}

void ShowImageInEditor(HiLowPowerEntry entry, bool repaint, OnStepError onError)
{
    Run(onError, ResetOptionSwitches);
    Run(onError, [entry] { FillShortPressLists(entry); });
    RunAll(onError, {FillChannelList, SetBandLimits, ShowPrioScanCh, ShowCodeplugVersion, ShowFirmwareVersion,
                     ShowModel, SetChannelCount, ShowModelInfo});
    ShowSideButtonsFromImage(onError);
    RunAll(onError, {ShowTplFrequency, FillScanList});
    // Only the file load asks for the repaint; the template load passes false.
    if (repaint)
        Run(onError, [] { frmMain::Get().Refresh(); });
    if (ImageIsProtected())
        ShowProtectedImage(onError);
    else
        ShowUnprotectedImage(true, onError);
}

void LoadFileIntoEditor(HiLowPowerEntry entry)
{
    ShowImageInEditor(entry, true, OnStepError::EndLoad);
    // These lines run only when no step failed; with EndLoad an error leaves the flags to the
    // caller's trap.
    frmMain::Get().txtSerial.SetEnabled(false);
    gLoadingCodeplug = false;
    gDataChanged = false;
}

void LoadTemplateIntoEditor()
{
    ShowImageInEditor(HiLowPowerEntry::Always, false, OnStepError::SkipStep);
    gLoadingCodeplug = false;
    // The focus goes through ResumeNext, so a field that cannot take it does not end the template
    // load.
    ResumeNext([] { frmMain::Get().txtSerial.SetFocus(); });
}
