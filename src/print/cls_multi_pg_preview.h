#pragma once
// The print engine: a multi-page report writer. A report builder creates one, starts a document
// (pStartDoc loads the preview window and binds its page canvas), draws through the members
// below, ends pages with pNewPage and finishes with pEndDoc, which saves the last page image and
// shows the preview window. Each finished page is saved as "PPview<n>.bmp" in a private
// temporary folder of this document; the preview window deletes it when it closes.
//
// Positions and lengths are in the document unit (inches; centimetres when oScaleMode is 7)
// from the top left corner of the page. A position or margin of -1 means "not given" where a
// member says so. The engine draws only through the canvas's DrawingSurface.
#include "platform/units.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

class CanvasSurface;
class Form;
class QTemporaryDir;

class clsMultiPgPreview {
public:
    // Class_Initialize: portrait orientation, italic title, inches.
    clsMultiPgPreview();
    ~clsMultiPgPreview();
    clsMultiPgPreview(const clsMultiPgPreview&) = delete;
    clsMultiPgPreview& operator=(const clsMultiPgPreview&) = delete;

    // Coordinate unit of the document: 5 inches, 7 centimetres (anything but 7 is inches).
    int oScaleMode = 5;

    void pPrintRotate(const QString& PrintVar, int Degree, double LeftMargin);
    void pCenterMultiline(const QString& PrintVar, double LeftMargin, double RightMargin, bool RemoveCrLf,
                          bool SameLine);
    void SetPrintCopies(int pNumber);
    int PrintCopies() const;
    void pCancled();
    void pMultiline(const QString& PrintVar, double LeftMargin, double RightMargin, const QString& IndentChar,
                    bool SameLine, bool UsePageBreaks);
    QString GetRemoveCRLF(const QString& TextString) const;
    // ScaleToFit is written back (it becomes true when no size is given).
    void pPrintPicture(const QImage& NewPic, double LeftMargin, double TopMargin, double pWidth, double pHeight,
                       bool& ScaleToFit, bool MaintainRatio);
    void SetFontStrikethru(bool YesNo);
    bool FontStrikethru() const;
    QString GetFormalCase(const QString& TextString) const;
    void pRightTab(const QString& PrintVar, double xFromRight, bool SameLine);
    // ColWidth -1 becomes the page width less LeftMargin, written back.
    void pCenter(const QString& PrintVar, bool SameLine, double& ColWidth, double LeftMargin);
    void pRightJust(const QString& PrintVar, double RightMargin, bool SameLine);
    void pBox(double bLeft, double bTop, double bWidth, double bHeight, OleColor ColorLine, OleColor ColorFill,
              int FilledBox);
    void pCircle(double bLeft, double bTop, double bRadius, OleColor ColorLine = 0, OleColor ColorFill = 0,
                 int FilledCircle = 0, double AspectRatio = 0);
    // Saves the last page and shows the preview; oModal 1 returns only when it has closed.
    // OwnerForm (default: the application frame) is disabled while a modal preview shows.
    void pEndDoc(int oModal = 0, Form* OwnerForm = nullptr);
    void pFontName(const QString& pFontName = {});
    void SetFontSize(int pSize);
    int FontSize() const;
    void SetForeColor(OleColor NewColor);
    OleColor ForeColor() const;
    void pLine(double LeftMargin, double RightMargin, int LineWidth, bool IncludeSpace);
    void pNewPage();
    void pPrint(const QString& PrintVar, double LeftMargin, bool SameLine);
    void pPrintedDate(bool PrintCentered = false, double LeftMargin = 0, bool SameLine = false);
    void pStartDoc();
    void SetFontBold(bool YesNo);
    bool FontBold() const;
    void SetFontItalic(bool YesNo);
    bool FontItalic() const;
    bool pEndOfPage(double Less = 0, bool SaveRoomForFooter = false);
    void SetFontUnderline(bool YesNo);
    bool FontUnderline() const;
    void pHalfSpace();
    void pDoubleLine(double LeftPos, double RightPos, int LineWidth, bool IncludeSpace);
    void pVerticalLine(double LeftPos, double TopPos, double BottomPos, int LineWidth);
    void pSpaces(double RightMargin = 0, double LeftMargin = 0, bool UseSymbol = false);
    void p15Space();
    // An empty FooterText is replaced by the "Printed: ..." line (written back).
    void pFooter(QString& FooterText);
    // Omitted arguments (null QVariant / empty title) keep the stored title, subtitle and italic flag.
    void pHeader(const QString& MainTitle = {}, const QVariant& SubTitle = {}, const QVariant& ItalicMain = {});
    void pBullet(double LeftMargin = 0);
    void pQuarterSpace();
    void pDots(double RightMargin, double LeftMargin = 0);
    // The page number as printed: 1 while the first page is drawn.
    QVariant GetPage() const;
    bool SendToPrinter() const;
    void SetSendToPrinter(bool vNewValue);
    double GetPaperHeight() const;
    // Sets the page width to 8 and returns 8; every later page-wide member uses 8.
    double GetPaperWidth();
    double CurrentX() const;
    void SetCurrentX(double NewXvalue);
    // The first reading after gAdjustFirstY was set is 0.06 above the canvas position.
    double CurrentY();
    void SetCurrentY(double NewYvalue);
    QString GetStripQuotes(const QString& TextString) const;
    int Orientation() const;
    void SetOrientation(int vNewValue);
    int DrawWidth() const;
    void SetDrawWidth(int NewWidth);
    OleColor BackColor() const;
    // -1: transparent text on white; otherwise opaque text on NewColor.
    void SetBackColor(long long NewColor);
    QString FontName() const;
    void SetFontName(const QString& NewFont);
    double GetTextWidth(const QString& TextString) const;
    double GetTextHeight(const QString& TextString = {}) const;
    bool FontTransparent() const;
    void SetFontTransparent(bool vNewValue);
    QString ReportTitle() const { return oReportTitle; }
    void SetReportTitle(const QString& vNewValue) { oReportTitle = vNewValue; }
    QString ReportSubTitle() const { return oReportSubTitle; }
    void SetReportSubTitle(const QString& vNewValue) { oReportSubTitle = vNewValue; }

    // The page images' folder (with a trailing "/"), empty before pStartDoc or when it could
    // not be created; and the path of page n's image.
    QString TempPath() const { return oTempPath; }
    QString PageImagePath(int page) const;
    // The canvas bound by pStartDoc (nullptr before).
    CanvasSurface* Canvas() const;

private:
    void pRefreshLine();
    // The bound canvas; RuntimeError 91 before pStartDoc has bound one.
    CanvasSurface& canvas() const;
    double ruleSpacing() const;
    double sampleHeight() const;
    struct SavedFont;
    SavedFont saveFont() const;
    void restoreFont(const SavedFont& saved);
    bool savePage();

    CanvasSurface* oCanvas = nullptr;
    // The window that owns the canvas: once it is gone the canvas is too.
    QPointer<QObject> canvasOwner_;
    // A footer is being drawn: its own text never starts a new page (which would draw a footer).
    bool inFooter_ = false;
    int oCanvasScaleMode = 0;
    double oPaperWidth = 0;
    double oPaperHeight = 0;
    int oOrientation = 1;
    QString oReportTitle;
    QString oReportSubTitle;
    bool oItalicTitle = true;
    int oPageIndex = 0;
    QString oTempPath;
    std::shared_ptr<QTemporaryDir> oTempDir;
};
