/*
 * Draws the program's icon with QPainter at any pixel size: each shape is laid out on a 64 x 64
 * grid and the painter is scaled to the requested size. ProgramIcon collects six drawn sizes into
 * one QIcon, while ProgramLogo draws one size in device pixels.
 */
#include "mainwindow/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// The drawing on a 64 x 64 grid, scaled to `size` pixels.
QPixmap Draw(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling before any drawing lets every coordinate below stay on the 64-unit grid; at size 16
    // one unit is 16 / 64 = 0.25 pixel.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    const QColor blue(0x1f, 0x4e, 0x8c);
    const QColor white(0xf2, 0xf2, 0xf2);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setBrush(white);
    p.drawRoundedRect(QRectF(36, 6, 5, 16), 2, 2);
    p.drawRoundedRect(QRectF(20, 18, 24, 40), 4, 4);
    p.setBrush(QColor(0x3f, 0xa3, 0x4d));
    p.drawRoundedRect(QRectF(24, 23, 16, 10), 1, 1);
    p.setBrush(blue);
    p.drawEllipse(QPointF(32, 45), 7, 7);
    QPainterPath wave(QPointF(49, 22));
    wave.quadTo(QPointF(55, 28), QPointF(49, 34));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);
    return pixmap;
}
} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(Draw(size));
    return icon;
}

QPixmap ProgramLogo(int size, qreal devicePixelRatio)
{
    // A 48-point logo at ratio 2 is drawn at 96 pixels, then marked 2x so it still lays out as 48.
    QPixmap logo = Draw(qRound(size * devicePixelRatio));
    logo.setDevicePixelRatio(devicePixelRatio);
    return logo;
}
