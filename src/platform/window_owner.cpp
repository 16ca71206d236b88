#include "platform/window_owner.h"

#include "platform/dialog_decorations.h"

#include <QApplication>
#include <QBasicTimer>
#include <QEvent>
#include <QPointer>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
QMargins FrameOf(const QWidget* w)
{
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The window manager's frame around window: its own once the window manager has framed it, else
// the widest frame of the program's shown windows (a window not mapped yet, or shown but not yet
// framed, has none to ask).
QMargins FrameMarginsOf(const QWidget* window)
{
    if (const QMargins own = FrameOf(window); window->isVisible() && !own.isNull())
        return own;
    QMargins widest;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            continue;
        const QMargins m = FrameOf(w);
        widest = QMargins(std::max(widest.left(), m.left()), std::max(widest.top(), m.top()),
                          std::max(widest.right(), m.right()), std::max(widest.bottom(), m.bottom()));
    }
    return widest;
}

bool IsOrdinaryWindow(const QWidget* w)
{
    return w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup;
}

QWidget* WaitedOn(const QWidget* window, int depth)
{
    const QWindow* handle = window->windowHandle();
    if (!handle || depth > 8)
        return nullptr;
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !IsOrdinaryWindow(w) || !w->windowHandle() || w->windowHandle()->transientParent() != handle)
            continue;
        if (w->isEnabled())
            found = w;
        else if (QWidget* inner = WaitedOn(w, depth + 1))
            return inner;
    }
    return found;
}
} // namespace

void SetWindowOwner(QWidget* window, QWidget* owner)
{
    if (!window || !owner || !window->isWindow())
        return;
    QWidget* ownerWindow = owner->window();
    if (ownerWindow == window)
        return;
    // Both need their native windows for the owner to reach the window manager.
    window->winId();
    ownerWindow->winId();
    window->windowHandle()->setTransientParent(ownerWindow->windowHandle());
}

namespace {
void Fit(QWidget* window);

void Centre(QWidget* window, const QWidget* owner)
{
    window->winId();
    const QRect ownerFrame = owner->window()->frameGeometry();
    const QMargins m = FrameMarginsOf(window);
    const QSize outer = window->size().grownBy(m);
    const QPoint frameTopLeft(ownerFrame.x() + (ownerFrame.width() - outer.width()) / 2,
                              ownerFrame.y() + (ownerFrame.height() - outer.height()) / 2);
    // move() adds the frame Qt knows of (none before the window is mapped) to reach the client.
    const QPoint knownFrame = window->geometry().topLeft() - window->pos();
    window->move(frameTopLeft + QPoint(m.left(), m.top()) - knownFrame);
}

// The window manager places and frames a window some time after it is shown, later still on a
// busy machine, and may move the owner more than once on the way: until the user first acts, the
// window is centred on its owner again, and fitted to the screen, whenever the owner moves or
// changes size, and when its own frame arrives. So it is when it changes its own size before it is
// mapped (a message box sizes itself as it shows); a window the user drags or resizes keeps its
// frame, so is left where the user puts it.
class KeepCentredOnOwner : public QObject {
public:
    KeepCentredOnOwner(QWidget* window, QWidget* owner) : QObject(window), window_(window), owner_(owner)
    {
        frame_ = FrameOf(window);
        owner->installEventFilter(this);
        window->installEventFilter(this);
        qApp->installEventFilter(this);
        // The press or key that opened the window is still on its way: the user acts after it.
        QMetaObject::invokeMethod(this, [this] { userMayAct_ = true; }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            if (event->spontaneous() && userMayAct_)
                Stop();
            return false;
        case QEvent::Hide:
            if (watched == window_ || watched == owner_)
                Stop();
            return false;
        case QEvent::Move:
        case QEvent::Resize: {
            const bool sizedUnmapped =
                watched == window_ && event->type() == QEvent::Resize && !window_->testAttribute(Qt::WA_Mapped);
            if (watched == owner_ || sizedUnmapped || (watched == window_ && FrameOf(window_) != frame_)) {
                frame_ = FrameOf(window_);
                if (window_->isVisible() && owner_) {
                    Centre(window_, owner_);
                    Fit(window_);
                }
            }
            return false;
        }
        default:
            return false;
        }
    }

private:
    QWidget* window_;
    QPointer<QWidget> owner_;
    QMargins frame_;
    bool userMayAct_ = false;

    void Stop()
    {
        qApp->removeEventFilter(this);
        if (owner_)
            owner_->removeEventFilter(this);
        window_->removeEventFilter(this);
        deleteLater();
    }
};
} // namespace

