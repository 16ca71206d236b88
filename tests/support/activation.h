#pragma once
// Activation changes as the window system makes them when the user goes to another window and
// comes back.
#include "platform/events.h"

#include <QApplication>
#include <QWidget>

// Another window takes the activation, then `window` gets it back.
inline void ActivateElsewhereAndBack(QWidget* window)
{
    QWidget other;
    other.resize(200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    DoEvents();
    QApplication::setActiveWindow(window);
    DoEvents();
}
