// Procedures whose windows and panels are not built yet. Each is called where the program calls
// it and does nothing until its own file replaces it here.
#include "channels/channel_grid.h"
#include "channels/grid_editing.h"
#include "channels/user_tones.h"
#include "codeplug/band_plan_display.h"
#include "codeplug/identity.h"
#include "link/link_commands.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/settings_decoders.h"
#include "report/report_commands.h"

// Channel grid: the fill, its colours and the floating editor's commit.
bool gChannelDataInvalid = false;
short gEditCommitted = 1;
short gSkipLeaveCell = 0;
void FillChannelGrid() {}                                      // decodes the records into the grid
void ColorChannelGrid() {}                                     // greys the cells that do not apply
void ShadeChannelGrid() {}                                     // greys the option columns of a locked image
void CellEditorKeyDown(FlexGrid&, TextBox&, int, int) {}       // commits or cancels the floating editor

// User tones.
void ShowTplFrequency() {}    // shows the six tone words in their boxes
void SaveTplTxFrequency(int) {} // encodes a transmit tone box into the image
void SaveTplRxFrequency(int) {} // encodes a receive tone box into the image

// Band plan, region and model on the editor.
void SetBandLimits() {}   // band limits, IF offset and channel count from the model byte
void SetChannelCount() {} // channel count from the region code, grid rows
void ResizeChannels() {}  // recount, blank the channels beyond the count, refill
void ShowModelInfo() {}   // range and model labels
void ShowModel() {}       // model label

// Identity fields.
void ShowCodeplugVersion() {} // codeplug version label
void ShowFirmwareVersion() {} // firmware version label
void ShowSerial() {}          // serial number field
void ShowSuper() {}           // regional kit number field and region code
void StorePassword() {}       // password field into the image

// Settings panels.
void ShowOptions() {}     // option check boxes from the option byte
void ShowSideButtons() {} // programmable-button lists from the image
void FillChannelList() {} // channel list boxes
void FillScanList() {}    // scan list from the image
void ShowTimers() {}      // timer up-downs from the image
void SyncTimerText() {}   // timer boxes from the up-downs
void ShowPrioScanCh() {}  // priority channel up-down from the image

// File commands.
void MDIFormMain::mnuFileOpen_Click() {} // open dialog, CopyToBox and the load sequence
void MDIFormMain::mnuFileSave_Click() {} // checks, save dialog and CopyToFile
void MDIFormMain::mnuDefault_Click() {}  // the default settings and channel 1

// Report.
void PreviewReport() {} // builds the report into the preview window
void PrintReport() {}   // draws the report on the printer

// Other windows.
void UnloadToneOptionForm() {} // the squelch-tone picker
void UnloadPreviewForm() {}    // the print preview
void UnloadAboutForm() {}      // the About box
void ShowProtectionPrompt() {} // the password prompt of a protected codeplug
// The About box shows here; until it exists the frame stays usable.
void ShowAboutForm() { MDIFormMain::Get().SetEnabled(true); }
bool AssociateFileType(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&,
                       bool, const QString&, bool)
{
    return false; // registers the .cpg type with the desktop
}
