// The monkey's input on a real desktop: key, button and motion events sent through the X server
// with XTest, requests to the window manager as a task bar and a close box send them, and another
// client's window to take the activation away. After each input it waits until the program has
// handled it: the server has the events, a round trip through the program's own connection has
// brought them to it, and its event loop has gone quiet.
#include "input_driver.h"
#include "pass_time.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

// The X server's names clash with the driver's.
#undef KeyPress
#undef KeyRelease
#undef ButtonPress
#undef ButtonRelease
#undef None

namespace monkey {
namespace {

// Counts the events the program's connection delivers, to know when it has gone quiet.
class EventCounter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray&, void*, qintptr*) override
    {
        ++count;
        return false;
    }
    long long count = 0;
};

KeySym SymFor(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return XK_KP_0 + KeySym(key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Period: return XK_KP_Decimal;
        case Qt::Key_Enter: return XK_KP_Enter;
        case Qt::Key_Plus: return XK_KP_Add;
        case Qt::Key_Minus: return XK_KP_Subtract;
        default: break;
        }
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return XK_F1 + KeySym(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return: return XK_Return;
    case Qt::Key_Enter: return XK_KP_Enter;
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return XK_Tab;
    case Qt::Key_Left: return XK_Left;
    case Qt::Key_Right: return XK_Right;
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Down: return XK_Down;
    case Qt::Key_Home: return XK_Home;
    case Qt::Key_End: return XK_End;
    case Qt::Key_PageUp: return XK_Prior;
    case Qt::Key_PageDown: return XK_Next;
    case Qt::Key_Delete: return XK_Delete;
    case Qt::Key_Backspace: return XK_BackSpace;
    case Qt::Key_Insert: return XK_Insert;
    case Qt::Key_Shift: return XK_Shift_L;
    case Qt::Key_Control: return XK_Control_L;
    case Qt::Key_Alt: return XK_Alt_L;
    case Qt::Key_Space: return XK_space;
    default: break;
    }
    // A letter with Ctrl types a control character: the key is the letter's.
    if (key >= Qt::Key_A && key <= Qt::Key_Z && (text.isEmpty() || text.at(0).unicode() < 0x20))
        return XK_a + KeySym(key - Qt::Key_A);
    // A character: Latin-1 keysyms are the character's code, the rest Unicode's plus 0x1000000.
    QChar ch = text.isEmpty() ? QChar(key) : text.at(0);
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        ch = ch.toLower();
    return ch.unicode() < 0x100 ? KeySym(ch.unicode()) : KeySym(0x1000000 + ch.unicode());
}

class XTestDriver : public InputDriver {
public:
    explicit XTestDriver(Display* display) : x_(display)
    {
        qApp->installNativeEventFilter(&counter_);
        clock_.start();
    }
    ~XTestDriver() override
    {
        qApp->removeNativeEventFilter(&counter_);
        CloseOther();
        XCloseDisplay(x_);
    }

