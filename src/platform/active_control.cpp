#include "platform/active_control.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace {
class ActiveControls : public QObject {
public:
    ActiveControls() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // The menu bar holds the keys only while Alt has put it in its keyboard mode: the
            // window's control is still the one that had them before.
            // A window's own surface is no control: it holds the keys of a disabled one at most.
            if (now && !qobject_cast<QMenuBar*>(now) && !now->isWindow()) {
                lastControl_.insert(now->window(), now);
                keptForDisabled_.remove(now->window());
            }
            // The keys left for no control of the program (the window was disabled behind a
            // dialog, lost the activation, or its control went away): the window keeps them.
            if (old && !now)
                kept_.insert(old->window(), qobject_cast<QMenuBar*>(old) ? lastControl_.value(old->window()).data() : old);
        });
    }

    QWidget* Kept(const QWidget* window) const { return kept_.value(window).data(); }
    QWidget* Last(const QWidget* window) const { return lastControl_.value(window).data(); }

    void KeepKeysOf(QWidget* control)
    {
        QWidget* window = control->window();
        QWidget* keys = window->focusWidget();
        if (control->isWindow()) {
            // Disabling a window whose surface holds the keys would make Qt hand them to its first
            // control: the window loses them instead, and gets them back on its next activation.
            if (keys == window && window->isEnabled())
                window->clearFocus();
            return;
        }
        if (!control->isEnabled() || !keys || keys == window || !(keys == control || control->isAncestorOf(keys)))
            return;
        keptForDisabled_.insert(window, keys);
        keeping_ = true;
        window->setFocus(Qt::OtherFocusReason);
        keeping_ = false;
    }

    void GiveKeysBack(QWidget* control)
    {
        QWidget* window = control->window();
        QWidget* keys = keptForDisabled_.value(window).data();
        if (!keys || window->focusWidget() != window || !(keys == control || control->isAncestorOf(keys)) ||
            !keys->isEnabled() || !keys->isVisible())
            return;
        keptForDisabled_.remove(window);
        keys->setFocus(Qt::OtherFocusReason);
    }

    bool HoldsKeysOfDisabled(const QWidget* window) const
    {
        return keptForDisabled_.value(window) && window->focusWidget() == window;
    }
    bool Keeping() const { return keeping_; }

protected:
    // Runs before the window's own handling of its activation, and so before Qt picks a focus
    // for a window that has none: with the kept control focused here, Qt keeps it. A click that
    // activated the window moves the keys where it lands afterwards, as do the window's
    // Activate handlers.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A control with the keys shows it, however it got them: the style draws the focus mark
        // only in a window marked as moved by the keyboard, which a click or code never marks.
        if (event->type() == QEvent::FocusIn && !widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
            widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        if (!widget->isWindow())
            return false;
        if (event->type() == QEvent::WindowActivate) {
            // A disabled window (clicked behind its dialog) keeps its control for later. A window
            // that still names its focus widget gets it back from Qt; one whose control a handler
            // focused meanwhile keeps that choice. A menu bar still named (Alt had it in its
            // keyboard mode when the window lost the activation, which ended that mode) names
            // no control: the keys go back to the control that had them before it.
            if (!widget->isEnabled())
                return false;
            QPointer<QWidget> control = kept_.take(widget);
            const bool menuBar = qobject_cast<QMenuBar*>(widget->focusWidget()) != nullptr;
            if (menuBar && !control)
                control = lastControl_.value(widget);
            if (control && (!widget->focusWidget() || menuBar) && control->window() == widget && control->isVisible() &&
                control->isEnabled())
                control->setFocus(Qt::ActiveWindowFocusReason);
        } else if (event->type() == QEvent::Hide && !(widget->windowState() & Qt::WindowMinimized)) {
            // A window shown again starts afresh; one minimised and restored is the same window.
            kept_.remove(widget);
            lastControl_.remove(widget);
            keptForDisabled_.remove(widget);
        }
        return false;
    }

private:
    QHash<const QWidget*, QPointer<QWidget>> kept_;
    QHash<const QWidget*, QPointer<QWidget>> lastControl_;
    // Per window, the control disabled while it had the keys, whose keys its surface holds.
    QHash<const QWidget*, QPointer<QWidget>> keptForDisabled_;
    bool keeping_ = false;
};

ActiveControls* keeper = nullptr;
} // namespace

void KeepActiveControls()
{
    if (!keeper)
        keeper = new ActiveControls;
}

QWidget* KeptActiveControl(const QWidget* window) { return keeper ? keeper->Kept(window) : nullptr; }

QWidget* ActiveControlOf(const QWidget* form)
{
    QWidget* control = keeper ? keeper->Last(form->window()) : nullptr;
    return control && form->isAncestorOf(control) ? control : nullptr;
}

void KeepKeysOfDisabled(QWidget* control)
{
    if (keeper)
        keeper->KeepKeysOf(control);
}

void GiveKeysBackToEnabled(QWidget* control)
{
    if (keeper)
        keeper->GiveKeysBack(control);
}

bool HoldsKeysOfDisabled(const QWidget* window) { return keeper && keeper->HoldsKeysOfDisabled(window); }

bool KeysBeingKept() { return keeper && keeper->Keeping(); }
