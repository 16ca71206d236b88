#pragma once
// The data report: built for the preview, or drawn straight on the printer.

// Builds the report through the print engine and shows it in the modal preview window; returns
// when the preview has closed. Draws nothing while gCancelPreview is set.
void PreviewReport();
// Shows the printer dialog and prints the chosen number of copies, each its own job; with no
// printer installed, asks for a PDF file and prints there. Cancel or a printer failure ends it
// silently.
void PrintReport();

// Set by the caller of PreviewReport to stop a build before anything is drawn.
extern bool gCancelPreview;
