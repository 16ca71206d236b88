// The print engine's text and drawing members: printing, wrapping, centring, spacing, rules,
// boxes, circles, pictures, the text functions and the font and colour properties.
#include "print/cls_multi_pg_preview.h"

#include "platform/runtime_error.h"
#include "print/canvas_surface.h"
#include "print/frm_multi_pg_preview.h"
#include "print/printer_surface.h"
#include "print/text_helpers.h"

#include <QDateTime>
#include <QLocale>
#include <QThread>
#include <algorithm>
#include <cmath>

namespace {
constexpr int ErrInvalidProcedureCall = 5;

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Mid$(text, start, length) with a 1-based start; a negative length is the toolkit's error 5.
QString mid(const QString& text, qsizetype start, qsizetype length)
{
    if (length < 0)
        throw RuntimeError(ErrInvalidProcedureCall);
    return text.mid(start - 1, length);
}
} // namespace

// Gap put above and below rules: 0.07 of a unit when oScaleMode is 7, otherwise 0.03, in the unit
// of the current scale mode.
double clsMultiPgPreview::ruleSpacing() const { return oScaleMode == 7 ? 0.07 : 0.03; }
// Height of one line of sample text in the current font. It is the default box height and,
// measured at 10 points, sets the default bottom of a vertical line.
double clsMultiPgPreview::sampleHeight() const { return GetTextHeight(QStringLiteral("Sample Text")); }

// Prints text at LeftMargin, or at the current x when LeftMargin is -1. Text that holds a line
// break, or is too wide to end before the paper's edge, goes to pMultiline instead, which wraps
// 0.1 inside that edge. Empty text skips the check and, with SameLine false, only ends the line;
// the spacing methods below rely on this to move down.
void clsMultiPgPreview::pPrint(const QString& PrintVar, double LeftMargin, bool SameLine)
{
    if (!PrintVar.isEmpty()) {
        if (LeftMargin == -1)
            LeftMargin = canvas().CurrentX();
        const double w = GetTextWidth(PrintVar);
        if (hasLineBreak(PrintVar) || LeftMargin + w > oPaperWidth) {
            pMultiline(PrintVar, LeftMargin, oPaperWidth - 0.1, QString(), SameLine, true);
            return;
        }
    }
    // For empty text a -1 margin was not replaced above, so this test keeps the current x. Any
    // other negative margin does the same.
    if (LeftMargin >= 0)
        canvas().SetCurrentX(LeftMargin);
    canvas().Print(PrintVar, SameLine);
}

