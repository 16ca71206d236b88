#pragma once
// The print engine's shared state.
#include <memory>

class clsMultiPgPreview;

// The engine object of a preview, held from the start of a preview build until the preview
// window closes.
extern std::unique_ptr<clsMultiPgPreview> gReport;
// Set by the report builder around its tables: while it is true the engine's first CurrentY
// reading is 0.06 less than the canvas position; gFirstYAdjusted remembers that it was taken.
extern bool gAdjustFirstY;
extern bool gFirstYAdjusted;
