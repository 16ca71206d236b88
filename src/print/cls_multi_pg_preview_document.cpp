// The print engine's object, document and page operations: start, pages, page images, end,
// header and footer, the page-end test and the position members.
#include "print/cls_multi_pg_preview.h"

#include "mainwindow/mdi_form_main.h"
#include "platform/runtime_error.h"
#include "print/frm_multi_pg_preview.h"
#include "print/page_folder.h"
#include "print/print_state.h"
#include "print/printer_surface.h"

#include <QDateTime>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>

namespace {
// Thrown by canvas() when no canvas is bound to a live preview window.
constexpr int ErrObjectNotSet = 91;

// A scroll property from a product: a whole number, halves to the even neighbour.
int wholeNumber(double value) { return int(std::nearbyint(value)); }
} // namespace

// A snapshot of the caller's font, taken by pHeader and pFooter before they switch fonts and
// restored when they finish.
struct clsMultiPgPreview::SavedFont {
    QString name;
    int size;
    bool bold, italic, underline, strikethru;
};

clsMultiPgPreview::clsMultiPgPreview()
{
    SetOrientation(1);
    oItalicTitle = true;
    oScaleMode = 5;
}

clsMultiPgPreview::~clsMultiPgPreview() = default;

// The result is nullptr when the loaded preview window is not the one the canvas was bound from,
// e.g. after that window closed and another was loaded.
CanvasSurface* clsMultiPgPreview::Canvas() const
{
    // The canvas lives as long as the window that was loaded with it.
    if (!oCanvas || !canvasOwner_ || frmMultiPgPreview::Loaded() != canvasOwner_.data())
        return nullptr;
    return oCanvas;
}

CanvasSurface& clsMultiPgPreview::canvas() const
{
    CanvasSurface* bound = Canvas();
    if (!bound)
        throw RuntimeError(ErrObjectNotSet);
    return *bound;
}

QString clsMultiPgPreview::PageImagePath(int page) const
{
    return oTempPath + QStringLiteral("PPview") + QString::number(page) + QStringLiteral(".bmp");
}

clsMultiPgPreview::SavedFont clsMultiPgPreview::saveFont() const
{
    return {FontName(), FontSize(), FontBold(), FontItalic(), FontUnderline(), FontStrikethru()};
}

void clsMultiPgPreview::restoreFont(const SavedFont& saved)
{
    SetFontName(saved.name);
    SetFontSize(saved.size);
    SetFontBold(saved.bold);
    SetFontItalic(saved.italic);
    SetFontUnderline(saved.underline);
    SetFontStrikethru(saved.strikethru);
}

void clsMultiPgPreview::pStartDoc()
{
    ResumeNext([&] {
        oPageIndex = 0;
        oTempPath.clear();
        oTempDir = NewPageFolder();
        // The trailing slash lets PageImagePath append a file name directly.
        oTempPath = oTempDir->path() + QLatin1Char('/');
    });
    ResumeNext([&] { Printer().SetScaleMode(oScaleMode); });
    ResumeNext([&] {
        oPaperWidth = Printer().ScaleWidth();
        oPaperHeight = Printer().ScaleHeight();
    });
    // Cleared so that a failed binding leaves it null and the method returns before any canvas
    // step.
    oCanvas = nullptr;
    ResumeNext([&] {
        frmMultiPgPreview& preview = frmMultiPgPreview::Get();
        preview.TempPath = oTempPath;
        preview.AdoptPageFolder(oTempDir);
        oCanvas = &preview.Picture1.Surface();
        canvasOwner_ = &preview;
    });
    if (!oCanvas)
        return;
    frmMultiPgPreview& preview = frmMultiPgPreview::Get();
    ResumeNext([&] {
        // The canvas's own scale mode is kept so that pEndDoc can restore it.
        oCanvasScaleMode = oCanvas->ScaleMode();
        oCanvas->SetScaleMode(oScaleMode);
    });
    ResumeNext([&] {
        // The page gets a margin of 0.6 cm or 0.25 in on top of the paper size, at 567 twips per
        // centimetre or 1440 per inch; e.g. 8.5 in wide gives 8.75 × 1440 = 12600 twips.
        if (oScaleMode == 7)
            preview.Picture1.SetCanvasSize(int(std::lround((oPaperWidth + 0.6) * 567)), int(std::lround((oPaperHeight + 0.6) * 567)));
        else
            preview.Picture1.SetCanvasSize(int(std::lround((oPaperWidth + 0.25) * 1440)), int(std::lround((oPaperHeight + 0.25) * 1440)));
    });
    ResumeNext([&] {
        // For a canvas 16200 twips high, VScroll1 gets max 8100, small change 810 and large change
        // 4050; for 12600 twips wide, HScroll1 gets max 3150, 315 and 1575.
        preview.VScroll1.SetMax(wholeNumber(oCanvas->Height() / 2.0));
        preview.VScroll1.SetMin(-500);
        preview.VScroll1.SetSmallChange(wholeNumber(preview.VScroll1.Max() * 0.1));
        preview.VScroll1.SetLargeChange(wholeNumber(preview.VScroll1.Max() * 0.5));
        preview.HScroll1.SetMax(wholeNumber(oCanvas->Width() / 4.0));
        preview.HScroll1.SetMin(-500);
        preview.HScroll1.SetSmallChange(wholeNumber(preview.HScroll1.Max() * 0.1));
        preview.HScroll1.SetLargeChange(wholeNumber(preview.HScroll1.Max() * 0.5));
    });
    // Maps the document unit onto the paper size, so positions are measured from the page's top
    // left.
    ResumeNext([&] { oCanvas->Scale(0, 0, oPaperWidth, oPaperHeight); });
    ResumeNext([&] {
        oCanvas->SetFontName(Printer().FontName());
        oCanvas->SetFontSize(Printer().FontSize());
        oCanvas->SetForeColor(Printer().ForeColor());
        // With an empty picture, Cls restores plain BackColor.
        oCanvas->SetPicture(QImage());
    });
}

