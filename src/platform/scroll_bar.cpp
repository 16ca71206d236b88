/*
 * Wraps a QScrollBar, keeping Min, Max, Value and the two change steps in its own fields and
 * writing them into the widget through sync. The widget's range is always ascending, so a bar
 * whose Min is above Max shows its value mirrored (shown = Min + Max - Value). While sync writes,
 * syncing_ makes the valueChanged handler ignore the widget's echoes, so only user moves raise
 * Change from there; the setters raise it themselves.
 */
#include "platform/scroll_bar.h"

#include "platform/runtime_error.h"

#include <QScrollBar>
#include <algorithm>

ScrollBar::ScrollBar(QWidget* parent, Qt::Orientation orientation, const QString& name)
    : Control(new QScrollBar(orientation, parent)), bar_(static_cast<QScrollBar*>(Widget()))
{
    SetName(name);
    sync();
    connect(bar_, &QScrollBar::valueChanged, this, [this](int shown) {
        if (syncing_)
            return;
        // A bar running backwards (Min above Max) shows its value mirrored.
        const int value = min_ <= max_ ? shown : min_ + max_ - shown;
        if (value == value_)
            return;
        value_ = value;
        Raise(Change);
    });
}

void ScrollBar::sync()
{
    syncing_ = true;
    bar_->setRange(std::min(min_, max_), std::max(min_, max_));
    bar_->setSingleStep(std::max(1, smallChange_));
    bar_->setPageStep(std::max(1, largeChange_));
    bar_->setValue(min_ <= max_ ? value_ : min_ + max_ - value_);
    syncing_ = false;
}

void ScrollBar::SetMin(int min)
{
    min_ = min;
    const int old = value_;
    // A Value left outside the new range is pulled in: Value 50 with SetMin(60) becomes 60. sync
    // runs before Change, so handlers see the widget already updated.
    value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    sync();
    if (value_ != old)
        Raise(Change);
}

void ScrollBar::SetMax(int max)
{
    max_ = max;
    const int old = value_;
    value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    sync();
    if (value_ != old)
        Raise(Change);
}

void ScrollBar::SetValue(int value)
{
    // Refused before anything is written, so Value and the widget stay as they were.
    if (value < std::min(min_, max_) || value > std::max(min_, max_))
        throw RuntimeError(ErrInvalidPropertyValue);
    if (value == value_)
        return;
    value_ = value;
    sync();
    Raise(Change);
}

void ScrollBar::SetSmallChange(int change)
{
    if (change < 1)
        throw RuntimeError(ErrInvalidPropertyValue);
    smallChange_ = change;
    sync();
}

void ScrollBar::SetLargeChange(int change)
{
    if (change < 1)
        throw RuntimeError(ErrInvalidPropertyValue);
    largeChange_ = change;
    sync();
}
