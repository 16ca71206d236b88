#include "print/fit_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int Side = 24;

// An arrow of the given length along (dx, dy) from `from`, its head at the far end.
void arrow(QPainter& painter, QPointF from, QPointF direction, double length)
{
    const QPointF to = from + direction * length;
    painter.drawLine(from, to);
    const QPointF normal(-direction.y(), direction.x());
    QPainterPath head;
    head.moveTo(to + direction * 2.5);
    head.lineTo(to - direction * 1.0 + normal * 2.5);
    head.lineTo(to - direction * 1.0 - normal * 2.5);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}
} // namespace

QPixmap FitTogglePicture(int on)
{
    QPixmap picture(Side, Side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The sheet, with a few lines of text on it.
    const QRectF sheet(6.5, 3.5, 11, 17);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    for (double y = 7; y < 18; y += 2.5)
        painter.drawLine(QPointF(8.5, y), QPointF(15.5, y));
    // Four corner arrows: towards the sheet to fit it, away from it to show it at full size.
    painter.setPen(QPen(QColor(0, 90, 170), 1.6));
    const double s = 0.7071;
    const QPointF corners[4] = {{2, 2}, {22, 2}, {2, 22}, {22, 22}};
    const QPointF inward[4] = {{s, s}, {-s, s}, {s, -s}, {-s, -s}};
    for (int i = 0; i < 4; ++i) {
        if (on == 1)
            arrow(painter, corners[i] + inward[i] * 6.5, -inward[i], 2.5);
        else
            arrow(painter, corners[i], inward[i], 3.0);
    }
    return picture;
}