// Writes the current page as PPview<oPageIndex>.bmp, starting at 0. It throws path-not-found when
// there is no folder or when the write fails.
bool clsMultiPgPreview::savePage()
{
    if (oTempPath.isEmpty())
        throw RuntimeError(ErrPathNotFound);
    if (!canvas().SavePicture(PageImagePath(oPageIndex)))
        throw RuntimeError(ErrPathNotFound);
    return true;
}

// The page is saved before Cls wipes it, and the index is advanced afterwards, so the next page
// gets the next file name.
void clsMultiPgPreview::pNewPage()
{
    ResumeNext([&] { savePage(); });
    ResumeNext([&] {
        canvas().Cls();
    });
    ResumeNext([&] { oPageIndex = CInt(static_cast<long long>(oPageIndex) + 1); });
}

// Restores the canvas's scale mode and saves the last page. It then tells the preview the last
// page index and loads page 0 before showing it.
void clsMultiPgPreview::pEndDoc(int oModal, Form* OwnerForm)
{
    ResumeNext([&] {
        canvas().SetScaleMode(oCanvasScaleMode);
    });
    ResumeNext([&] { savePage(); });
    frmMultiPgPreview* preview = frmMultiPgPreview::Loaded();
    if (!preview)
        return;
    ResumeNext([&] { preview->PageNumber = oPageIndex; });
    ResumeNext([&] { preview->LoadPage(0); });
    ResumeNext([&] {
        if (oModal == 1)
            preview->ShowModal(OwnerForm ? OwnerForm : MDIFormMain::Loaded());
        else
            preview->Show(OwnerForm);
    });
}

bool clsMultiPgPreview::pEndOfPage(double Less, bool SaveRoomForFooter)
{
    // The sample string only measures one line of the current font.
    double h = canvas().TextHeight(QStringLiteral("TextString"));
    // With SaveRoomForFooter, h becomes two lines at size 10, the height pFooter uses; the
    // caller's size is put back.
    if (SaveRoomForFooter) {
        const double size = canvas().FontSize();
        canvas().SetFontSize(10);
        h = 2 * canvas().TextHeight(QStringLiteral("TextString"));
        canvas().SetFontSize(size);
    }
    return canvas().CurrentY() + canvas().TextHeight(QStringLiteral("TextString")) + h + Less >= oPaperHeight;
}

