/*
 * Defines the engine's shared state: no engine held, both flags off.
 */
#include "print/print_state.h"

#include "print/cls_multi_pg_preview.h"

std::unique_ptr<clsMultiPgPreview> gReport;
bool gAdjustFirstY = false;
bool gFirstYAdjusted = false;
