#include "platform/progress_bar.h"

#include "platform/runtime_error.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

// The widget keeps the values it draws, so it paints correctly for as long as it lives.
class ProgressBar::Face : public QWidget {
public:
    explicit Face(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted here: nothing beneath is redrawn
    }
    int min = 0;
    int max = 100;
    int value = 0;

    QRect Inside() const { return rect().adjusted(2, 2, -2, -2); }
    // How far the fill reaches into the inside, in pixels.
    int Done() const
    {
        const int span = max - min;
        return span > 0 ? int(qint64(Inside().width()) * (value - min) / span) : 0;
    }
    // A step of the bar repaints only the columns between the old and the new end of the fill.
    void UpdateFill(int doneBefore)
    {
        const int done = Done();
        if (done == doneBefore)
            return;
        const QRect inside = Inside();
        update(inside.left() + std::min(done, doneBefore), inside.top(), std::abs(done - doneBefore), inside.height());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QPalette& colours = palette();
        // A sunken one-pixel frame: dark above and left, light below and right.
        const QRect r = rect();
        painter.fillRect(r.adjusted(1, 1, -1, -1), colours.window());
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colours.dark());
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colours.dark());
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colours.light());
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colours.light());
        const QRect inside = Inside();
        if (max - min <= 0 || inside.isEmpty())
            return;
        const int done = Done();
        const int block = std::max(2, inside.height() * 2 / 3);
        const QColor fill = colours.color(QPalette::Highlight);
        // Only the blocks within the repainted columns are drawn: a step draws one or two.
        const int step = block + 2;
        const int first = std::max(0, event->rect().left() - inside.left()) / step * step;
        const int end = std::min(done, event->rect().right() + 1 - inside.left());
        for (int x = first; x < end; x += step)
            painter.fillRect(inside.left() + x, inside.top(), std::min(block, done - x), inside.height(), fill);
    }
};

ProgressBar::ProgressBar(QWidget* parent, const QString& name) : Control(new Face(parent))
{
    face_ = static_cast<Face*>(Widget());
    if (!name.isEmpty())
        face_->setObjectName(name);
}

int ProgressBar::Min() const { return face_->min; }
int ProgressBar::Max() const { return face_->max; }
int ProgressBar::Value() const { return face_->value; }

void ProgressBar::SetMin(int min)
{
    face_->min = min;
    face_->max = std::max(face_->max, min);
    face_->value = std::clamp(face_->value, face_->min, face_->max);
    face_->update();
}

void ProgressBar::SetMax(int max)
{
    face_->max = max;
    face_->min = std::min(face_->min, max);
    face_->value = std::clamp(face_->value, face_->min, face_->max);
    face_->update();
}

void ProgressBar::SetValue(int value)
{
    if (value < face_->min || value > face_->max)
        throw RuntimeError(ErrInvalidPropertyValue);
    if (value == face_->value)
        return;
    const int doneBefore = face_->Done();
    face_->value = value;
    face_->UpdateFill(doneBefore);
}