    // A person's key goes up a moment after it goes down, whatever the key brought up: the
    // release goes with the press. Left down while a box the key raised runs its loop (the walk's
    // next actions run inside it), the key would repeat into that box and its modifiers would be
    // held over every later key.
    void KeyPress(int key, Qt::KeyboardModifiers modifiers, const QString& text) override
    {
        SendKey(key, modifiers, text, true);
        SendKey(key, modifiers, text, false);
        Settle();
    }
    void KeyRelease(int, Qt::KeyboardModifiers, const QString&) override { Settle(); }
    void HoldKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, int ms) override
    {
        // The server repeats a key held down, as a keyboard does.
        SendKey(key, modifiers, text, true);
        Wait(ms);
        SendKey(key, modifiers, text, false);
        Settle();
    }
    void KeyTwice(int key, Qt::KeyboardModifiers modifiers, const QString& text, int gapMs) override
    {
        SendKey(key, modifiers, text, true);
        SendKey(key, modifiers, text, false);
        Wait(gapMs);
        SendKey(key, modifiers, text, true);
        SendKey(key, modifiers, text, false);
        Settle();
    }
    void ButtonPress(Qt::MouseButton button, QPoint global, int gapMs) override
    {
        // Presses a person makes apart are apart in time too: only a double-click's second
        // press comes within the double-click time.
        const qint64 since = clock_.elapsed() - lastPress_;
        const int wanted = gapMs >= 1000 ? QApplication::doubleClickInterval() + 50 : gapMs;
        if (since < wanted)
            Wait(int(wanted - since));
        XTestFakeMotionEvent(x_, -1, global.x(), global.y(), CurrentTime);
        XTestFakeButtonEvent(x_, ButtonNumber(button), True, CurrentTime);
        lastPress_ = clock_.elapsed();
        Settle();
    }
    void ButtonRelease(Qt::MouseButton button, QPoint global) override
    {
        XTestFakeMotionEvent(x_, -1, global.x(), global.y(), CurrentTime);
        XTestFakeButtonEvent(x_, ButtonNumber(button), False, CurrentTime);
        Settle();
    }
    void Move(QPoint global) override
    {
        XTestFakeMotionEvent(x_, -1, global.x(), global.y(), CurrentTime);
        Settle();
    }
    void Wheel(QPoint global, int notches) override
    {
        XTestFakeMotionEvent(x_, -1, global.x(), global.y(), CurrentTime);
        const unsigned int button = notches > 0 ? 4 : 5;
        for (int n = 0; n < std::abs(notches); ++n) {
            XTestFakeButtonEvent(x_, button, True, CurrentTime);
            XTestFakeButtonEvent(x_, button, False, CurrentTime);
        }
        Settle();
    }

    void CloseRequest(QWidget* window) override
    {
        SendClientMessage(window->winId(), "_NET_CLOSE_WINDOW", {CurrentTime, 2});
        // The window may be deleted as it closes.
        QPointer<QWidget> closing = window;
        WaitFor([closing] { return !closing || !closing->isVisible(); }, 300);
    }
    void Activate(QWidget* window) override
    {
        SendClientMessage(window->winId(), "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
        WaitFor([window] { return QApplication::activeWindow() == window; }, 1000);
    }
    void ActivateOther() override
    {
        CloseOther();
        other_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 200, 100, 0, 0, 0xffffff);
        XStoreName(x_, other_, "Other program");
        XMapRaised(x_, other_);
        XSync(x_, False);
        WaitFor([] { return false; }, 100); // mapped and managed
        SendClientMessage(other_, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0});
        WaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, 1000);
    }
    void CloseOther() override
    {
        if (other_ == 0)
            return;
        XDestroyWindow(x_, other_);
        other_ = 0;
        Settle();
    }
    void Minimise(QWidget* window) override
    {
        XIconifyWindow(x_, window->winId(), DefaultScreen(x_));
        QPointer<QWidget> minimising = window;
        WaitFor([minimising] { return !minimising || minimising->isMinimized(); }, 1000);
    }
    void Restore(QWidget* window) override { Activate(window); }
    void Maximise(QWidget* window) override
    {
        SendClientMessage(window->winId(), "_NET_WM_STATE",
                      {2, long(Atom("_NET_WM_STATE_MAXIMIZED_VERT")), long(Atom("_NET_WM_STATE_MAXIMIZED_HORZ")), 2});
        WaitFor([] { return false; }, 150);
    }
    void MoveResize(QWidget* window, QRect g) override
    {
        XMoveResizeWindow(x_, window->winId(), g.x(), g.y(), unsigned(std::max(1, g.width())), unsigned(std::max(1, g.height())));
        WaitFor([] { return false; }, 150);
    }

    void Settle() override
    {
        XSync(x_, False);
        // A round trip on the program's connection: every event the server made of the input
        // reached the program before the reply.
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t* c = x11->connection();
            free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
        // Then until the program handles no more events for a moment.
        QElapsedTimer limit;
        limit.start();
        long long seen = -1;
        while (seen != counter_.count && limit.elapsed() < 3000) {
            seen = counter_.count;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            PassTime(15);
        }
    }
    void AwaitPlacement() override
    {
        const auto placed = [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || w->isMinimized() || !w->windowHandle() || w->windowType() == Qt::ToolTip ||
                    w->windowType() == Qt::Desktop || w->property("monkeyHelper").toBool())
                    continue;
                XWindowAttributes a{};
                int x = 0, y = 0;
                Window child = 0;
                if (!XGetWindowAttributes(x_, w->winId(), &a) || a.map_state != IsViewable ||
                    !XTranslateCoordinates(x_, w->winId(), DefaultRootWindow(x_), 0, 0, &x, &y, &child) ||
                    QPoint(x, y) != w->mapToGlobal(QPoint(0, 0)))
                    return false;
            }
            // The keys go where the server has its input focus: on the window the program made active.
            QWidget* active = QApplication::activeWindow();
            if (!active && !QApplication::activePopupWidget() && !other_)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::ToolTip && !w->property("monkeyHelper").toBool())
                        return false; // shown, not yet activated
            // A window shown over a disabled one (a dialog the action opened once its box closed)
            // is activated by the window manager a moment later.
            if (active && !active->isEnabled() && !QApplication::activePopupWidget())
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w != active && w->isVisible() && w->isEnabled() && !w->isMinimized() &&
                        (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) && !w->property("monkeyHelper").toBool())
                        return false;
            if (active && active->windowHandle()) {
                Window focus = 0;
                int revert = 0;
                XGetInputFocus(x_, &focus, &revert);
                if (focus != active->winId())
                    return false;
            }
            return true;
        };
        if (!placed())
            WaitFor(placed, 1500);
    }
    bool Desktop() const override { return true; }

