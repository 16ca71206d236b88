#pragma once
// How the monkey's input reaches the program: through the window system, as a person's does, so
// that the toolkit makes double-clicks of two presses itself, keeps input from windows behind a
// modal one, activates a window on a click and sends keys to the window that has them. Two ways:
// offscreen through Qt's window-system interface, and on a real desktop through the X server.
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>
#include <memory>

class QWidget;

namespace monkey {

class InputDriver {
public:
    virtual ~InputDriver() = default;
    // A key to the window that has the keys, with the modifiers held; text is what it types. On a
    // desktop the key goes up with the press (a tap), and the release only waits for the program.
    virtual void KeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text) = 0;
    virtual void KeyRelease(int key, Qt::KeyboardModifiers modifiers, const QString& text) = 0;
    // A key held down for `ms` while it repeats, then let go.
    virtual void HoldKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, int ms) = 0;
    // A key pressed twice `gapMs` apart, as a person repeats it without waiting for the program.
    virtual void KeyTwice(int key, Qt::KeyboardModifiers modifiers, const QString& text, int gapMs)
    {
        (void)gapMs;
        for (int n = 0; n < 2; ++n) {
            KeyPress(key, modifiers, text);
            KeyRelease(key, modifiers, text);
        }
    }
    // The pointer at a point of the screen. `gapMs`: the time since the previous press as the
    // window system stamps it (a double-click's second press comes soon after the first).
    virtual void ButtonPress(Qt::MouseButton button, QPoint global, int gapMs = 1000) = 0;
    virtual void ButtonRelease(Qt::MouseButton button, QPoint global) = 0;
    virtual void Move(QPoint global) = 0;
    // Notches of the wheel (positive away from the user).
    virtual void Wheel(QPoint global, int notches) = 0;

    // What the window manager does for a person.
    virtual void CloseRequest(QWidget* window) = 0;
    virtual void Activate(QWidget* window) = 0;       // as a task-bar entry does
    virtual void ActivateOther() = 0;                 // another application's window takes the activation
    virtual void CloseOther() = 0;                    // and goes away again
    virtual void Minimise(QWidget* window) = 0;
    virtual void Restore(QWidget* window) = 0;
    virtual void Maximise(QWidget* window) = 0;
    virtual void MoveResize(QWidget* window, QRect geometry) = 0;

    // Returns once the program has handled the input sent so far.
    virtual void Settle() = 0;
    // Returns once every shown window is mapped where the program believes it is (on a desktop
    // the window manager places a new window a moment after it is shown).
    virtual void AwaitPlacement() {}
    virtual bool Desktop() const = 0;
};

std::unique_ptr<InputDriver> WindowSystemInput();
// On the X server of $DISPLAY; nullptr when it has no XTest.
std::unique_ptr<InputDriver> XTestInput();

} // namespace monkey