void clsMultiPgPreview::pHeader(const QString& MainTitle, const QVariant& SubTitle, const QVariant& ItalicMain)
{
    // Nothing is drawn when neither a new title nor a stored one exists.
    if (MainTitle.isEmpty() && oReportTitle.isEmpty())
        return;
    const SavedFont saved = saveFont();
    SetCurrentY(0);
    SetCurrentX(0);
    if (!MainTitle.isEmpty())
        oReportTitle = MainTitle;
    if (SubTitle.isValid())
        oReportSubTitle = SubTitle.toString();
    if (ItalicMain.isValid())
        oItalicTitle = ItalicMain.toBool();
    pFontName(QStringLiteral("Times New Roman"));
    SetFontSize(16);
    SetFontBold(true);
    SetFontItalic(oItalicTitle);
    // pCenter turns -1 into the page width less the left margin.
    double colWidth = -1;
    pCenter(oReportTitle, false, colWidth, 0);
    SetFontSize(11);
    SetFontBold(false);
    SetFontItalic(false);
    if (!oReportSubTitle.isEmpty()) {
        colWidth = -1;
        pCenter(oReportSubTitle, false, colWidth, 0);
    }
    pDoubleLine(0, -1, 1, true);
    pHalfSpace();
    restoreFont(saved);
}

void clsMultiPgPreview::pFooter(QString& FooterText)
{
    const double offset = oScaleMode == 7 ? 1.25 : 0.5;
    // The previous flag value is kept and put back by Leave's destructor, even when a call below
    // throws.
    const bool nested = inFooter_;
    inFooter_ = true;
    struct Leave {
        bool& flag;
        bool value;
        ~Leave() { flag = value; }
    } leave{inFooter_, nested};
    const SavedFont saved = saveFont();
    SetFontName(QStringLiteral("Times New Roman"));
    SetFontSize(10);
    SetFontBold(true);
    SetFontItalic(false);
    SetFontUnderline(false);
    SetFontStrikethru(false);
    const double h = GetTextHeight(QStringLiteral("Sample Text"));
    // The footer starts two footer-line heights above the bottom of the paper.
    SetCurrentY(oPaperHeight - 2 * h);
    pLine(0, -1, 6, true);
    if (FooterText.isEmpty())
        FooterText = QStringLiteral("Printed: ")
                     + QLocale::system().toString(QDateTime::currentDateTime(), QStringLiteral("ddd. MMMM d, yyyy @ h:mm AP"));
    // SameLine true keeps the page number on the footer's line, right-justified at the paper width
    // less the same offset.
    pPrint(FooterText, offset, true);
    pRightJust(QStringLiteral("Pg. ") + GetPage().toString(), oPaperWidth - offset, false);
    restoreFont(saved);
}

double clsMultiPgPreview::CurrentY()
{
    const double y = canvas().CurrentY();
    // While gAdjustFirstY is off, gFirstYAdjusted is reset so the next time it is turned on the
    // first reading is adjusted again.
    if (!gAdjustFirstY) {
        gFirstYAdjusted = false;
        return y;
    }
    if (!gFirstYAdjusted) {
        gFirstYAdjusted = true;
        return y - 0.06;
    }
    return y;
}

void clsMultiPgPreview::SetCurrentY(double NewYvalue) { canvas().SetCurrentY(NewYvalue); }
double clsMultiPgPreview::CurrentX() const { return canvas().CurrentX(); }
void clsMultiPgPreview::SetCurrentX(double NewXvalue) { canvas().SetCurrentX(NewXvalue); }

// The value goes through short, so an index of 32767 prints as -32768.
QVariant clsMultiPgPreview::GetPage() const { return QVariant(int(short(oPageIndex + 1))); }
double clsMultiPgPreview::GetPaperHeight() const { return oPaperHeight; }

double clsMultiPgPreview::GetPaperWidth()
{
    // Overwrites the width taken from the printer in pStartDoc.
    oPaperWidth = 8;
    return 8;
}

int clsMultiPgPreview::Orientation() const { return oOrientation; }

void clsMultiPgPreview::SetOrientation(int vNewValue)
{
    ResumeNext([&] { Printer().SetOrientation(CInt(static_cast<long long>(vNewValue))); });
    oOrientation = vNewValue;
}

void clsMultiPgPreview::SetPrintCopies(int pNumber)
{
    ResumeNext([&] { Printer().SetCopies(pNumber); });
}

int clsMultiPgPreview::PrintCopies() const
{
    int copies = 0;
    ResumeNext([&] { copies = Printer().Copies(); });
    return copies;
}

// Always false; the setter ignores its value.
bool clsMultiPgPreview::SendToPrinter() const { return false; }
void clsMultiPgPreview::SetSendToPrinter(bool) {}
