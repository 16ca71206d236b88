#pragma once
// One drawing surface with the toolkit's picture-box and printer semantics, over QPainter:
// a current position that Print and Line move, scale modes (twips, inches, centimetres, pixels
// or a user scale set by Scale), text width and height in the current scale, fonts, colours,
// draw width and fill style. The preview canvas (CanvasSurface), the printer (PrinterSurface)
// and the test recorder (RecordingSurface) are devices behind it; report code draws only here.
//
// Positions are in the current scale, from the scale's origin (ScaleLeft, ScaleTop). Changing the
// scale mode keeps the position where it is on the page and expresses it in the new unit.
// While DrawingRecord is active every text, line, box, circle, picture and page end drawn on any
// surface is also appended to the record (drawing_record.h).
#include "platform/units.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <memory>

class QPaintDevice;
class QPainter;

enum ScaleModes : int {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

// Fill styles: 0 solid, 1 transparent (the default); 2 to 7 hatches.
enum FillStyles : int { vbFSSolid = 0, vbFSTransparent = 1 };

// What Line draws between its two corners: a segment, a box ("B") or a filled box ("BF").
enum class LineShape { Segment, Box, FilledBox };

// Colour argument meaning "the surface's ForeColor".
constexpr OleColor UseForeColor = 0xFFFFFFFFu;

class DrawingSurface {
public:
    virtual ~DrawingSurface();
    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // The name items are recorded under: "Picture1", "Printer", or a recording surface's name.
    QString DeviceName() const { return deviceName_; }

    // Current position, in the current scale.
    double CurrentX() const;
    double CurrentY() const;
    void SetCurrentX(double x);
    void SetCurrentY(double y);

    // Scale: setting a mode other than vbUser puts the origin at (0, 0) and the extent at the
    // drawable area in that unit; Scale sets a user coordinate system (mode becomes vbUser).
    int ScaleMode() const { return scaleMode_; }
    void SetScaleMode(int mode);
    void Scale(double x1, double y1, double x2, double y2);
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }

    // Outer size in twips (the canvas: the picture box; the printer: the paper).
    virtual int Width() const;
    virtual int Height() const;

    // Prints text at the current position (its top left corner). sameLine true continues the
    // line (x moves past the text); false ends it (x back to ScaleLeft, y one text line lower).
    // An empty text prints nothing and, ended, moves down one line of the current font.
    void Print(const QString& text, bool sameLine = false);
    // Prints text continued, rotated counter-clockwise by degrees about its start point.
    void PrintRotated(const QString& text, double degrees);
    // Line (x1, y1)-(x2, y2): leaves the current position at (x2, y2).
    void Line(double x1, double y1, double x2, double y2, OleColor color = UseForeColor,
              LineShape shape = LineShape::Segment);
    // Line -(x2, y2): from the current position.
    void LineTo(double x2, double y2, OleColor color = UseForeColor, LineShape shape = LineShape::Segment);
    // Circle centred at (x, y); aspect is height over width. The position moves to the centre.
    void Circle(double x, double y, double radius, OleColor color = UseForeColor, double aspect = 1.0);
    // Clears to the background (picture or BackColor); the position goes to the scale origin.
    virtual void Cls();
    // Paints a picture into the rectangle (current scale).
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);

    // Text extent in the current font and scale; the height is one line (empty text included).
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = {}) const;

    // Fonts. "Arial" and "Times New Roman" are drawn with Liberation Sans and Liberation Serif.
    QString FontName() const { return fontName_; }
    void SetFontName(const QString& name);
    double FontSize() const { return fontSize_; }
    void SetFontSize(double points); // sizes below 1 are drawn at 1 point
    bool FontBold() const { return bold_; }
    void SetFontBold(bool on);
    bool FontItalic() const { return italic_; }
    void SetFontItalic(bool on);
    bool FontUnderline() const { return underline_; }
    void SetFontUnderline(bool on);
    bool FontStrikethru() const { return strikethru_; }
    void SetFontStrikethru(bool on);
    // True: text is drawn without a background box; false: on the text background colour.
    bool FontTransparent() const { return fontTransparent_; }
    void SetFontTransparent(bool on);

    // Colours as the toolkit's values (&H00BBGGRR).
    OleColor ForeColor() const { return foreColor_; }
    void SetForeColor(OleColor color);
    OleColor BackColor() const { return backColor_; }
    void SetBackColor(OleColor color);
    // The background colour of opaque text (the device context's text background).
    OleColor TextBackColor() const { return textBackColor_; }
    void SetTextBackColor(OleColor color);
    OleColor FillColor() const { return fillColor_; }
    void SetFillColor(OleColor color);
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int style);
    // Pen width in device pixels (at least 1).
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int width);

    // The QFont the current font properties give (Liberation faces substituted).
    QFont CurrentFont() const;
    // Maps a toolkit font name to the face that draws it here.
    static QString FaceFor(const QString& fontName);

protected:
    explicit DrawingSurface(QString deviceName);
    // Pixels per inch of the device (x and y alike) and the drawable area in device pixels.
    virtual double Dpi() const = 0;
    virtual double DrawableWidthPx() const = 0;
    virtual double DrawableHeightPx() const = 0;
    // The painter drawing on the device, begun on first use; nullptr draws nothing.
    virtual QPainter* Painter() = 0;
    // Metrics reference for fonts (the device itself, or an image at the device's resolution).
    virtual QPaintDevice* MetricsDevice() const = 0;
    // The thinnest pen the device draws, in device pixels (a DrawWidth below it is widened).
    virtual double MinimumPenPx() const { return 0.0; }
    // Records a page end (the canvas saved or the printer moved on to the next sheet).
    void RecordPageEnd();
    // Every recorded item passes here too (the recording surface keeps its own list).
    virtual void OnRecord(const struct DrawnItem&) {}
    // Puts the scale back to the current mode's extent after the drawable area changed.
    void ResetScale();
    // The position to the scale's origin, as Cls and a new page leave it.
    void HomePosition();

    double ToPxX(double x) const;
    double ToPxY(double y) const;
    double ToUnitsX(double px) const;
    double ToUnitsY(double px) const;

private:
    void record(struct DrawnItem& item);
    void recordText(const QString& text, bool sameLine, double degrees);
    void recordShape(int kind, double x1, double y1, double x2, double y2, OleColor color);
    void applyFill(QPainter& painter, OleColor lineColor, bool filledBox) const;
    double pxPerUnitX_ = 1, pxPerUnitY_ = 1;
    QString deviceName_;
    int page_ = 0;
    int scaleMode_ = vbTwips;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    double posXPx_ = 0, posYPx_ = 0;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    bool bold_ = false, italic_ = false, underline_ = false, strikethru_ = false;
    bool fontTransparent_ = true;
    OleColor foreColor_ = vbBlack;
    OleColor backColor_ = vbWhite;
    OleColor textBackColor_ = vbWhite;
    OleColor fillColor_ = vbBlack;
    int fillStyle_ = vbFSTransparent;
    int drawWidth_ = 1;
};
