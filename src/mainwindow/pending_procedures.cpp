// Procedures whose windows and panels are not built yet. Each is called where the program calls
// it and does nothing until its own file replaces it here.
#include "channels/option_cells.h"
#include "channels/tone_picker.h"
#include "channels/user_tones.h"
#include "codeplug/band_plan_display.h"
#include "codeplug/identity.h"
#include "link/link_commands.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/settings_decoders.h"

// User tones.
void ShowTplFrequency() {}    // shows the six tone words in their boxes
void SaveTplTxFrequency(int) {} // encodes a transmit tone box into the image
void SaveTplRxFrequency(int) {} // encodes a receive tone box into the image

// Identity fields.
void ShowCodeplugVersion() {} // codeplug version label
void ShowFirmwareVersion() {} // firmware version label
void ShowSerial() {}          // serial number field
void ShowSuper() {}           // regional kit number field and region code
void StorePassword() {}       // password field into the image

// Settings panels.
void ShowOptions() {}     // option check boxes from the option byte
void ShowSideButtons() {} // programmable-button lists from the image
short gButton1Short = -1; // kept by the programmable-button lists
short gButton2Short = -1;
void FillChannelList() {} // channel list boxes
void FillScanList() {}    // scan list from the image
void ShowTimers() {}      // timer up-downs from the image
void SyncTimerText() {}   // timer boxes from the up-downs
void ShowPrioScanCh() {}  // priority channel up-down from the image

// File commands.
void MDIFormMain::mnuDefault_Click() {}  // the default settings and channel 1

// Other windows.
void UnloadToneOptionForm() {} // the squelch-tone picker
void UnloadAboutForm() {}      // the About box
void ShowProtectionPrompt() {} // the password prompt of a protected codeplug
// The About box shows here; until it exists the frame stays usable.
void ShowAboutForm() { MDIFormMain::Get().SetEnabled(true); }
bool AssociateFileType(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&,
                       bool, const QString&, bool)
{
    return false; // registers the .cpg type with the desktop
}

// Channel option cells: each will step its option in the channel record and rewrite its cell.
void ToggleSquelch(int) {}     // SQ: Normal / Tight
void CycleMuteMode(int) {}     // Mute: 1, 2, 3
void TogglePower(int) {}       // PWR: L / H, 2W on single-power models
void ToggleDplTurnOff(int) {}  // TOC: Off / On for a transmit DPL code
void ToggleRxOnly(int) {}      // Rx Only: Off / On
void CycleReverseBurst(int) {} // Rev Burst: None, 180, 240 for a transmit tone
void ToggleBusyLockout(int) {} // BCLO: Off / On
void ToggleBandwidth(int) {}   // Band: 12.5 / 25
void ToggleTalkaround(int) {}  // TA: Off / On unless receive and transmit are alike

// Squelch-tone picker: each will open the picker on the channel's receive or transmit squelch.
void ShowRxToneOption(int) {}
void ShowTxToneOption(int) {}
