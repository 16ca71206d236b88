// Procedures whose windows and panels are not built yet. Each is called where the program calls
// it and does nothing until its own file replaces it here.
#include "codeplug/band_plan_display.h"
#include "link/link_commands.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/settings_decoders.h"
#include "report/report_commands.h"

// Settings panels.
void ShowOptions() {}     // option check boxes from the option byte
void ShowSideButtons() {} // programmable-button lists from the image
void FillChannelList() {} // channel list boxes
void FillScanList() {}    // scan list from the image
void ShowTimers() {}      // timer up-downs from the image
void SyncTimerText() {}   // timer boxes from the up-downs
void ShowPrioScanCh() {}  // priority channel up-down from the image

// Report.
void PreviewReport() {} // builds the report into the preview window
void PrintReport() {}   // draws the report on the printer

// Other windows.
void UnloadPreviewForm() {}    // the print preview
void UnloadAboutForm() {}      // the About box
// The About box shows here; until it exists the frame stays usable.
void ShowAboutForm() { MDIFormMain::Get().SetEnabled(true); }
bool AssociateFileType(const QString&, const QString&, const QString&, const QString&, const QString&, const QString&,
                       bool, const QString&, bool)
{
    return false; // registers the .cpg type with the desktop
}

// Until the print preview and the About box exist, neither is ever shown.
bool PreviewFormVisible() { return false; }
bool AboutFormVisible() { return false; }
