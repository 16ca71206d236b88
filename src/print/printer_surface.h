#pragma once
// The system printer as the toolkit's Printer object: one for the program's run, measuring in
// twips until someone changes its ScaleMode (the preview's document start sets inches, and it
// stays so). Its font, scale and copy count persist between jobs. The first drawing of a job
// starts it; EndDoc sends it; NewPage moves on to the next sheet.
//
// With a printer installed, jobs go to it (QPrinter native output). With none installed, or
// when the print dialog chose a file, they go to a PDF file (SetOutputFileName). A PDF file gets
// every job of one print command (each copy a new page) and is complete after Flush(), which
// runs by itself when control returns to the event loop (DoEvents) and before the next job.
// A job that cannot start raises RuntimeError 482; for a PDF file its description says why the
// file could not be written (something not a regular file at the path, or the system's reason).
// The printable area: Letter, 0.25 in margins (8.0 x 10.5 in) unless the printer says otherwise.
// Lines are at least half a point wide, whatever the printer's resolution.
#include "print/drawing_surface.h"

#include <QPainter>
#include <memory>

class QPrinter;

class PrinterSurface : public DrawingSurface {
public:
    PrinterSurface();
    ~PrinterSurface() override;

    // The QPrinter behind the surface (for the print dialog).
    QPrinter* Device() const { return printer_.get(); }
    // Whether the desktop offers at least one printer.
    static bool Installed();

    int Width() const override;  // paper width, twips
    int Height() const override; // paper height, twips

    // Output to a PDF file instead of a printer (empty: back to the printer).
    void SetOutputFileName(const QString& path);
    QString OutputFileName() const;

    // The title and creator a PDF file records (and a printer's queue shows as the job's name).
    void SetDocumentInfo(const QString& title, const QString& creator);

    void NewPage();
    // Ends the job: the pages drawn since the job started are printed.
    void EndDoc();
    // Finishes a PDF file still open after EndDoc (see above); nothing otherwise.
    void Flush();

    // 1 portrait, 2 landscape.
    int Orientation() const;
    void SetOrientation(int orientation);
    int Copies() const;
    void SetCopies(int copies);

protected:
    double Dpi() const override;
    double DrawableWidthPx() const override;
    double DrawableHeightPx() const override;
    QPainter* Painter() override;
    QPaintDevice* MetricsDevice() const override;
    // Half a point: a pen of DrawWidth device pixels would be a hairline on paper.
    double MinimumPenPx() const override;

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    bool jobOpen_ = false;    // drawing has started a job
    bool pdfPending_ = false; // a PDF job ended but the file is kept open for the next copy
    bool flushQueued_ = false;
};

// The one printer object of the program.
PrinterSurface& Printer();
