#pragma once
// One copy of the data report drawn straight on a printer-like surface. Every position has an
// inch value and a twip value of its own (the printer measures in inches once a preview has been
// made in this run, in twips before); neither is derived from the other, so both are listed.
// The surface must already measure in the unit chosen. Nothing here ends the page or the job.
#include <functional>

class DrawingSurface;
struct ReportData;

// Draws the whole copy, title to scan list. When a channel row or the scan-list line would run
// past the bottom of the surface's drawable area, newPage is called and the copy goes on from
// the top line of the next sheet.
void DrawPrintedReport(DrawingSurface& printer, const ReportData& data, bool inches,
                       const std::function<void()>& newPage);
