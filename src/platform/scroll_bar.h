#pragma once
// A scroll bar (horizontal or vertical) with the toolkit's properties. Value set from code fires
// Change; a value outside Min to Max is refused with RuntimeError ErrInvalidPropertyValue and
// the bar keeps its value. Min may be above Max (the bar then runs backwards).
#include "platform/control.h"

class QScrollBar;

class ScrollBar : public Control {
    Q_OBJECT
public:
    ScrollBar(QWidget* parent, Qt::Orientation orientation, const QString& name = {});
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Value() const { return value_; }
    int SmallChange() const { return smallChange_; }
    int LargeChange() const { return largeChange_; }
    void SetMin(int min);
    void SetMax(int max);
    void SetValue(int value);
    void SetSmallChange(int change);
    void SetLargeChange(int change);
    QScrollBar* Inner() const { return bar_; }

    std::function<void()> Change;

private:
    void sync();
    QScrollBar* bar_;
    int min_ = 0;
    int max_ = 32767;
    int value_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
    bool syncing_ = false;
};
