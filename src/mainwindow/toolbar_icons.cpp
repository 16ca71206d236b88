/*
 * Each toolbar picture is painted onto a transparent pixmap in a 16-by-16 unit space, which render
 * scales to the requested side, so one drawing serves 16, 24 and 32 pixel icons. ToolbarIcon looks
 * up the drawing by key, renders it at each side, and adds a normal pixmap along with a copy
 * dimmed by DimmedPicture for the disabled state. The drawings are plain functions kept in one
 * static map, built on first use.
 */
#include "mainwindow/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <map>

namespace {
using Draw = std::function<void(QPainter&)>;

// The dark outline shared by the radio, the sheets, the magnifier and the printer body.
const QColor Outline(40, 40, 40);

void folder(QPainter& p)
{
    // The back panel with its tab is drawn first. The lighter front flap then paints over it and
    // is slanted so its top edge reaches x 15.5, past the back's right side at 13.
    p.setPen(QPen(QColor(120, 85, 10), 0.8));
    p.setBrush(QColor(222, 170, 50));
    p.drawPolygon(QPolygonF{{1, 3.5}, {5.5, 3.5}, {7, 5}, {13, 5}, {13, 13.5}, {1, 13.5}});
    p.setBrush(QColor(250, 210, 100));
    p.drawPolygon(QPolygonF{{3, 7.5}, {15.5, 7.5}, {13, 13.5}, {1, 13.5}});
}

void floppy(QPainter& p)
{
    p.setPen(QPen(QColor(20, 40, 90), 0.8));
    p.setBrush(QColor(50, 90, 180));
    // Later shapes paint over earlier ones, so the small blue rectangle must come after the white
    // one it sits inside.
    p.drawPolygon(QPolygonF{{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 2, 7.5, 4.5));
    p.setBrush(QColor(180, 185, 195));
    p.drawRect(QRectF(4, 9, 8, 5.5));
    p.setBrush(QColor(50, 90, 180));
    p.drawRect(QRectF(9, 2.5, 1.5, 3));
}

// A handheld radio standing at the right, with its antenna.
void radio(QPainter& p)
{
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(QColor(70, 70, 75));
    // The body fills only x 9.5 to 15, leaving the left half free for the arrows of Read and
    // Write.
    p.drawRoundedRect(QRectF(9.5, 5, 5.5, 10.5), 1, 1);
    p.setPen(QPen(Outline, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 5), QPointF(11, 0.8));
    p.setPen(QPen(QColor(190, 190, 190), 0.7));
    // The speaker lines fall at y 10, 11.5, 13 and 14.5; the next step, 16, fails the test.
    for (double y = 10; y < 15; y += 1.5)
        p.drawLine(QPointF(10.7, y), QPointF(13.8, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 220, 150));
    p.drawRect(QRectF(10.6, 6.2, 3.3, 2.3));
}

// A thick arrow along y = 8.5 from x0 to x1 (the head at x1).
void arrow(QPainter& p, double x0, double x1, const QColor& colour)
{
    // `dir` gives the arrow's heading and `neck` sits 3.5 units back from the tip. For arrow(p,
    // 8.5, 0.5), dir is -1 and neck is 4: the shaft spans x 8.5 to 4 between y 7 and 10, and the
    // head widens to y 4.5 to 12.5 before closing at x 0.5. Equal x0 and x1 count as pointing
    // left.
    const double dir = x1 > x0 ? 1 : -1;
    const double neck = x1 - dir * 3.5;
    QPainterPath path;
    path.moveTo(x0, 7);
    path.lineTo(neck, 7);
    path.lineTo(neck, 4.5);
    path.lineTo(x1, 8.5);
    path.lineTo(neck, 12.5);
    path.lineTo(neck, 10);
    path.lineTo(x0, 10);
    path.closeSubpath();
    // The outline is a darker shade of the fill colour.
    p.setPen(QPen(colour.darker(160), 0.8));
    p.setBrush(colour);
    p.drawPath(path);
}

void readFromRadio(QPainter& p)
{
    radio(p);
    arrow(p, 8.5, 0.5, QColor(30, 160, 50));
}

void writeToRadio(QPainter& p)
{
    radio(p);
    arrow(p, 0.5, 8.8, QColor(210, 40, 30));
}

void sheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(130, 130, 130), 0.7));
    // Rule lines run every 2 units, starting 2 below the top and continuing while more than 1
    // above the bottom. The preview sheet (0.5 to 13.5) gets y 2.5, 4.5, 6.5, 8.5 and 10.5; the
    // printer's sheet (0.5 to 6.5) gets 2.5 and 4.5.
    for (double y = r.top() + 2; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 1.5, y));
}

