#include "report/report_commands.h"

#include "print/cls_multi_pg_preview.h"
#include "print/print_state.h"
#include "report/preview_report_layout.h"
#include "report/report_data_from_editor.h"

bool gCancelPreview = false;

void PreviewReport()
{
    // A new engine replaces any earlier one still held.
    gReport = std::make_unique<clsMultiPgPreview>();
    if (gCancelPreview) {
        gReport.reset();
        return;
    }
    gReport->pStartDoc();
    DrawPreviewReport(*gReport, ReportDataFromEditor());
    // Modal: returns when the preview window has been closed.
    gReport->pEndDoc(1, nullptr);
    gReport.reset();
}