// Word-wraps between the margins. A line breaks after the last character below code 33 (blank or
// control) seen on it, and at each carriage return. Lines after the first begin with IndentChar,
// whose width counts against the room. With UsePageBreaks, a full page after any printed line gets
// footer, new page and header, in that order, before wrapping goes on.
void clsMultiPgPreview::pMultiline(const QString& PrintVar, double LeftMargin, double RightMargin,
                                   const QString& IndentChar, bool SameLine, bool UsePageBreaks)
{
    if (LeftMargin == -1)
        LeftMargin = canvas().CurrentX();
    // A left margin within 0.1 of the edge, or past it, is pulled back to 0.5 before the edge.
    if (LeftMargin > oPaperWidth - 0.1)
        LeftMargin = oPaperWidth - 0.5;
    if (RightMargin < LeftMargin)
        RightMargin = oPaperWidth - 0.1;
    const double available = RightMargin - LeftMargin;
    // Empty text just ends the line through pPrint.
    if (PrintVar.isEmpty()) {
        pPrint(QString(), -1, SameLine);
        return;
    }
    const qsizetype n = PrintVar.size();
    // start is the 1-based first character of the pending line and consumed counts characters
    // already printed. breakAt is the break length within the pending line; n means no break seen
    // yet.
    qsizetype start = 1, consumed = 0, breakAt = n;
    QString indent;
    const bool hasBreaks = hasLineBreak(PrintVar);
    // If the text contains line breaks, each line has them removed and its ends trimmed. Otherwise
    // characters print as they are, spaces included.
    auto lineText = [&](const QString& chars) {
        return indent + (hasBreaks ? GetRemoveCRLF(chars).trimmed() : chars);
    };
    for (qsizetype i = 1; i <= n; ++i) {
        const qsizetype r = i - consumed;
        const QChar c = PrintVar[i - 1];
        if (c.unicode() < 33)
            breakAt = r;
        // Example: "ab cd" where "ab c" fits but "ab cd" does not. The space sets breakAt 3 at i =
        // 3. At i = 5 the line is too long, so "ab " prints, consumed becomes 3 and start 4. The
        // loop then ends and "cd" prints below.
        const bool tooLong = GetTextWidth(mid(PrintVar, start, r)) + GetTextWidth(indent) >= available;
        if (c == QLatin1Char('\r') || tooLong) {
            // With no blank on this line, the break falls before the current character, shortened
            // further by the indent's length.
            if (breakAt > r)
                breakAt = r - indent.size() - 1;
            const QString line = lineText(mid(PrintVar, start, breakAt));
            canvas().SetCurrentX(LeftMargin);
            canvas().Print(line, false);
            consumed += breakAt;
            start = consumed + 1;
            breakAt = n;
            indent = IndentChar;
            // Skipped while inFooter_ is set, so printing done during a footer never starts
            // another page.
            if (UsePageBreaks && !inFooter_ && pEndOfPage(0, true)) {
                QString footer;
                pFooter(footer);
                pNewPage();
                pHeader();
            }
        }
    }
    // The text after the last break is the final line. Only it honours SameLine, so the caller can
    // continue after the block.
    const QString rest = lineText(PrintVar.mid(start - 1));
    canvas().SetCurrentX(LeftMargin);
    canvas().Print(rest, SameLine);
}

// Wraps like pMultiline but centres each trimmed line between LeftMargin and RightMargin (the
// paper width for -1), with no indent and no page breaks. With RemoveCrLf set, a carriage return
// forces no break and line breaks are only stripped.
void clsMultiPgPreview::pCenterMultiline(const QString& PrintVar, double LeftMargin, double RightMargin,
                                         bool RemoveCrLf, bool SameLine)
{
    if (RightMargin == -1)
        RightMargin = oPaperWidth;
    const double available = RightMargin - LeftMargin;
    // Empty text only ends the line; x is left alone.
    if (PrintVar.isEmpty()) {
        canvas().Print(QString(), false);
        return;
    }
    const qsizetype n = PrintVar.size();
    qsizetype start = 1, consumed = 0, breakAt = n;
    const bool hasBreaks = hasLineBreak(PrintVar);
    auto printCentred = [&](const QString& chars, bool sameLine) {
        QString line = chars.trimmed();
        if (hasBreaks)
            line = GetRemoveCRLF(line);
        canvas().SetCurrentX((available - GetTextWidth(line)) / 2 + LeftMargin);
        canvas().Print(line, sameLine);
    };
    for (qsizetype i = 1; i <= n; ++i) {
        const qsizetype r = i - consumed;
        const QChar c = PrintVar[i - 1];
        if (c.unicode() < 33)
            breakAt = r;
        // Unlike pMultiline, the width test has no indent term.
        const bool tooLong = GetTextWidth(mid(PrintVar, start, r)) >= available;
        if (tooLong || (c == QLatin1Char('\r') && !RemoveCrLf)) {
            if (breakAt > r)
                breakAt = r - 1;
            printCentred(mid(PrintVar, start, breakAt), false);
            consumed += breakAt;
            start = consumed + 1;
            breakAt = n;
        }
    }
    // Final piece after the last break; SameLine applies only here.
    printCentred(PrintVar.mid(start - 1), SameLine);
}

