// File > Default: the codeplug in the editor becomes the default configuration of the same radio.
// The identity bytes (model, region, kit, serial number, versions, password) are kept; settings,
// user tones, buttons, scan list and channels are replaced, with channel 1 chosen by region and
// model.
#include "channels/channel_grid.h"
#include "channels/user_tones.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/file_commands.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/settings_decoders.h"
#include "platform/runtime_error.h"

namespace {
// The default button functions are chosen through the lists, whose selection handlers store the
// codes and rebuild each long-press list before its entry is chosen. They are chosen by function
// code, since a single-power model's lists lack "Hi/Low Power" and so hold other entries at the
// same positions.
void SetDefaultCodeplug()
{
    ResumeNext([] { SelectShortPressCode(1, DefaultButtonS1); });
    ResumeNext([] { SelectShortPressCode(2, DefaultButtonS2); });
    ResumeNext([] { SelectLongPressCode(1, DefaultButtonL1); });
    ResumeNext([] { SelectLongPressCode(2, DefaultButtonL2); });
    ApplyDefaultScanAndChannel1(gCodeplug);
}
} // namespace

void MDIFormMain::mnuDefault_Click()
{
    // Never on a locked codeplug: the menu item is enabled only while the editor is unlocked.
    if (!mnuDefault->Enabled())
        return;
    CommitPendingEdit(true);
    // Every channel, the scan list, buttons and timers are replaced at once: unsaved edits are
    // offered for saving first, and a Yes whose save did not happen stops the command.
    if (!SaveChangesFirst(UnsavedAfterYes::Stops))
        return;
    frmMain& editor = frmMain::Get();
    ResumeNext([&] { editor.sstMain.SetTab(0); });
    // The password field keeps its text: emptied, it would take the radio's password off at the
    // next write. The image bytes behind the version label and the serial field stay as they are.
    ResumeNext([&] { editor.lblVersion.SetCaption(QString()); });
    ResumeNext([&] { editor.txtSerial.SetText(QString()); });
    ApplyDefaultSettings(gCodeplug);
    for (void (*step)() : {ShowPrioScanCh, ShowOptions, ShowTimers, SyncTimerText, ShowTplFrequency})
        ResumeNext(step);
    SetDefaultChannels();
    SetDefaultCodeplug();
    for (void (*step)() : {FillChannelList, FillScanList, FillChannelGrid, ColorChannelGrid})
        ResumeNext(step);
    gDataChanged = true;
}
