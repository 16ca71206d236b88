#pragma once
// The up-down control with its buddy text box. Setting Value updates the buddy's text (whose Change
// fires) and then fires the up-down's own Change. A Value outside Min to Max is refused with a
// run-time error, never clamped. With the keys, Up and Down and the wheel over it step as its
// arrows do; without them, the wheel passes on to its container.
#include "platform/control.h"

class TextBox;
class QToolButton;

class UpDown : public Control {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent, const QString& name = {});
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Increment() const { return increment_; }
    int Value() const { return value_; }
    void SetMin(int min) { min_ = min; }
    void SetMax(int max) { max_ = max; }
    void SetIncrement(int increment) { increment_ = increment; }
    void SetValue(int value);
    // The buddy shows the Value; a number the buddy is given within Min to Max becomes the Value.
    void SetBuddy(TextBox* buddy);
    TextBox* Buddy() const { return buddy_; }

    // The arrows as the user presses them: one Increment, stopping at the range's end.
    void StepUp();
    void StepDown();

    std::function<void()> Change;

protected:
    // With the keys, Up and Down step as the arrows do.
    bool DefaultKeyAction(int keyCode, int shift) override;

private:
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
    int value_ = 0;
    TextBox* buddy_ = nullptr;

    // Presses and moves on the arrow buttons are the up-down's own MouseDown and MouseMove, and
    // the up-down can take the focus (a handler gives it on a press).
    void WatchArrows(QWidget* up, QWidget* down);
    // The arrows show the highlight colour while the up-down has the keys.
    void ShowFocusMark(bool shown);
    // The wheel turned over the up-down with the keys: a step a notch.
    bool Wheel(class QWheelEvent* wheel);
    int wheelTurn_ = 0;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
