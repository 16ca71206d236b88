#include "print/printer_surface.h"

#include "platform/runtime_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <cmath>

namespace {
// Why a PDF file must not be written at all: something other than a regular file stands at the
// path (a folder, a device, a FIFO that would block the program). Empty when it may be written.
QString unusableReason(const QString& file)
{
    const QFileInfo info(file);
    if (info.exists() && !info.isFile())
        return QStringLiteral("Not a regular file");
    return QString();
}

// Why the file could not be opened for writing, as the system tells it. A file the probe itself
// made is removed again.
QString openFailure(const QString& file)
{
    QFile probe(file);
    const bool existed = probe.exists();
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return probe.errorString();
    probe.close();
    if (!existed)
        probe.remove();
    return QStringLiteral("The file could not be written.");
}
} // namespace

PrinterSurface::PrinterSurface() : DrawingSurface(QStringLiteral("Printer")), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    if (!Installed())
        printer_->setOutputFormat(QPrinter::PdfFormat);
    if (printer_->outputFormat() == QPrinter::PdfFormat)
        printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                            QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    ResetScale();
}

PrinterSurface::~PrinterSurface()
{
    if (painter_.isActive())
        painter_.end();
}

bool PrinterSurface::Installed() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

int PrinterSurface::Width() const { return int(std::lround(printer_->paperRect(QPrinter::Inch).width() * 1440.0)); }
int PrinterSurface::Height() const { return int(std::lround(printer_->paperRect(QPrinter::Inch).height() * 1440.0)); }

double PrinterSurface::Dpi() const { return printer_->resolution(); }
double PrinterSurface::DrawableWidthPx() const { return printer_->pageRect(QPrinter::DevicePixel).width(); }
double PrinterSurface::DrawableHeightPx() const { return printer_->pageRect(QPrinter::DevicePixel).height(); }
QPaintDevice* PrinterSurface::MetricsDevice() const { return printer_.get(); }
double PrinterSurface::MinimumPenPx() const { return Dpi() / 144.0; }

void PrinterSurface::SetOutputFileName(const QString& path)
{
    Flush();
    printer_->setOutputFileName(path);
    if (path.isEmpty() && !Installed())
        printer_->setOutputFormat(QPrinter::PdfFormat);
    ResetScale();
}

QString PrinterSurface::OutputFileName() const { return printer_->outputFileName(); }

QPainter* PrinterSurface::Painter()
{
    if (pdfPending_) {
        // The next copy of the same print command continues the open PDF file on a new sheet.
        pdfPending_ = false;
        printer_->newPage();
        jobOpen_ = true;
        return &painter_;
    }
    if (!painter_.isActive()) {
        const QString file = printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
        QString reason = file.isEmpty() ? QString() : unusableReason(file);
        if (!reason.isEmpty() || !painter_.begin(printer_.get())) {
            if (reason.isEmpty())
                reason = file.isEmpty() ? QStringLiteral("Printer error") : openFailure(file);
            // A job that could not start leaves the QPrinter stuck as active: start afresh with
            // the same settings, so the next job can be given a file.
            auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
            fresh->setOutputFormat(printer_->outputFormat());
            if (printer_->outputFormat() == QPrinter::NativeFormat)
                fresh->setPrinterName(printer_->printerName());
            fresh->setPageLayout(printer_->pageLayout());
            fresh->setCopyCount(printer_->copyCount());
            printer_ = std::move(fresh);
            throw RuntimeError(ErrPrinterError, reason);
        }
        painter_.setRenderHint(QPainter::TextAntialiasing, true);
        jobOpen_ = true;
    }
    return &painter_;
}

void PrinterSurface::NewPage()
{
    Painter();
    printer_->newPage();
    RecordPageEnd();
    HomePosition();
}

void PrinterSurface::EndDoc()
{
    HomePosition();
    if (!jobOpen_)
        return;
    jobOpen_ = false;
    RecordPageEnd();
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        pdfPending_ = true;
        if (!flushQueued_) {
            flushQueued_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [this] { Flush(); });
        }
        return;
    }
    painter_.end();
}

void PrinterSurface::Flush()
{
    flushQueued_ = false;
    if (!pdfPending_)
        return;
    pdfPending_ = false;
    if (painter_.isActive())
        painter_.end();
}

void PrinterSurface::SetDocumentInfo(const QString& title, const QString& creator)
{
    printer_->setDocName(title);
    printer_->setCreator(creator);
}

int PrinterSurface::Orientation() const
{
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void PrinterSurface::SetOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        throw RuntimeError(ErrInvalidPropertyValue);
    printer_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    ResetScale();
}

int PrinterSurface::Copies() const { return printer_->copyCount(); }
void PrinterSurface::SetCopies(int copies)
{
    if (copies < 1)
        throw RuntimeError(ErrInvalidPropertyValue);
    printer_->setCopyCount(copies);
}

PrinterSurface& Printer()
{
    // Never destroyed: it must outlive every form that prints, up to the program's end.
    static PrinterSurface* printer = new PrinterSurface;
    return *printer;
}
