// The monkey's input offscreen: every event goes through Qt's window-system interface to the
// window under the point (or the one with the keys), stamped with a clock of its own so that a
// replay makes the same double-clicks.
#include "input_driver.h"
#include "window_list.h"

#include "platform/events.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace monkey {
namespace {
using Sync = QWindowSystemInterface::SynchronousDelivery;

// How often a held key repeats, and after how long.
constexpr int RepeatDelayMs = 500;
constexpr int RepeatIntervalMs = 33;

class WindowSystemDriver : public InputDriver {
public:
    void KeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text) override
    {
        SendKey(QEvent::KeyPress, key, modifiers, text, false);
    }
    void KeyRelease(int key, Qt::KeyboardModifiers modifiers, const QString& text) override
    {
        SendKey(QEvent::KeyRelease, key, modifiers, text, false);
    }
    void HoldKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, int ms) override
    {
        SendKey(QEvent::KeyPress, key, modifiers, text, false);
        time_ += RepeatDelayMs;
        for (int t = RepeatDelayMs; t < ms; t += RepeatIntervalMs) {
            time_ += RepeatIntervalMs;
            SendKey(QEvent::KeyPress, key, modifiers, text, true);
        }
        SendKey(QEvent::KeyRelease, key, modifiers, text, false);
    }
    void ButtonPress(Qt::MouseButton button, QPoint global, int gapMs) override
    {
        time_ += ulong(gapMs);
        buttons_ |= button;
        grab_ = WindowAt(global);
        SendMouse(grab_, global, button, QEvent::MouseButtonPress);
    }
    void ButtonRelease(Qt::MouseButton button, QPoint global) override
    {
        buttons_ &= ~button;
        SendMouse(grab_ ? grab_.data() : WindowAt(global), global, button, QEvent::MouseButtonRelease);
        if (!buttons_)
            grab_ = nullptr;
    }
    void Move(QPoint global) override
    {
        SendMouse(buttons_ && grab_ ? grab_.data() : WindowAt(global), global, Qt::NoButton, QEvent::MouseMove);
    }
    void Wheel(QPoint global, int notches) override
    {
        QWindow* window = WindowAt(global);
        if (!window)
            return;
        time_ += 50;
        QWindowSystemInterface::handleWheelEvent(window, time_, window->mapFromGlobal(global), global, QPoint(),
                                                 QPoint(0, 120 * notches));
        QWindowSystemInterface::flushWindowSystemEvents();
    }
    void CloseRequest(QWidget* window) override
    {
        if (QWindow* handle = window->windowHandle())
            QWindowSystemInterface::handleCloseEvent<Sync>(handle);
    }
    void Activate(QWidget* window) override
    {
        QApplication::setActiveWindow(window);
        window->activateWindow();
    }
    void ActivateOther() override
    {
        other_ = std::make_unique<QWindow>();
        other_->resize(200, 100);
        other_->show();
        other_->requestActivate();
    }
    void CloseOther() override { other_.reset(); }
    void Minimise(QWidget* window) override { window->showMinimized(); }
    void Restore(QWidget* window) override
    {
        window->showNormal();
        window->activateWindow();
    }
    void Maximise(QWidget* window) override { window->showMaximized(); }
    void MoveResize(QWidget* window, QRect geometry) override { window->setGeometry(geometry); }
    void Settle() override { DoEvents(); }
    bool Desktop() const override { return false; }

private:
    // The offscreen platform hands the focus window to a menu when it opens and leaves none when it
    // closes, so every key after it would be dropped. A real window system never gives a menu the
    // focus (it only grabs the keys while open): the keys stay with the window that opened it.
    static void KeysBackAfterMenu(bool menuWasOpen)
    {
        if (!menuWasOpen || QApplication::activePopupWidget())
            return;
        if (const QWindow* focus = QGuiApplication::focusWindow(); focus && focus->isVisible())
            return;
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible() && active->windowHandle()) {
            active->windowHandle()->requestActivate();
            QWindowSystemInterface::flushWindowSystemEvents();
        }
    }

    // The window the keys go to: an open menu, else the focus window, never a hidden one. The
    // offscreen platform leaves the focus on a window that hid until another is activated, so the
    // rest of a held key would reach the buttons of a dialog already closed; a real window system
    // gives the keys to the window activated next, as the program asked when it closed the dialog.
    static QWindow* KeyWindow()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->windowHandle();
        QWindow* window = QGuiApplication::focusWindow();
        if (window && !window->isVisible()) {
            QWindowSystemInterface::flushWindowSystemEvents();
            window = QGuiApplication::focusWindow();
        }
        if (window && !window->isVisible()) {
            QWidget* active = QApplication::activeWindow();
            window = active && active->isVisible() ? active->windowHandle() : nullptr;
        }
        return window;
    }

    // The window a press at that point reaches: none beyond the screens, where the pointer cannot
    // go (a window moved partly off the screen shows controls there); an open menu takes every
    // press (it closes on one outside it); else the topmost of the program's windows there, the
    // active one first.
    static QWindow* WindowAt(QPoint global)
    {
        if (!QGuiApplication::screenAt(global))
            return nullptr;
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->windowHandle();
        for (QWidget* w : ProgramWindows())
            if (w->frameGeometry().contains(global) && w->windowHandle())
                return w->windowHandle();
        return nullptr;
    }
    void SendMouse(QWindow* window, QPoint global, Qt::MouseButton button, QEvent::Type type)
    {
        if (!window)
            return;
        ++time_;
        const bool menuOpen = QApplication::activePopupWidget();
        QWindowSystemInterface::handleMouseEvent<Sync>(window, time_, window->mapFromGlobal(global), global, buttons_,
                                                       button, type, modifiers_);
        KeysBackAfterMenu(menuOpen);
    }
    void SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text, bool repeat)
    {
        QWindow* window = KeyWindow();
        // A minimised window has no keys to give: the window system sends it none.
        if (!window || window->windowState() == Qt::WindowMinimized)
            return;
        ++time_;
        modifiers_ = modifiers;
        const bool menuOpen = QApplication::activePopupWidget();
        QWindowSystemInterface::handleKeyEvent<Sync>(window, time_, type, key, modifiers, text, repeat);
        KeysBackAfterMenu(menuOpen);
        if (type == QEvent::KeyRelease)
            modifiers_ = Qt::NoModifier;
    }

    ulong time_ = 100000;
    Qt::MouseButtons buttons_;
    Qt::KeyboardModifiers modifiers_;
    QPointer<QWindow> grab_;
    std::unique_ptr<QWindow> other_;
};
} // namespace

std::unique_ptr<InputDriver> WindowSystemInput() { return std::make_unique<WindowSystemDriver>(); }

} // namespace monkey