private:
    unsigned long Atom(const char* name) { return XInternAtom(x_, name, False); }
    static unsigned int ButtonNumber(Qt::MouseButton button)
    {
        return button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    }
    void SendClientMessage(unsigned long window, const char* type, std::initializer_list<long> data)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = Atom(type);
        event.xclient.format = 32;
        int i = 0;
        for (long d : data)
            event.xclient.data.l[i++] = d;
        XSendEvent(x_, DefaultRootWindow(x_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(x_, False);
    }
    void Wait(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            PassTime(std::min<int>(10, int(ms - t.elapsed()) + 1));
    }
    template <typename Condition> void WaitFor(Condition done, int ms)
    {
        Settle();
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            PassTime(10);
        Settle();
    }
    // The key code of a keysym and whether it takes Shift; a keysym the keyboard has not is put
    // on a spare key code, as a person's keyboard layout would have it.
    KeyCode CodeFor(KeySym sym, bool& shift)
    {
        KeyCode code = XKeysymToKeycode(x_, sym);
        if (code != 0) {
            shift = XkbKeycodeToKeysym(x_, code, 0, 0) != sym && XkbKeycodeToKeysym(x_, code, 0, 1) == sym;
            return code;
        }
        shift = false;
        if (spare_.contains(sym))
            return spare_.value(sym);
        int min = 0, max = 0;
        XDisplayKeycodes(x_, &min, &max);
        int per = 0;
        KeySym* map = XGetKeyboardMapping(x_, KeyCode(min), max - min + 1, &per);
        for (int k = max; k >= min && code == 0; --k) {
            bool empty = true;
            for (int i = 0; i < per; ++i)
                empty = empty && map[(k - min) * per + i] == NoSymbol;
            if (empty)
                code = KeyCode(k);
        }
        XFree(map);
        if (code == 0)
            return 0;
        KeySym syms[2] = {sym, sym};
        XChangeKeyboardMapping(x_, code, 2, syms, 1);
        XSync(x_, False);
        Wait(50); // the program reads the new mapping
        spare_.insert(sym, code);
        return code;
    }
    void SendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text, bool down)
    {
        bool shift = false;
        const KeyCode code = CodeFor(SymFor(key, modifiers, text), shift);
        if (code == 0)
            return;
        if (key == Qt::Key_Backtab)
            modifiers |= Qt::ShiftModifier;
        if (shift)
            modifiers |= Qt::ShiftModifier;
        QList<KeyCode> mods;
        if (key != Qt::Key_Shift && (modifiers & Qt::ShiftModifier))
            mods << XKeysymToKeycode(x_, XK_Shift_L);
        if (key != Qt::Key_Control && (modifiers & Qt::ControlModifier))
            mods << XKeysymToKeycode(x_, XK_Control_L);
        if (key != Qt::Key_Alt && (modifiers & Qt::AltModifier))
            mods << XKeysymToKeycode(x_, XK_Alt_L);
        if (down) {
            for (KeyCode m : mods)
                XTestFakeKeyEvent(x_, m, True, CurrentTime);
            XTestFakeKeyEvent(x_, code, True, CurrentTime);
        } else {
            XTestFakeKeyEvent(x_, code, False, CurrentTime);
            for (KeyCode m : mods)
                XTestFakeKeyEvent(x_, m, False, CurrentTime);
        }
    }

    Display* x_;
    EventCounter counter_;
    QElapsedTimer clock_;
    qint64 lastPress_ = -100000;
    unsigned long other_ = 0;
    QHash<KeySym, KeyCode> spare_;
};
} // namespace

std::unique_ptr<InputDriver> XTestInput()
{
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display)
        return nullptr;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<XTestDriver>(display);
}

} // namespace monkey
