#pragma once
// The data report as the preview lays it out, drawn through the print engine on its page canvas.
// Positions are inches; vertical positions come from the engine's current line. The right edges
// are taken from the engine's page width afresh for each use.
class clsMultiPgPreview;
struct ReportData;

// Draws the report's one page between the engine's pStartDoc and pEndDoc. Sets gAdjustFirstY
// around the side-by-side boxes, so the right box's rules stand level with the left box's, and
// leaves it false.
void DrawPreviewReport(clsMultiPgPreview& report, const ReportData& data);