// Centres text in a column ColWidth wide starting at LeftMargin. A ColWidth of -1 becomes the
// paper width less LeftMargin, and that value is written back to the caller. Example: paper 8.5,
// LeftMargin 0.5 and text 2 wide give ColWidth 8 and x = 3 + 0.5 = 3.5. Text wider than the paper
// is wrapped and centred with line breaks removed.
void clsMultiPgPreview::pCenter(const QString& PrintVar, bool SameLine, double& ColWidth, double LeftMargin)
{
    if (ColWidth == -1)
        ColWidth = oPaperWidth - LeftMargin;
    const double w = GetTextWidth(PrintVar);
    if (w <= oPaperWidth) {
        canvas().SetCurrentX((ColWidth - w) / 2 + LeftMargin);
        // -1 keeps the x just set. pPrint still wraps if the text would run past the edge from
        // there.
        pPrint(PrintVar, -1, SameLine);
    } else {
        pCenterMultiline(PrintVar, LeftMargin, ColWidth + LeftMargin, true, SameLine);
    }
}

// Prints text so it ends at RightMargin. With -1 the end is the current x plus the width, so the
// text starts at the current x.
void clsMultiPgPreview::pRightJust(const QString& PrintVar, double RightMargin, bool SameLine)
{
    const double w = GetTextWidth(PrintVar);
    if (RightMargin == -1)
        RightMargin = canvas().CurrentX() + w;
    canvas().SetCurrentX(RightMargin - w);
    canvas().Print(PrintVar, SameLine);
}

// Ends the text xFromRight before the paper's edge: paper 8.5, text 2 wide and xFromRight 0.5 put
// x at 6.
void clsMultiPgPreview::pRightTab(const QString& PrintVar, double xFromRight, bool SameLine)
{
    const double w = GetTextWidth(PrintVar);
    canvas().SetCurrentX(oPaperWidth - (w + xFromRight));
    canvas().Print(PrintVar, SameLine);
}

// Prints text rotated by Degree, clamped into 0..359 (400 becomes 359, -10 becomes 0), at
// LeftMargin or at the current x for -1. Empty text prints nothing.
void clsMultiPgPreview::pPrintRotate(const QString& PrintVar, int Degree, double LeftMargin)
{
    if (PrintVar.isEmpty())
        return;
    Degree = std::clamp(Degree, 0, 359);
    if (LeftMargin != -1)
        canvas().SetCurrentX(LeftMargin);
    ResumeNext([&] { canvas().PrintRotated(PrintVar, Degree); });
}

// Prints "Printed: " with the local date and time in a fixed pattern, at 9 points with all styles
// off. The caller's size and styles are restored afterwards; font name and colour are never
// changed. Centred output spans the whole paper from 0.
void clsMultiPgPreview::pPrintedDate(bool PrintCentered, double LeftMargin, bool SameLine)
{
    const int size = FontSize();
    const bool bold = FontBold(), italic = FontItalic(), underline = FontUnderline(), strikethru = FontStrikethru();
    SetFontSize(9);
    SetFontBold(false);
    SetFontItalic(false);
    SetFontUnderline(false);
    SetFontStrikethru(false);
    const QString text = QStringLiteral("Printed: ")
                         + QLocale::system().toString(QDateTime::currentDateTime(), QStringLiteral("ddd. MMM. d, yyyy @ h:mm AP"));
    if (PrintCentered) {
        double colWidth = -1;
        pCenter(text, SameLine, colWidth, 0);
    } else {
        pPrint(text, LeftMargin, SameLine);
    }
    SetFontSize(size);
    SetFontBold(bold);
    SetFontItalic(italic);
    SetFontUnderline(underline);
    SetFontStrikethru(strikethru);
}

// Ends the line, then prints the notice at 0.5 in 12-point bold with fore colour 255. These
// settings are not restored, so later text keeps them.
void clsMultiPgPreview::pCancled()
{
    SetFontSize(12);
    SetFontBold(true);
    SetForeColor(255);
    pPrint(QString(), -1, false);
    pPrint(QStringLiteral("**** PRINTING CANCLED ****"), 0.5, false);
}

// Moves down about half a line by printing an empty line at half the size, never below 1 point,
// then restores the size.
void clsMultiPgPreview::pHalfSpace()
{
    const int size = FontSize();
    SetFontSize(std::max(1, size / 2));
    pPrint(QString(), -1, false);
    SetFontSize(size);
}

