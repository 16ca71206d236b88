#pragma once
// The progress bar: Min, Max and Value, drawn as the desktop's classic bar (a sunken frame with
// the part done filled in blocks). It paints from its value alone when the event loop next runs,
// never inside SetValue and with no style animation, so a transfer that sets a value for every
// byte spends next to nothing on it and the bar still moves with every step the loop sees. A new
// value repaints only the columns the fill gained or lost, and nothing when it moves by less
// than a pixel.
#include "platform/control.h"

class ProgressBar : public Control {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent, const QString& name = {});
    int Min() const;
    int Max() const;
    int Value() const;
    void SetMin(int min);
    void SetMax(int max);
    // Outside Min to Max: RuntimeError ErrInvalidPropertyValue.
    void SetValue(int value);

private:
    class Face;
    Face* face_;
};
