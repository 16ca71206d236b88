#include "platform/press_tracker.h"

#include "platform/control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

namespace {
bool IsOrdinaryWindow(const QWidget* w)
{
    return w->isWindow() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup &&
           w->windowType() != Qt::Desktop;
}

class PressTracker : public QObject {
public:
    static PressTracker& Instance()
    {
        static auto* tracker = new PressTracker;
        return *tracker;
    }

    void EndPress()
    {
        QPointer<QWidget> held = std::exchange(held_, nullptr);
        if (!held)
            return;
        // The real release, when it comes, belongs to a press already over; so do the moves
        // before it, which Qt still hands the pressed widget (over a button they would press it
        // down again, and the release would click it).
        dropRelease_ = heldButton_;
        ended_ = held;
        // A button held down clicks on its release: let it go up first, so the release ends the
        // press without a click (and stops its auto-repeat).
        if (auto* button = qobject_cast<QAbstractButton*>(held.data()))
            button->setDown(false);
        const QPointF local = held->mapFromGlobal(pressPosition_);
        QMouseEvent release(QEvent::MouseButtonRelease, local, pressPosition_, heldButton_,
                            QGuiApplication::mouseButtons() & ~heldButton_, QGuiApplication::keyboardModifiers());
        // The release is the pressed widget's alone, taken or not (a button let go takes none).
        const bool propagates = !held->testAttribute(Qt::WA_NoMousePropagation);
        held->setAttribute(Qt::WA_NoMousePropagation);
        QApplication::sendEvent(held, &release);
        if (held && propagates)
            held->setAttribute(Qt::WA_NoMousePropagation, false);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            if (event->spontaneous() && watched->isWidgetType())
                return Pointer(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
            return false;
        case QEvent::MouseMove:
            return event->spontaneous() && dropRelease_ != Qt::NoButton && watched == ended_ &&
                   (static_cast<QMouseEvent*>(event)->buttons() & dropRelease_);
        case QEvent::Show:
            if (watched->isWidgetType() && IsOrdinaryWindow(static_cast<QWidget*>(watched)))
                WindowOpened(static_cast<QWidget*>(watched));
            else if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Popup)
                MenuOpened();
            return false;
        case QEvent::Hide:
            if (watched->isWidgetType() && IsOrdinaryWindow(static_cast<QWidget*>(watched)))
                WindowClosed(static_cast<QWidget*>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    PressTracker() { qApp->installEventFilter(this); }

    // A press, double-click or release reaching a widget; true drops it.
    bool Pointer(QWidget* widget, QMouseEvent* event)
    {
        const Qt::MouseButton button = event->button();
        if (event->type() == QEvent::MouseButtonRelease) {
            down_ &= ~button;
            if (button == dropRelease_) {
                dropRelease_ = Qt::NoButton;
                return true;
            }
            if (held_ && button == heldButton_)
                held_ = nullptr;
            // A window that the release's click opens comes up before the program next waits.
            releasing_ = true;
            QMetaObject::invokeMethod(this, [this] { releasing_ = false; }, Qt::QueuedConnection);
            return false;
        }
        if (event->type() == QEvent::MouseButtonDblClick)
            return DoubleClick(widget, event);
        // The parents of the widget that took a press see it after it, with the same time.
        if (button == pressButton_ && event->timestamp() == pressTime_)
            return false;
        return Press(widget, event);
    }

    // A press of a button (or the double-click that stands for it); true drops it.
    bool Press(QWidget* widget, const QMouseEvent* event)
    {
        const Qt::MouseButton button = event->button();
        down_ |= button;
        earlierPress_ = std::exchange(lastPress_, widget);
        dropRelease_ = Qt::NoButton;
        dropDoubleClick_ = false;
        const ulong interval = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (opened_ && widget->window() == opened_ && button == pressButton_ && event->timestamp() - pressTime_ < interval) {
            // The second press of the double-click that opened this window.
            dropRelease_ = button;
            dropDoubleClick_ = true;
            return true;
        }
        opened_ = nullptr;
        // A menu or list this press drops down is the press's own: its release picks in it.
        pressing_ = true;
        QMetaObject::invokeMethod(this, [this] { pressing_ = false; }, Qt::QueuedConnection);
        held_ = widget;
        heldButton_ = pressButton_ = button;
        pressTime_ = event->timestamp();
        pressPosition_ = event->globalPosition();
        return false;
    }

    // A double-click is one only when both its presses hit the same control; otherwise its
    // second press is a plain press where it lands.
    bool DoubleClick(QWidget* widget, QMouseEvent* event)
    {
        if (down_ & event->button()) {
            // Its press came before it and was judged then.
            if (dropDoubleClick_ && widget->window() == opened_)
                return true;
            return !SameControlPressedTwice();
        }
        // Qt on a real desktop delivers the second press as the double-click alone, with no press
        // before it: the double-click stands for that press.
        if (Press(widget, event))
            return true;
        if (SameControlPressedTwice())
            return false;
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
        press.setTimestamp(event->timestamp());
        QApplication::sendEvent(widget, &press);
        return true;
    }

    bool SameControlPressedTwice() const
    {
        const QWidget* control = ControlWidgetOf(lastPress_.data());
        return control && control == ControlWidgetOf(earlierPress_.data());
    }

    // A window opening while a press is held ends it; one opening on the press or on its release
    // (a button's click) is the one the rest of that double-click must leave alone.
    void WindowOpened(QWidget* window)
    {
        if (!(held_ || releasing_) || (held_ && held_->window() == window))
            return;
        opened_ = window;
        EndPress();
    }

    // A window that hides or closes while a press is held on one of its controls ends that press:
    // the control stays down otherwise, and the real release, which Qt still hands it, would click
    // a control the user no longer sees.
    void WindowClosed(const QWidget* window)
    {
        if (held_ && held_->window() == window)
            EndPress();
    }

    // A menu or list that drops down while a press is held on another control (a key opened it)
    // ends that press as a window does.
    void MenuOpened()
    {
        // A press held on the menu bar is the bar's own: it drops its menus itself, and a release
        // sent into it while it opens one would pull the menu out from under it.
        if (held_ && !pressing_ && !qobject_cast<QMenuBar*>(held_.data()))
            EndPress();
    }

    QPointer<QWidget> held_; // the widget that took the press being held
    Qt::MouseButton heldButton_ = Qt::NoButton;
    // The last press: its button, time and place.
    Qt::MouseButton pressButton_ = Qt::NoButton;
    ulong pressTime_ = 0;
    QPointF pressPosition_;
    Qt::MouseButton dropRelease_ = Qt::NoButton;
    QPointer<QWidget> ended_; // the widget whose press was ended before its release
    bool dropDoubleClick_ = false;
    QPointer<QWidget> opened_; // the window the last press (or its click) opened
    Qt::MouseButtons down_;    // the buttons pressed and not yet released
    // Where the last two presses landed, the latest last.
    QPointer<QWidget> lastPress_;
    QPointer<QWidget> earlierPress_;
    bool releasing_ = false;   // a release is being handled
    bool pressing_ = false;    // a press is being handled
};

void InstallPressTracker() { PressTracker::Instance(); }
} // namespace

// The rules hold from the start: the first press may already open a window.
Q_COREAPP_STARTUP_FUNCTION(InstallPressTracker)

void EndHeldPress() { PressTracker::Instance().EndPress(); }
