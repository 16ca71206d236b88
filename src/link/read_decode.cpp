#include "link/read_decode.h"

#include "channels/channel_grid.h"
#include "channels/user_tones.h"
#include "codeplug/band_plan_display.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/identity.h"
#include "codeplug/load_sequence.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/settings_decoders.h"
#include "platform/runtime_error.h"

namespace {
void Skip(void (*step)()) { ResumeNext(step); }

// The editor and its tabs get their designed size again, unless the channel tab is showing.
void RestoreEditorSize()
{
    frmMain& editor = frmMain::Get();
    if (editor.sstMain.Tab() == 1)
        return;
    ResumeNext([&] { editor.SetHeight(8150); });
    ResumeNext([&] { editor.SetWidth(15120); });
    ResumeNext([&] { editor.sstMain.SetHeight(7220); });
    ResumeNext([&] { editor.sstMain.SetWidth(12020); });
}
} // namespace

void ShowReadImageInEditor()
{
    frmMain& editor = frmMain::Get();
    gLoadingCodeplug = true;
    ResumeNext(ClearPasswordField);
    Skip(ResetOptionSwitches);
    Skip(FillChannelList);
    // The single-power models (model bytes 5 and 7) offer no "Hi/Low Power" entry.
    ResumeNext([] { FillShortPressLists(HiLowPowerEntry::UnlessSinglePower); });
    Skip(SetBandLimits);
    Skip(ShowPrioScanCh);
    RestoreEditorSize();
    Skip(SetChannelCount);
    Skip(ShowModelInfo);
    ShowSideButtonsFromImage(OnStepError::SkipStep);
    for (void (*step)() : {ShowTplFrequency, FillScanList, ShowCodeplugVersion, ShowFirmwareVersion, ShowModel})
        Skip(step);
    if (ImageIsProtected())
        ShowProtectedImage(OnStepError::SkipStep);
    else
        ShowUnprotectedImage(/*checkChannels=*/false, OnStepError::SkipStep);
    gLoadingCodeplug = false;

    gDataChanged = false;
    // The codeplug now comes from a radio, not from the file last opened or saved: File > Save
    // proposes no name of its own (it still starts in that file's folder).
    MDIFormMain::Get().dlgCommonDialog.FileName.clear();
    ResumeNext([] { ApplyImageWrites(gCodeplug, SerialWriteFlagOffWrites()); });
    ResumeNext([&] { editor.txtSerial.SetEnabled(false); });
    editor.fgChannel.SetAppearance(1);
}