void CentreOnOwner(QWidget* window, const QWidget* owner)
{
    if (!window || !owner)
        return;
    Centre(window, owner);
    if (QWidget* ownerWindow = owner->window(); ownerWindow->isVisible())
        new KeepCentredOnOwner(window, ownerWindow);
}

QWidget* WindowWaitedOn(const QWidget* window) { return window ? WaitedOn(window, 0) : nullptr; }

QWidget* UsableWindow()
{
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) {
        if (active->isEnabled())
            return active;
        if (QWidget* waited = WindowWaitedOn(active))
            return waited;
    }
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!IsOrdinaryWindow(w) || !w->isEnabled())
            continue;
        const bool owned = w->windowHandle() && w->windowHandle()->transientParent();
        if (!found || owned)
            found = w;
    }
    return found;
}

void SetFixedDialogBorder(QWidget* window, bool closeBox)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    AskForDialogDecorations(window, closeBox);
}

QRect AvailableClientArea(const QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(0, 0, 800, 600);
    return screen->availableGeometry().marginsRemoved(FrameMarginsOf(window));
}

namespace {
void Fit(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    window->winId();
    const QRect area = screen->availableGeometry();
    const QMargins m = FrameMarginsOf(window);
    const QSize size = window->size().grownBy(m).boundedTo(area.size()).shrunkBy(m);
    if (size != window->size()) {
        // A fixed dialog keeps the size it is given here.
        const bool fixed = window->minimumSize() == window->maximumSize();
        if (fixed)
            window->setFixedSize(size);
        else
            window->resize(size);
    }
    QRect frame = window->geometry().marginsAdded(m);
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    const QPoint client = frame.topLeft() + QPoint(m.left(), m.top());
    if (client == window->geometry().topLeft())
        return;
    // The client geometry is placed as given, whatever Qt knows of the frame yet.
    window->setGeometry(QRect(client, window->size()));
}

// A window shown before the window manager framed it was fitted with the frame its other windows
// have (none, for the first one), and the window manager may still apply an older size or add its
// frame without telling the window of a move: after it is shown, the window is checked until it has
// lain whole on the screen with its own frame for a second, and fitted again whenever it does not
// (a few times, a few seconds at most).
class FitAgainWhenFramed : public QObject {
public:
    explicit FitAgainWhenFramed(QWidget* window) : QObject(window), window_(window) { checks_.start(CheckMs, this); }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != checks_.timerId())
            return;
        const bool framed = !FrameOf(window_).isNull();
        if (framed && Fits(window_)) {
            ++settled_;
        } else if (framed) {
            settled_ = 0;
            ++fits_;
            Fit(window_);
        }
        // Done once it has lain whole on the screen for a second, or after a few seconds at most.
        if (!window_->isVisible() || settled_ >= 10 || ++elapsed_ * CheckMs > WatchMs || fits_ > 10) {
            checks_.stop();
            deleteLater();
        }
    }

private:
    static constexpr int CheckMs = 100;
    static constexpr int WatchMs = 4000;
    QWidget* window_;
    QBasicTimer checks_;
    int elapsed_ = 0;
    int settled_ = 0;
    int fits_ = 0;
    static bool Fits(const QWidget* window)
    {
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        return !screen || screen->availableGeometry().contains(window->geometry().marginsAdded(FrameOf(window)));
    }
};
} // namespace

void FitToScreen(QWidget* window)
{
    Fit(window);
    if (window->isVisible())
        new FitAgainWhenFramed(window);
}

namespace {
// Placed at the Show event, which comes before the window is mapped and before the dialog's own
// placement (QDialog's, which an explicit position overrides). Once a showing: the filters that
// the placing installs on the dialog shift the list Qt is running through, which hands the same
// event to this filter again.
class PlaceWhenShown : public QObject {
public:
    PlaceWhenShown(QWidget* dialog, QWidget* owner) : QObject(dialog), owner_(owner) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::Hide)
            placed_ = false;
        if (event->type() != QEvent::Show || placed_)
            return false;
        placed_ = true;
        auto* dialog = static_cast<QWidget*>(watched);
        if (owner_ && owner_->isVisible())
            CentreOnOwner(dialog, owner_);
        FitToScreen(dialog);
        return false;
    }

private:
    QPointer<QWidget> owner_;
    bool placed_ = false;
};
} // namespace

void PlaceOverOwnerWhenShown(QWidget* dialog, QWidget* owner)
{
    if (!dialog)
        return;
    SetWindowOwner(dialog, owner);
    new PlaceWhenShown(dialog, owner ? owner->window() : nullptr);
}

bool AnyWindowShown()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (IsOrdinaryWindow(w) && w->windowType() != Qt::Desktop)
            return true;
    return false;
}
