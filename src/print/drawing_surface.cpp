/*
 * Draws on a surface whose pen position is held in device pixels and converted to and from the
 * caller's units through an origin and a pixels-per-unit factor per axis. SetScaleMode and Scale
 * set mode and origin, then ResetScale recomputes the factors from the drawable size and Dpi.
 * Print, Line, Circle and PaintPicture record a DrawnItem before painting: it is appended to
 * DrawingRecord while active and always passed to OnRecord. They paint only when Painter returns
 * one, so measuring and recording work without a painter.
 */
#include "print/drawing_surface.h"

#include "print/drawing_record.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {
// Device pixels per unit of a fixed scale mode at dpi dots per inch (0 for the user scale).
double pixelsPerUnit(int mode, double dpi)
{
    // At 96 dpi: inches give 96 pixels per unit, millimetres about 3.78, points about 1.33.
    switch (mode) {
    case vbTwips: return dpi / 1440.0;
    case vbPoints: return dpi / 72.0;
    case vbPixels: return 1.0;
    case vbInches: return dpi;
    case vbMillimeters: return dpi / 25.4;
    case vbCentimeters: return dpi / 2.54;
    default: return 0.0;
    }
}

// Style 0 is solid and 2 to 7 are hatches; 1 and any other value mean no fill.
Qt::BrushStyle hatchOf(int fillStyle)
{
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::FDiagPattern;
    case 5: return Qt::BDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}
} // namespace

DrawingSurface::DrawingSurface(QString deviceName) : deviceName_(std::move(deviceName)) {}

DrawingSurface::~DrawingSurface() = default;

// Drawable size in twips: 816 pixels at 96 dpi give 816 * 1440 / 96 = 12240.
int DrawingSurface::Width() const { return int(std::lround(DrawableWidthPx() * 1440.0 / Dpi())); }
int DrawingSurface::Height() const { return int(std::lround(DrawableHeightPx() * 1440.0 / Dpi())); }

// With origin 0 and 96 pixels per inch, x = 1.5 maps to 144 pixels.
double DrawingSurface::ToPxX(double x) const { return (x - scaleLeft_) * pxPerUnitX_; }
double DrawingSurface::ToPxY(double y) const { return (y - scaleTop_) * pxPerUnitY_; }
double DrawingSurface::ToUnitsX(double px) const { return px / pxPerUnitX_ + scaleLeft_; }
double DrawingSurface::ToUnitsY(double px) const { return px / pxPerUnitY_ + scaleTop_; }

// Because the position is stored in pixels, it stays on the same spot when the scale changes and
// reads back in the new units.
double DrawingSurface::CurrentX() const { return ToUnitsX(posXPx_); }
double DrawingSurface::CurrentY() const { return ToUnitsY(posYPx_); }
void DrawingSurface::SetCurrentX(double x) { posXPx_ = ToPxX(x); }
void DrawingSurface::SetCurrentY(double y) { posYPx_ = ToPxY(y); }

// Fixed modes reset the origin to 0; switching to the user mode keeps the earlier origin and size.
void DrawingSurface::SetScaleMode(int mode)
{
    scaleMode_ = mode;
    if (mode != vbUser) {
        scaleLeft_ = 0;
        scaleTop_ = 0;
    }
    ResetScale();
}

void DrawingSurface::ResetScale()
{
    // 800 pixels over a scale width of 100 give 8 per unit. A zero scale size or an empty drawable
    // falls back to 1, and a negative scale size flips that axis.
    if (scaleMode_ == vbUser) {
        const double w = DrawableWidthPx(), h = DrawableHeightPx();
        pxPerUnitX_ = (scaleWidth_ != 0 && w > 0) ? w / scaleWidth_ : 1.0;
        pxPerUnitY_ = (scaleHeight_ != 0 && h > 0) ? h / scaleHeight_ : 1.0;
        return;
    }
    pxPerUnitX_ = pxPerUnitY_ = pixelsPerUnit(scaleMode_, Dpi());
    // Fixed modes derive the scale size instead: 816 pixels at 96 per inch is 8.5 inches.
    scaleWidth_ = DrawableWidthPx() / pxPerUnitX_;
    scaleHeight_ = DrawableHeightPx() / pxPerUnitY_;
}

// Maps (x1, y1) to the drawable's top left and (x2, y2) to its bottom right; Scale(0, 0, 100, 50)
// gives a 100 by 50 unit area.
void DrawingSurface::Scale(double x1, double y1, double x2, double y2)
{
    scaleMode_ = vbUser;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
    ResetScale();
}

void DrawingSurface::HomePosition()
{
    posXPx_ = 0;
    posYPx_ = 0;
}

