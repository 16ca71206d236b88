#pragma once
// Activation changes as the window system makes them when the user goes to another window and
// comes back.
#include "platform/events.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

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

// Another application takes the activation: a window of no widget of this program comes up
// active. Null when the window system did not make it active.
inline std::unique_ptr<QWindow> ActivateAnotherApplication()
{
    auto other = std::make_unique<QWindow>();
    other->resize(200, 100);
    other->show();
    other->requestActivate();
    if (!QTest::qWaitForWindowActive(other.get()))
        return nullptr;
    DoEvents();
    return other;
}

// The user comes back to the program through `window`; false when it did not become active.
inline bool ComeBackTo(QWidget* window)
{
    QApplication::setActiveWindow(window);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    DoEvents();
    return true;
}
