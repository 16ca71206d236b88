#include "report/report_commands.h"

#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "print/printer_surface.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "report/report_captions.h"
#include "report/printed_report_layout.h"
#include "report/report_data_from_editor.h"

#include <QPrinter>

void PrintReport()
{
    CommonDialog& dlgPrinter = MDIFormMain::Get().dlgPrinter;
    PrinterSurface& printer = Printer();
    QString pdfFile;
    // Cancel in a dialog or any failure while drawing ends the command here, without a message
    // unless a PDF file could not be written; copies already ended stay printed.
    try {
        dlgPrinter.CancelError = true;
        const bool installed = PrinterSurface::Installed();
        if (!installed)
            printer.SetOutputFileName(QString());
        // Without a printer the file is named in the Save dialog below, so the printer dialog
        // shows no file of its own.
        dlgPrinter.Flags = installed ? 0 : cdlPDHidePrintToFile;
        dlgPrinter.ShowPrinter(printer.Device());
        const int copies = static_cast<short>(dlgPrinter.Copies);
        // The dialog leaves its copy count in the printer too; each copy here is a job of one.
        printer.SetCopies(1);
        // Without a printer the report goes into a PDF file, named by the user here and only here.
        if (!installed) {
            dlgPrinter.Filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
            dlgPrinter.FilterIndex = 1;
            dlgPrinter.Flags = cdlOFNOverwritePrompt | cdlOFNPathMustExist;
            dlgPrinter.DefaultExt = QStringLiteral("pdf");
            // FileName still holds the name chosen last in this run, which the dialog offers.
            dlgPrinter.ShowSave();
            printer.SetOutputFileName(dlgPrinter.FileName);
        }
        if (printer.Device()->outputFormat() == QPrinter::PdfFormat)
            pdfFile = printer.OutputFileName();
        printer.SetDocumentInfo(ReportTitleText, AppTitle);
        // The printer measures in inches once a preview has been made in this run, else in twips.
        const bool inches = gPrintInInches;
        printer.SetScaleMode(inches ? vbInches : vbTwips);
        const ReportData data = ReportDataFromEditor();
        for (int copy = 1; copy <= copies; ++copy) {
            DrawPrintedReport(printer, data, inches, [&printer] { printer.NewPage(); });
            printer.EndDoc();
        }
        // The file is complete when the command returns.
        printer.Flush();
    } catch (const RuntimeError& error) {
        if (error.Number() == ErrPrinterError && !pdfFile.isEmpty())
            MsgBox(PdfNotWrittenMessage(pdfFile, error.Description()), vbOKOnly, AppTitle);
    }
}