// Maps three names to Liberation faces, ignoring case, and passes others through. Records keep the
// name as set, not the face.
QString DrawingSurface::FaceFor(const QString& fontName)
{
    if (fontName.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (fontName.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (fontName.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return fontName;
}

QFont DrawingSurface::CurrentFont() const
{
    QFont font(FaceFor(fontName_));
    font.setPointSizeF(std::max(1.0, fontSize_));
    font.setBold(bold_);
    font.setItalic(italic_);
    font.setUnderline(underline_);
    font.setStrikeOut(strikethru_);
    // Widths must add up exactly as measured: no hinting of advances.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void DrawingSurface::SetFontName(const QString& name) { fontName_ = name; }
void DrawingSurface::SetFontSize(double points) { fontSize_ = points; }
void DrawingSurface::SetFontBold(bool on) { bold_ = on; }
void DrawingSurface::SetFontItalic(bool on) { italic_ = on; }
void DrawingSurface::SetFontUnderline(bool on) { underline_ = on; }
void DrawingSurface::SetFontStrikethru(bool on) { strikethru_ = on; }
void DrawingSurface::SetFontTransparent(bool on) { fontTransparent_ = on; }
void DrawingSurface::SetForeColor(OleColor color) { foreColor_ = color; }
void DrawingSurface::SetBackColor(OleColor color) { backColor_ = color; }
void DrawingSurface::SetTextBackColor(OleColor color) { textBackColor_ = color; }
void DrawingSurface::SetFillColor(OleColor color) { fillColor_ = color; }
void DrawingSurface::SetFillStyle(int style) { fillStyle_ = style; }
void DrawingSurface::SetDrawWidth(int width) { drawWidth_ = std::max(1, width); }

double DrawingSurface::TextWidth(const QString& text) const
{
    const QFontMetricsF metrics(CurrentFont(), MetricsDevice());
    // A 48-pixel advance at 96 pixels per inch measures 0.5.
    return metrics.horizontalAdvance(text) / pxPerUnitX_;
}

double DrawingSurface::TextHeight(const QString& text) const
{
    const QFontMetricsF metrics(CurrentFont(), MetricsDevice());
    // One line height per line, so "a\nb" counts two.
    const int lines = std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1);
    return metrics.height() * lines / pxPerUnitY_;
}

// Stamps the item with this surface's name, page and scale mode. OnRecord sees every item whether
// or not the shared record is on.
void DrawingSurface::record(DrawnItem& item)
{
    item.device = deviceName_;
    item.page = page_;
    item.scaleMode = scaleMode_;
    if (DrawingRecord::Active())
        DrawingRecord::Append(item);
    OnRecord(item);
}

void DrawingSurface::recordText(const QString& text, bool sameLine, double degrees)
{
    DrawnItem item;
    item.kind = DrawnItem::Text;
    // The position before printing, which is the text's top left.
    item.x = CurrentX();
    item.y = CurrentY();
    item.text = text;
    item.sameLine = sameLine;
    item.degrees = degrees;
    item.fontName = fontName_;
    item.fontSize = fontSize_;
    item.bold = bold_;
    item.italic = italic_;
    item.underline = underline_;
    item.strikethru = strikethru_;
    item.transparent = fontTransparent_;
    item.color = foreColor_;
    item.drawWidth = drawWidth_;
    record(item);
}

void DrawingSurface::recordShape(int kind, double x1, double y1, double x2, double y2, OleColor color)
{
    DrawnItem item;
    // For circles, x2 carries the radius and y2 the aspect.
    item.kind = DrawnItem::Kind(kind);
    item.x = x1;
    item.y = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.color = color;
    item.drawWidth = drawWidth_;
    item.fontName = fontName_;
    item.fontSize = fontSize_;
    record(item);
}

// The page end carries the page it closes; the counter then rises, so later items belong to the
// next page.
void DrawingSurface::RecordPageEnd()
{
    DrawnItem item;
    item.kind = DrawnItem::PageEnd;
    record(item);
    ++page_;
}

// Empty text is neither recorded nor drawn but still moves the position, so Print("", false) is a
// bare line feed of the font's height. y is the text's top, so the baseline is one ascent lower.
// With sameLine x moves past the text; otherwise x returns to pixel 0 and y drops one line.
void DrawingSurface::Print(const QString& text, bool sameLine)
{
    const QFont font = CurrentFont();
    const QFontMetricsF metrics(font, MetricsDevice());
    const double widthPx = metrics.horizontalAdvance(text);
    if (!text.isEmpty()) {
        recordText(text, sameLine, 0);
        if (QPainter* painter = Painter()) {
            painter->setFont(font);
            if (!fontTransparent_)
                painter->fillRect(QRectF(posXPx_, posYPx_, widthPx, metrics.height()), ToQColor(textBackColor_));
            painter->setPen(ToQColor(foreColor_));
            painter->drawText(QPointF(posXPx_, posYPx_ + metrics.ascent()), text);
        }
    }
    if (sameLine) {
        posXPx_ += widthPx;
    } else {
        posXPx_ = 0;
        posYPx_ += metrics.height();
    }
}

// Turns text counter-clockwise by degrees about the position; QPainter rotates clockwise on a
// y-down device, hence -degrees. Empty text leaves the position alone. The position then moves
// along the baseline: at 90 degrees x stays and y rises by the advance.
void DrawingSurface::PrintRotated(const QString& text, double degrees)
{
    const QFont font = CurrentFont();
    const QFontMetricsF metrics(font, MetricsDevice());
    if (text.isEmpty())
        return;
    recordText(text, true, degrees);
    if (QPainter* painter = Painter()) {
        painter->save();
        painter->translate(posXPx_, posYPx_);
        painter->rotate(-degrees);
        painter->setFont(font);
        if (!fontTransparent_)
            painter->fillRect(QRectF(0, 0, metrics.horizontalAdvance(text), metrics.height()), ToQColor(textBackColor_));
        painter->setPen(ToQColor(foreColor_));
        painter->drawText(QPointF(0, metrics.ascent()), text);
        painter->restore();
    }
    const double advance = metrics.horizontalAdvance(text);
    const double radians = degrees * M_PI / 180.0;
    posXPx_ += advance * std::cos(radians);
    posYPx_ -= advance * std::sin(radians);
}

// A filled box is solid in the line colour; otherwise the fill style picks a hatch in the fill
// colour, or no brush.
void DrawingSurface::applyFill(QPainter& painter, OleColor lineColor, bool filledBox) const
{
    if (filledBox)
        painter.setBrush(ToQColor(lineColor));
    else if (hatchOf(fillStyle_) == Qt::NoBrush)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(QBrush(ToQColor(fillColor_), hatchOf(fillStyle_)));
}

void DrawingSurface::Line(double x1, double y1, double x2, double y2, OleColor color, LineShape shape)
{
    const OleColor used = color == UseForeColor ? foreColor_ : color;
    const int kind = shape == LineShape::Segment ? DrawnItem::Line
                     : shape == LineShape::Box   ? DrawnItem::Box
                                                 : DrawnItem::FilledBox;
    recordShape(kind, x1, y1, x2, y2, used);
    if (QPainter* painter = Painter()) {
        QPen pen(ToQColor(used));
        // The pen is at least MinimumPenPx wide, whatever DrawWidth holds.
        pen.setWidthF(std::max<double>(drawWidth_, MinimumPenPx()));
        pen.setCapStyle(Qt::SquareCap);
        painter->setPen(pen);
        const QPointF a(ToPxX(x1), ToPxY(y1)), b(ToPxX(x2), ToPxY(y2));
        if (shape == LineShape::Segment) {
            painter->drawLine(a, b);
        } else {
            applyFill(*painter, used, shape == LineShape::FilledBox);
            // Normalising accepts corners in any order. Clearing the brush afterwards keeps later
            // shapes from inheriting the fill.
            painter->drawRect(QRectF(a, b).normalized());
            painter->setBrush(Qt::NoBrush);
        }
    }
    // The position ends at the second point.
    posXPx_ = ToPxX(x2);
    posYPx_ = ToPxY(y2);
}

void DrawingSurface::LineTo(double x2, double y2, OleColor color, LineShape shape)
{
    Line(CurrentX(), CurrentY(), x2, y2, color, shape);
}

void DrawingSurface::Circle(double x, double y, double radius, OleColor color, double aspect)
{
    const OleColor used = color == UseForeColor ? foreColor_ : color;
    recordShape(DrawnItem::Circle, x, y, radius, aspect, used);
    if (QPainter* painter = Painter()) {
        QPen pen(ToQColor(used));
        pen.setWidthF(std::max<double>(drawWidth_, MinimumPenPx()));
        painter->setPen(pen);
        applyFill(*painter, used, false);
        // The radius runs along the longer axis, in x units.
        double rx = radius * pxPerUnitX_, ry = radius * pxPerUnitX_;
        if (aspect > 1.0)
            rx = ry / aspect;
        else if (aspect > 0)
            ry = rx * aspect;
        painter->drawEllipse(QPointF(ToPxX(x), ToPxY(y)), rx, ry);
        painter->setBrush(Qt::NoBrush);
    }
    posXPx_ = ToPxX(x);
    posYPx_ = ToPxY(y);
}

// Only returns the position to the top left.
void DrawingSurface::Cls() { HomePosition(); }

void DrawingSurface::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    // Recorded even when nothing is drawn, without a painter or with a null image. The position
    // never changes here.
    recordShape(DrawnItem::Picture, x, y, x + width, y + height, 0);
    QPainter* painter = Painter();
    if (!painter || picture.isNull())
        return;
    const QRectF target = QRectF(QPointF(ToPxX(x), ToPxY(y)), QPointF(ToPxX(x + width), ToPxY(y + height))).normalized();
    // The target is rounded to whole pixels. A target smaller than the picture in either direction
    // takes the smoothed scaling path, and an empty target draws nothing.
    const QSize size(int(std::lround(target.width())), int(std::lround(target.height())));
    if (size.width() < picture.width() || size.height() < picture.height()) {
        // A shrunk picture is averaged over the pixels each target pixel covers, so thin rules
        // and letter strokes stay visible (point sampling drops whole rows and columns).
        if (size.isEmpty())
            return;
        painter->drawImage(QPointF(target.topLeft()), picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return;
    }
    // For a same-size or larger target, the picture is drawn straight in with smooth transforms,
    // and the painter state is saved and restored around it.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(target, picture);
    painter->restore();
}