void clsMultiPgPreview::pQuarterSpace()
{
    const int size = FontSize();
    // Quarter of the size, floored and at least 1: 10 points give 2, 3 points give 1.
    SetFontSize(std::max(1, size / 4));
    pPrint(QString(), -1, false);
    SetFontSize(size);
}

// A full empty line, then one at half size, for about one and a half lines.
void clsMultiPgPreview::p15Space()
{
    const int size = FontSize();
    pPrint(QString(), -1, false);
    // At size 1 the half line is 0 points; the surface draws anything below 1 point at 1.
    SetFontSize(size / 2);
    pPrint(QString(), -1, false);
    SetFontSize(size);
}

// Prints dots on the same line from the current x, or from LeftMargin when it is above 0, until x
// reaches RightMargin. A dot width of 0 would never move x, so the loop does not run then.
void clsMultiPgPreview::pDots(double RightMargin, double LeftMargin)
{
    if (LeftMargin > 0)
        canvas().SetCurrentX(LeftMargin);
    const QString dot = QStringLiteral(".");
    const double w = GetTextWidth(dot);
    // A dot that would pass the page's edge would wrap to the next line and start over: stop.
    while (canvas().CurrentX() < RightMargin && w > 0 && canvas().CurrentX() + w <= oPaperWidth)
        pPrint(dot, -1, true);
}

// Fills from LeftMargin (current x for -1) to RightMargin (paper width for -1). It uses spaces, or
// with UseSymbol a backslash in the Symbol font and colour 65280. Font name and fore colour are
// restored; other font settings are untouched.
void clsMultiPgPreview::pSpaces(double RightMargin, double LeftMargin, bool UseSymbol)
{
    const QString name = FontName();
    const OleColor color = ForeColor();
    if (LeftMargin != -1)
        canvas().SetCurrentX(LeftMargin);
    if (RightMargin == -1)
        RightMargin = oPaperWidth;
    QString fill = QStringLiteral(" ");
    if (UseSymbol) {
        fill = QStringLiteral("\\");
        SetFontName(QStringLiteral("Symbol"));
        SetForeColor(65280);
    }
    const double w = GetTextWidth(fill);
    // As with the dots: a fill that would pass the page's edge ends the filling.
    while (canvas().CurrentX() < RightMargin && w > 0 && canvas().CurrentX() + w <= oPaperWidth)
        pPrint(fill, -1, true);
    SetFontName(name);
    SetForeColor(color);
}

// Prints Symbol character 183 and two spaces on the same line, so the item's text follows. The
// styles are cleared for the bullet and restored with the font name; size and colour stay.
void clsMultiPgPreview::pBullet(double LeftMargin)
{
    if (LeftMargin == -1)
        LeftMargin = canvas().CurrentX();
    const QString name = FontName();
    const bool bold = FontBold(), italic = FontItalic(), underline = FontUnderline(), strikethru = FontStrikethru();
    SetFontName(QStringLiteral("Symbol"));
    SetFontBold(false);
    SetFontItalic(false);
    SetFontUnderline(false);
    SetFontStrikethru(false);
    pPrint(QString(QChar(183)) + QStringLiteral("  "), LeftMargin, true);
    SetFontName(name);
    SetFontBold(bold);
    SetFontItalic(italic);
    SetFontUnderline(underline);
    SetFontStrikethru(strikethru);
}