void preview(QPainter& p)
{
    sheet(p, QRectF(1.5, 0.5, 9.5, 13));
    p.setPen(QPen(QColor(90, 60, 20), 2.2, Qt::SolidLine, Qt::RoundCap));
    // The handle is drawn before the lens, so the lens covers its inner end; the lens fill's alpha
    // of 220 lets the sheet's lines show faintly through it.
    p.drawLine(QPointF(12, 12), QPointF(15, 15));
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(QColor(200, 230, 255, 220));
    p.drawEllipse(QPointF(9.5, 9.5), 3.6, 3.6);
}

void printer(QPainter& p)
{
    // The sheet coming out of the top, the body, and the printed sheet in the tray.
    sheet(p, QRectF(4, 0.5, 8, 6));
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(QColor(165, 165, 170));
    p.drawRoundedRect(QRectF(0.5, 6, 15, 6), 1.2, 1.2);
    p.setBrush(QColor(100, 100, 105));
    p.drawRect(QRectF(3, 10.5, 10, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 12, 8, 3.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 190, 60));
    p.drawEllipse(QPointF(13.3, 8), 0.9, 0.9);
}

void help(QPainter& p)
{
    p.setPen(QPen(QColor(20, 60, 140), 0.8));
    p.setBrush(QColor(40, 110, 210));
    p.drawEllipse(QPointF(8, 8), 7.2, 7.2);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // The rectangle is 16.5 tall, so its centre falls at y 8.25, a quarter unit below the circle's
    // centre.
    p.drawText(QRectF(0, 0, 16, 16.5), Qt::AlignCenter, QStringLiteral("?"));
}

const std::map<QString, Draw>& drawings()
{
    static const std::map<QString, Draw> all{
        {QStringLiteral("Open"), folder},      {QStringLiteral("Save"), floppy},
        {QStringLiteral("Read"), readFromRadio}, {QStringLiteral("Write"), writeToRadio},
        {QStringLiteral("Preview"), preview},  {QStringLiteral("Print"), printer},
        {QStringLiteral("Help"), help},
    };
    return all;
}

QPixmap render(const Draw& draw, int side)
{
    // A QPixmap built with a size starts with undefined contents, so it is cleared to transparent
    // before any painting.
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Maps the 16-unit drawing space onto the pixmap: at side 24 the factor is 1.5, so the point
    // (8, 8) lands at (12, 12).
    painter.scale(side / 16.0, side / 16.0);
    draw(painter);
    return pixmap;
}
} // namespace

QImage DimmedPicture(const QImage& picture)
{
    // ARGB32 gives every scanline as an array of straight (non-premultiplied) QRgb values, so
    // alpha can be read and written directly.
    QImage dimmed = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < dimmed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(dimmed.scanLine(y));
        for (int x = 0; x < dimmed.width(); ++x) {
            // Grey, pulled towards a light grey, and half see-through.
            const int grey = 150 + qGray(line[x]) * 90 / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 45 / 100);
        }
    }
    return dimmed;
}

QIcon ToolbarIcon(const QString& key)
{
    QIcon icon;
    const auto found = drawings().find(key);
    // An unknown key returns a default-constructed, null icon.
    if (found == drawings().end())
        return icon;
    for (int side : {16, 24, 32}) {
        const QPixmap normal = render(found->second, side);
        icon.addPixmap(normal, QIcon::Normal);
        // Each side gets its disabled picture from the normal pixmap, converted to an image,
        // dimmed and converted back.
        icon.addPixmap(QPixmap::fromImage(DimmedPicture(normal.toImage())), QIcon::Disabled);
    }
    return icon;
}
