#include "platform/form.h"

#include "platform/active_control.h"
#include "platform/tab_stops.h"
#include "platform/app.h"
#include "platform/scrolling_body.h"
#include "platform/window_owner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWindow>

namespace {
// Where a window's controls go: the body of its scroll area, when it has one.
QWidget* BodyOf(QWidget* window)
{
    const ScrollingBody* area = ScrollingBody::Of(window);
    return area ? area->widget() : window;
}
} // namespace

Form::Form(QWidget* window, QWidget* body) : Control(window), body_(body ? body : BodyOf(window)), window_(window)
{
    window->installEventFilter(this);
    KeepActiveControls();
}

Form::~Form()
{
    // An MDI child's window may already have gone with its frame.
    delete window_.data();
}

QWidget* Form::NewDialogWindow(bool scrolls)
{
    auto* window = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (scrolls)
        new ScrollingBody(window);
    return window;
}

QMdiSubWindow* Form::NewMdiChild(QMdiArea* area, QWidget* body)
{
    QMdiSubWindow* sub = area->addSubWindow(body);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // The child's system menu brings its own shortcuts (Ctrl+W closes it): they would make the
    // frame's menu shortcuts ambiguous, and Qt then runs neither. The frame's menus hold the keys.
    if (QMenu* menu = sub->systemMenu())
        for (QAction* action : menu->actions())
            action->setShortcut(QKeySequence());
    return sub;
}

QString Form::Caption() const { return Widget()->windowTitle(); }
void Form::SetCaption(const QString& caption) { Widget()->setWindowTitle(caption); }

void Form::Show(Form* owner)
{
    QWidget* window = Widget();
    if (owner && window->isWindow()) {
        // The window manager reads the owner when the window is mapped: it must be set before.
        SetWindowOwner(window, owner->Widget());
        if (startUpPosition_ == vbStartUpOwner && window->isHidden())
            CentreOnOwner(window, owner->Widget());
    }
    const bool showing = window->isWindow() && window->isHidden();
    window->show();
    // Whole on the screen, frame and all, as it comes up (placed once Qt has it shown: before, a
    // move may or may not count the frame).
    if (showing)
        FitWindow();
    window->raise();
    window->activateWindow();
    activationPending_ = window->isWindow() && !window->isActiveWindow();
}

void Form::SetBorderStyle(int style)
{
    borderStyle_ = style;
    QWidget* window = Widget();
    if (style == vbFixedDialog) {
        SetFixedDialogBorder(window);
        window->setFixedSize(window->size());
        if (ScrollingBody* area = ScrollingBody::Of(window))
            area->SetDesignedSize(window->size());
    }
}

void Form::FitWindow()
{
    QWidget* window = Widget();
    // A fixed dialog larger than the screen keeps its layout and scrolls: its window takes the
    // designed size, or as much as the screen holds with the bars that then show.
    if (ScrollingBody* area = ScrollingBody::Of(window); area && borderStyle_ == vbFixedDialog)
        window->setFixedSize(area->WindowSizeFor(AvailableClientArea(window).size()));
    FitToScreen(window);
}

template <class Resize>
void Form::ResizeByCode(Resize resize)
{
    QWidget* window = Widget();
    if (borderStyle_ != vbFixedDialog) {
        resize();
        return;
    }
    ScrollingBody* area = ScrollingBody::Of(window);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Code sizes the designed window, of which a window fitted to a small screen shows a part.
    if (area)
        window->resize(area->DesignedSize());
    resize();
    window->setFixedSize(window->size());
    if (area) {
        area->SetDesignedSize(window->size());
        if (window->isVisible())
            FitWindow();
    }
}

void Form::Move(int left, int top, int width, int height)
{
    ResizeByCode([&] { Control::Move(left, top, width, height); });
}
void Form::SetWidth(int twips)
{
    ResizeByCode([&] { Control::SetWidth(twips); });
}
void Form::SetHeight(int twips)
{
    ResizeByCode([&] { Control::SetHeight(twips); });
}

void Form::Hide() { HideWindow(); }

