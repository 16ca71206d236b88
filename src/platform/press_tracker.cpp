#include "platform/press_tracker.h"

#include "platform/control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <map>

namespace {
// No keyboard repeats a held key sooner than this after it went down, in ms.
constexpr ulong RepeatDelayAtLeast = 100;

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

    // Ends what is held, as a window opening does.
    void EndAll()
    {
        ++windowChanges_;
        EndPress();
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
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::KeyRelease:
            return watched->isWidgetType() && Key(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        case QEvent::Show:
            if (watched->isWidgetType() && IsOrdinaryWindow(static_cast<QWidget*>(watched))) {
                ++windowChanges_;
                WindowOpened(static_cast<QWidget*>(watched));
            } else if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Popup) {
                ++windowChanges_;
                MenuOpened();
            }
            return false;
        case QEvent::Hide:
            if (watched->isWidgetType() && IsOrdinaryWindow(static_cast<QWidget*>(watched))) {
                ++windowChanges_;
                WindowClosed(static_cast<QWidget*>(watched));
            } else if (watched->isWidgetType() && static_cast<QWidget*>(watched)->windowType() == Qt::Popup) {
                ++windowChanges_;
            }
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
        droppedIn_ = nullptr;
        const ulong interval = ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        const bool secondPress = button == pressButton_ && event->timestamp() - pressTime_ < interval;
        // The second press of a double-click whose first press opened this window, or closed the
        // one that lay here.
        if (secondPress && ((opened_ && widget->window() == opened_) ||
                            closedFrame_.contains(event->globalPosition().toPoint()))) {
            dropRelease_ = button;
            droppedIn_ = widget->window();
            return true;
        }
        opened_ = nullptr;
        closedFrame_ = QRect();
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
            if (droppedIn_ && widget->window() == droppedIn_)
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
    // a control the user no longer sees. Where one lay that closed on a press or on its release (a
    // pick in the picker), the rest of that double-click does nothing.
    void WindowClosed(const QWidget* window)
    {
        if (pressing_ || releasing_)
            closedFrame_ = window->frameGeometry();
        if (held_ && held_->window() == window)
            EndPress();
    }

    // A key press, its shortcut's override or its release reaching a widget; true drops it.
    bool Key(const QWidget* widget, QKeyEvent* event)
    {
        switch (event->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
            return false;
        default:
            break;
        }
        // The same key whatever the modifiers make of it; a test's keys have no scan code.
        const int id = event->nativeScanCode() ? int(event->nativeScanCode()) : event->key();
        const ulong time = event->timestamp();
        const auto found = heldKeys_.find(id);
        const bool release = event->type() == QEvent::KeyRelease;
        if (!release && !event->isAutoRepeat()) {
            // X sends each repeat as a release and a press at one time; Qt, when the press was not
            // yet queued behind the release, takes them for a release and a new press (seen for
            // its shortcut, then as the key, then by parents, all at that time). A repeat comes
            // no sooner than the keyboard's repeat delay after the key went down.
            const bool repeat = found != heldKeys_.end() && found->second.released && time != 0 &&
                                found->second.releaseTime == time && time - found->second.time >= RepeatDelayAtLeast;
            if (!repeat) {
                // A first press, seen for its shortcut, then as the key itself, then by the
                // parents it passes to: it was pressed where it was first seen, before any window
                // its own handlers open.
                const bool seen = found != heldKeys_.end() && !found->second.released && time != 0 &&
                                  found->second.time == time;
                if (!seen)
                    heldKeys_[id] = HeldKey{widget->window(), windowChanges_, time};
                return false;
            }
        }
        // A key held since before this program had the keys began in another window.
        HeldKey& key = found != heldKeys_.end() ? found->second : heldKeys_[id];
        if (found == heldKeys_.end())
            key.ended = true;
        if (key.window != widget->window() || key.windowChanges != windowChanges_)
            key.ended = true;
        if (release && !event->isAutoRepeat()) {
            key.released = true;
            key.releaseTime = time;
        }
        if (key.ended)
            event->accept(); // taken: no parent and no shortcut sees it
        return key.ended;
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
    QPointer<const QWidget> droppedIn_; // the window where a double-click's second press was dropped
    QPointer<QWidget> opened_; // the window the last press (or its click) opened
    QRect closedFrame_;        // where the window lay that the last press (or its click) closed
    Qt::MouseButtons down_;    // the buttons pressed and not yet released
    // Where the last two presses landed, the latest last.
    QPointer<QWidget> lastPress_;
    QPointer<QWidget> earlierPress_;
    bool releasing_ = false;   // a release is being handled
    bool pressing_ = false;    // a press is being handled

    // Windows and menus opened or closed so far.
    unsigned windowChanges_ = 0;
    struct HeldKey {
        QPointer<const QWidget> window; // where the key was first pressed
        unsigned windowChanges = 0;     // the windows opened or closed by then
        ulong time = 0;                 // when
        bool ended = false;             // it does nothing more until it is released
        bool released = false;
        ulong releaseTime = 0;
    };
    std::map<int, HeldKey> heldKeys_; // by key
};

void InstallPressTracker() { PressTracker::Instance(); }
} // namespace

// The rules hold from the start: the first press may already open a window.
Q_COREAPP_STARTUP_FUNCTION(InstallPressTracker)

void EndHeldPress() { PressTracker::Instance().EndAll(); }