// Draws a horizontal rule at the current y from LeftMargin (current x for -1) to RightMargin, or
// to the paper's edge if RightMargin is not right of LeftMargin. A LineWidth above 0 applies to
// this rule only. IncludeSpace adds the rule gap above and below.
void clsMultiPgPreview::pLine(double LeftMargin, double RightMargin, int LineWidth, bool IncludeSpace)
{
    if (LeftMargin == -1)
        LeftMargin = canvas().CurrentX();
    if (IncludeSpace)
        SetCurrentY(CurrentY() + ruleSpacing());
    const int savedWidth = canvas().DrawWidth();
    if (LineWidth > 0)
        canvas().SetDrawWidth(LineWidth);
    const double x = canvas().CurrentX();
    if (RightMargin <= LeftMargin)
        RightMargin = oPaperWidth;
    const double y = canvas().CurrentY();
    canvas().Line(LeftMargin, y, RightMargin, y, canvas().ForeColor());
    // x goes back to its value before drawing; y stays at the rule, plus the gap with
    // IncludeSpace.
    canvas().SetCurrentX(x);
    if (LineWidth > 0)
        canvas().SetDrawWidth(savedWidth);
    if (IncludeSpace)
        SetCurrentY(CurrentY() + ruleSpacing());
}

// Draws two rules, each one gap below the last, and always leaves one more gap below. Example with
// oScaleMode 7 from y: rules at y + 0.07 and y + 0.14, ending at y + 0.21, or y + 0.28 with
// IncludeSpace. -1 is not read as the current x here.
void clsMultiPgPreview::pDoubleLine(double LeftPos, double RightPos, int LineWidth, bool IncludeSpace)
{
    const int savedWidth = canvas().DrawWidth();
    if (LineWidth > 0)
        canvas().SetDrawWidth(LineWidth);
    const double x = canvas().CurrentX();
    if (RightPos <= LeftPos)
        RightPos = oPaperWidth;
    const double spacing = ruleSpacing();
    canvas().SetCurrentY(canvas().CurrentY() + spacing);
    canvas().Line(LeftPos, canvas().CurrentY(), RightPos, canvas().CurrentY(), canvas().ForeColor());
    canvas().SetCurrentY(canvas().CurrentY() + spacing);
    canvas().Line(LeftPos, canvas().CurrentY(), RightPos, canvas().CurrentY(), canvas().ForeColor());
    canvas().SetCurrentY(canvas().CurrentY() + spacing);
    canvas().SetCurrentX(x);
    if (LineWidth > 0)
        canvas().SetDrawWidth(savedWidth);
    if (IncludeSpace)
        SetCurrentY(CurrentY() + spacing);
}

// Draws a vertical line and then restores x and y. -1 means the current x, the current y, and for
// BottomPos the paper height less two sample heights at 10 points. A LeftPos past the paper is
// pulled to 0.01 inside it.
void clsMultiPgPreview::pVerticalLine(double LeftPos, double TopPos, double BottomPos, int LineWidth)
{
    const int savedWidth = canvas().DrawWidth();
    const double x = canvas().CurrentX();
    const double y = CurrentY();
    if (LineWidth > 0)
        canvas().SetDrawWidth(LineWidth);
    if (BottomPos == -1) {
        const int size = FontSize();
        SetFontSize(10);
        BottomPos = oPaperHeight - 2 * sampleHeight();
        SetFontSize(size);
    }
    if (LeftPos == -1)
        LeftPos = canvas().CurrentX();
    if (LeftPos > oPaperWidth)
        LeftPos = oPaperWidth - 0.01;
    if (TopPos == -1)
        TopPos = canvas().CurrentY();
    canvas().Line(LeftPos, TopPos, LeftPos, BottomPos, canvas().ForeColor());
    canvas().SetCurrentX(x);
    canvas().SetCurrentY(y);
    if (LineWidth > 0)
        canvas().SetDrawWidth(savedWidth);
}

