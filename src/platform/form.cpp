#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

Form::Form(QWidget* window, QWidget* body) : Control(window), body_(body ? body : window), window_(window)
{
    window->installEventFilter(this);
}

Form::~Form()
{
    if (keyPreview_)
        qApp->removeEventFilter(this);
    // An MDI child's window may already have gone with its frame.
    delete window_.data();
}

QWidget* Form::NewDialogWindow()
{
    auto* window = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    return window;
}

QMdiSubWindow* Form::NewMdiChild(QMdiArea* area, QWidget* body)
{
    QMdiSubWindow* sub = area->addSubWindow(body);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    return sub;
}

QString Form::Caption() const { return Widget()->windowTitle(); }
void Form::SetCaption(const QString& caption) { Widget()->setWindowTitle(caption); }

void Form::Show(Form* owner)
{
    QWidget* window = Widget();
    window->show();
    if (owner && window->isWindow() && window->windowHandle() && owner->Widget()->window()->windowHandle())
        window->windowHandle()->setTransientParent(owner->Widget()->window()->windowHandle());
    window->raise();
    window->activateWindow();
}

void Form::Hide() { Widget()->hide(); }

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
    Widget()->hide();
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

void Form::SetKeyPreview(bool preview)
{
    if (preview == keyPreview_)
        return;
    keyPreview_ = preview;
    if (preview)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Widget()) {
        if (event->type() == QEvent::Close) {
            // The close box unloads the form; a cancelled unload keeps the window open.
            if (!unloaded_ && !Unload()) {
                event->ignore();
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::WindowActivate) {
            try {
                Form_Activate();
            } catch (const std::exception& error) {
                ReportUnhandledError(error);
            }
        }
    }
    if (keyPreview_ && event->type() == QEvent::KeyRelease && watched != Widget()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == Widget()->window() && widget != Widget()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat()) {
                int keyCode = VirtualKeyOf(key->key(), key->modifiers() & Qt::KeypadModifier);
                Raise(KeyUp, keyCode, ShiftOf(key->modifiers()));
            }
        }
        return false;
    }
    return Control::eventFilter(watched, event);
}
