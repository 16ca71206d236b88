// Procedures whose windows and panels are not built yet. Each is called where the program calls
// it and does nothing until its own file replaces it here.
#include "codeplug/band_plan_display.h"
#include "link/link_commands.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "report/report_commands.h"

// Report.
void PreviewReport() {} // builds the report into the preview window
void PrintReport() {}   // draws the report on the printer

// Other windows.
void UnloadPreviewForm() {}    // the print preview

// Until the print preview exists, it is never shown.
bool PreviewFormVisible() { return false; }