// Draws a rectangle and restores x and y. -1 gives the current x, the current y, the paper width
// and one sample height. UseForeColor means the fore colour for the line and the line colour for
// the fill. FilledBox 1 only sets fill style 1; any other value is used as this box's fill style
// with ColorFill, and the style then returns to 1.
void clsMultiPgPreview::pBox(double bLeft, double bTop, double bWidth, double bHeight, OleColor ColorLine,
                             OleColor ColorFill, int FilledBox)
{
    const double y = canvas().CurrentY(), x = canvas().CurrentX();
    if (ColorLine == UseForeColor)
        ColorLine = ForeColor();
    if (ColorFill == UseForeColor)
        ColorFill = ColorLine;
    if (bLeft == -1)
        bLeft = x;
    if (bTop == -1)
        bTop = y;
    if (bWidth == -1)
        bWidth = oPaperWidth;
    if (bHeight == -1)
        bHeight = sampleHeight();
    bool changed = false;
    if (FilledBox == 1) {
        canvas().SetFillStyle(1);
    } else {
        canvas().SetFillColor(ColorFill);
        canvas().SetFillStyle(FilledBox);
        changed = true;
    }
    canvas().Line(bLeft, bTop, bLeft + bWidth, bTop + bHeight, ColorLine, LineShape::Box);
    if (changed)
        canvas().SetFillStyle(1);
    canvas().SetCurrentX(x);
    canvas().SetCurrentY(y);
}

// Draws a circle or ellipse centred at (bLeft, bTop). A FilledCircle other than 1 becomes the fill
// style for this shape, and style 1 is set again afterwards either way. The position is neither
// saved nor restored.
void clsMultiPgPreview::pCircle(double bLeft, double bTop, double bRadius, OleColor ColorLine, OleColor ColorFill,
                                int FilledCircle, double AspectRatio)
{
    if (ColorLine == UseForeColor)
        ColorLine = ForeColor();
    if (ColorFill == UseForeColor)
        ColorFill = ColorLine;
    if (FilledCircle != 1) {
        canvas().SetFillStyle(FilledCircle);
        canvas().SetFillColor(ColorFill);
    }
    // An aspect of 0 (not given) draws a round circle.
    canvas().Circle(bLeft, bTop, bRadius, ColorLine, AspectRatio > 0 ? AspectRatio : 1.0);
    canvas().SetFillStyle(1);
}

// Paints NewPic into a box. A zero width or height takes the other's value. If both are zero,
// ScaleToFit is set (the caller sees it) and the box becomes the whole scaled area. A null or
// zero-width picture throws ErrInvalidPropertyValue before drawing.
void clsMultiPgPreview::pPrintPicture(const QImage& NewPic, double LeftMargin, double TopMargin, double pWidth,
                                      double pHeight, bool& ScaleToFit, bool MaintainRatio)
{
    if (pWidth == 0)
        pWidth = pHeight;
    if (pHeight == 0)
        pHeight = pWidth;
    if (pWidth == 0 && pHeight == 0)
        ScaleToFit = true;
    if (NewPic.isNull() || NewPic.width() == 0)
        throw RuntimeError(ErrInvalidPropertyValue);
    // Height over width: 200 by 100 pixels gives 0.5.
    const double ratio = double(NewPic.height()) / NewPic.width();
    double w = ScaleToFit ? canvas().ScaleWidth() : pWidth;
    double h = ScaleToFit ? canvas().ScaleHeight() : pHeight;
    // Keeping the ratio, the tighter side wins. With ratio 0.5 in a 6 by 4 box, 4 / 6 exceeds 0.5,
    // so h becomes 3 and a -1 top centres it vertically. In a 6 by 2 box, w becomes 4 and a -1
    // left centres it across.
    if (MaintainRatio) {
        if (w != 0 && h / w <= ratio) {
            w = h / ratio;
            if (LeftMargin == -1)
                LeftMargin = (canvas().ScaleWidth() - w) / 2;
            if (TopMargin == -1)
                TopMargin = canvas().ScaleTop();
        } else {
            h = w * ratio;
            if (LeftMargin == -1)
                LeftMargin = canvas().ScaleLeft();
            if (TopMargin == -1)
                TopMargin = (canvas().ScaleHeight() - h) / 2;
        }
    } else {
        // Without the ratio the picture is stretched to w by h.
        if (LeftMargin == -1)
            LeftMargin = canvas().ScaleLeft();
        if (TopMargin == -1)
            TopMargin = (canvas().ScaleHeight() - h) / 2;
    }
    canvas().PaintPicture(NewPic, LeftMargin, TopMargin, w, h);
}

