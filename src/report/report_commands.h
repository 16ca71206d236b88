#pragma once
// The data report: built for the preview, or drawn straight on the printer.

void PreviewReport();
void PrintReport();