void Form::SetFocus(bool last)
{
    // The toolkit's SetFocus on a form activates it: a dialog that hid while its owner was still
    // disabled handed the activation to none of the program's windows, and the owner, enabled
    // again and given the focus, takes it back.
    if (QWidget* window = Widget()->window();
        !QApplication::activeWindow() && window->isVisible() && window->isEnabled())
        window->activateWindow();
    // The form's active control takes the keys back where it still can (a form given the focus
    // after a message box or a dialog over it is the same form to the user); one whose control
    // cannot, or that never had one, gives them to its first (or last) tab stop.
    if (QWidget* active = ActiveControlOf(Widget()); active && active->isVisible() && active->isEnabled()) {
        if (!active->hasFocus())
            active->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    if (QWidget* control = TabStopIn(Widget(), last))
        control->setFocus(last ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

bool Form::Unload()
{
    if (unloaded_)
        return true;
    if (unloading_)
        return false;
    unloading_ = true;
    int cancel = 0;
    try {
        Form_Unload(cancel);
    } catch (const std::exception& error) {
        ReportUnhandledError(error);
    }
    unloading_ = false;
    if (cancel != 0)
        return false;
    unloaded_ = true;
    // From here on no event of the form's controls reaches a handler: a queued focus
    // notification must not load the form afresh through its Get().
    Widget()->setProperty(UnloadedFormProperty, true);
    HideWindow();
    Detach();
    deleteLater();
    return true;
}

void Form::Refresh() { Widget()->update(); }

int Form::WindowState() const
{
    const Qt::WindowStates state = Widget()->windowState();
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & Qt::WindowMaximized)
        return 2;
    return 0;
}

namespace {
// Raises the form's KeyUp for a key released on one of its controls; every event goes on to
// where it was going.
class KeyPreviewFilter : public QObject {
public:
    KeyPreviewFilter(Form* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyRelease || !watched->isWidgetType() || form_->Unloaded())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = form_->Widget();
        if (widget == window || !window->isAncestorOf(widget))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            int keyCode = Control::VirtualKeyOf(key->key(), key->modifiers() & Qt::KeypadModifier);
            Raise(form_->KeyUp, keyCode, Control::ShiftOf(key->modifiers()));
        }
        return false;
    }

private:
    Form* form_;
};
} // namespace

void Form::SetKeyPreview(bool preview)
{
    if (preview == keyPreview_)
        return;
    keyPreview_ = preview;
    if (preview) {
        keyPreviewFilter_ = new KeyPreviewFilter(this);
        qApp->installEventFilter(keyPreviewFilter_);
    } else {
        delete keyPreviewFilter_;
        keyPreviewFilter_ = nullptr;
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Widget()) {
        if (event->type() == QEvent::Close) {
            // A window disabled behind a dialog ignores the window manager's close requests (its
            // close box, Alt+F4, the window menu): the user stays in the dialog.
            const bool request = event->spontaneous();
            if (request && Widget()->isWindow() && !Widget()->isEnabled()) {
                event->ignore();
                return true;
            }
            // The close box unloads the form; a cancelled unload keeps the window open.
            if (!unloaded_ && !Unload()) {
                event->ignore();
                return true;
            }
            // Closing the program's last window ends the program.
            if (request && !AnyWindowShown())
                App::EndProgram();
            return false;
        }
        if (event->type() == QEvent::WindowActivate) {
            activationPending_ = false;
            // A disabled window takes no keys. The window manager still activates it when it is
            // clicked or brought back: the keys go on to the window it waits on, above it. A
            // disabled form is no active form either (an MDI child in a disabled frame sees its
            // frame's activation): the activation never moved away from the window waited on.
            if (!Widget()->isEnabled()) {
                if (QWidget* waited = Widget()->isWindow() ? WindowWaitedOn(Widget()) : nullptr) {
                    waited->raise();
                    waited->activateWindow();
                }
                return Control::eventFilter(watched, event);
            }
            // Activate runs when the activation moves between the program's forms; the window
            // coming back from a message box or another application is still the active form.
            QPointer<QWidget>& activeForm = ActiveFormWindow();
            if (activeForm == Widget())
                return Control::eventFilter(watched, event);
            activeForm = Widget();
            try {
                Form_Activate();
            } catch (const std::exception& error) {
                ReportUnhandledError(error);
            }
        }
    }
    return Control::eventFilter(watched, event);
}

QPointer<QWidget>& Form::ActiveFormWindow()
{
    static QPointer<QWidget> window;
    return window;
}

namespace {
QWidget* WidgetOfWindow(const QWindow* window)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}
} // namespace

// An owned window that closes while it is active hands the activation to its owner, or, while
// the owner is disabled, to another window the owner holds (the dialog the owner waits on), as
// the desktop does; otherwise the keyboard reaches no window until the user clicks one.
void Form::HideWindow()
{
    QWidget* window = Widget();
    QWindow* owner = nullptr;
    // The keys are this window's, or on their way to it (shown and closed before the window
    // system activated it), or those of an owned window that closed just before it (the program
    // is still the active one, but none of its visible windows holds them).
    const QWidget* active = QApplication::activeWindow();
    const bool holdsKeys = activationPending_ ||
                           (active ? active == window || !active->isVisible()
                                   : QGuiApplication::applicationState() == Qt::ApplicationActive);
    activationPending_ = false;
    if (window->isWindow() && window->isVisible() && holdsKeys && window->windowHandle())
        owner = window->windowHandle()->transientParent();
    window->hide();
    // Shown again, it is activated afresh.
    if (ActiveFormWindow() == window)
        ActiveFormWindow() = nullptr;
    if (!owner || !owner->isVisible())
        return;
    QWidget* next = WidgetOfWindow(owner);
    if (next && !next->isEnabled()) {
        next = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window && w->isVisible() && w->isEnabled() && w->windowHandle() &&
                w->windowHandle()->transientParent() == owner)
                next = w;
    }
    if (next)
        next->activateWindow();
}