// Sets an opaque text background of 16777215, prints a quarter space and returns to the saved x
// and y, with 1 ms sleeps between steps. Later text keeps that background.
void clsMultiPgPreview::pRefreshLine()
{
    const double x = canvas().CurrentX(), y = canvas().CurrentY();
    QThread::msleep(1);
    SetBackColor(16777215);
    QThread::msleep(1);
    pQuarterSpace();
    QThread::msleep(1);
    canvas().SetCurrentX(x);
    canvas().SetCurrentY(y);
    QThread::msleep(1);
}

QString clsMultiPgPreview::GetRemoveCRLF(const QString& TextString) const { return RemoveLineBreaks(TextString); }
QString clsMultiPgPreview::GetFormalCase(const QString& TextString) const { return FormalCase(TextString); }
QString clsMultiPgPreview::GetStripQuotes(const QString& TextString) const { return StripQuotes(TextString); }

// Measured in the canvas's current font and scale units, so results follow whatever font and scale
// are in force at the call.
double clsMultiPgPreview::GetTextWidth(const QString& TextString) const { return canvas().TextWidth(TextString); }
double clsMultiPgPreview::GetTextHeight(const QString& TextString) const { return canvas().TextHeight(TextString); }

// Sets the canvas font, then prints empty text on the same line.
void clsMultiPgPreview::pFontName(const QString& pFontName)
{
    canvas().SetFontName(pFontName);
    canvas().Print(QString(), true);
}

QString clsMultiPgPreview::FontName() const { return canvas().FontName(); }
void clsMultiPgPreview::SetFontName(const QString& NewFont) { canvas().SetFontName(NewFont); }
// The canvas size is fractional. std::nearbyint uses the current rounding mode, which by default
// takes 10.5 to 10.
int clsMultiPgPreview::FontSize() const { return int(std::nearbyint(canvas().FontSize())); }
void clsMultiPgPreview::SetFontSize(int pSize) { canvas().SetFontSize(pSize); }
bool clsMultiPgPreview::FontBold() const { return canvas().FontBold(); }
void clsMultiPgPreview::SetFontBold(bool YesNo) { canvas().SetFontBold(YesNo); }
bool clsMultiPgPreview::FontItalic() const { return canvas().FontItalic(); }
void clsMultiPgPreview::SetFontItalic(bool YesNo) { canvas().SetFontItalic(YesNo); }
bool clsMultiPgPreview::FontUnderline() const { return canvas().FontUnderline(); }
void clsMultiPgPreview::SetFontUnderline(bool YesNo) { canvas().SetFontUnderline(YesNo); }
bool clsMultiPgPreview::FontStrikethru() const { return canvas().FontStrikethru(); }
void clsMultiPgPreview::SetFontStrikethru(bool YesNo) { canvas().SetFontStrikethru(YesNo); }
bool clsMultiPgPreview::FontTransparent() const { return canvas().FontTransparent(); }
void clsMultiPgPreview::SetFontTransparent(bool vNewValue) { canvas().SetFontTransparent(vNewValue); }
OleColor clsMultiPgPreview::ForeColor() const { return canvas().ForeColor(); }
void clsMultiPgPreview::SetForeColor(OleColor NewColor) { canvas().SetForeColor(NewColor); }
int clsMultiPgPreview::DrawWidth() const { return canvas().DrawWidth(); }
void clsMultiPgPreview::SetDrawWidth(int NewWidth) { canvas().SetDrawWidth(NewWidth); }
OleColor clsMultiPgPreview::BackColor() const { return canvas().BackColor(); }

// -1 makes text transparent, though the text back colour is still set to 16777215. Any other value
// makes text opaque on that colour. The long long type lets -1 sit beside the full colour range.
void clsMultiPgPreview::SetBackColor(long long NewColor)
{
    if (NewColor == -1) {
        canvas().SetFontTransparent(true);
        canvas().SetTextBackColor(16777215);
    } else {
        canvas().SetFontTransparent(false);
        canvas().SetTextBackColor(OleColor(NewColor));
    }
}
