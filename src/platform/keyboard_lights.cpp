#include "platform/keyboard_lights.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>

#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
#endif

namespace {
#if QT_CONFIG(xcb)
// The program's X display while it runs on X11 with the keyboard extension; else nullptr.
Display* xkbDisplay(int* eventBase = nullptr)
{
    // Only the X11 platform itself: the offscreen one may hold an X connection of its own.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return nullptr;
    int opcode = 0, events = 0, errors = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &events, &errors, &major, &minor))
        return nullptr;
    if (eventBase)
        *eventBase = events;
    return display;
}
#endif
} // namespace

std::optional<bool> NumLockState()
{
#if QT_CONFIG(xcb)
    if (Display* display = xkbDisplay()) {
        const Atom name = XInternAtom(display, "Num Lock", False);
        int index = 0;
        Bool on = False, real = False;
        if (name != None && XkbGetNamedIndicator(display, name, &index, &on, nullptr, &real))
            return on != False;
    }
#endif
    return std::nullopt;
}

// Watches the X connection's events for the keyboard extension's state and indicator changes.
struct KeyboardLightsWatcher::NativeFilter : QAbstractNativeEventFilter {
    explicit NativeFilter(KeyboardLightsWatcher* watcher, int eventBase) : watcher(watcher), eventBase(eventBase) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
#if QT_CONFIG(xcb)
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Every extension event carries its own kind in the second byte.
        const int kind = reinterpret_cast<const uint8_t*>(event)[1];
        if ((event->response_type & 0x7f) == eventBase && (kind == XkbStateNotify || kind == XkbIndicatorStateNotify))
            watcher->notify();
#else
        Q_UNUSED(type);
        Q_UNUSED(message);
#endif
        return false;
    }
    KeyboardLightsWatcher* watcher;
    int eventBase;
};

KeyboardLightsWatcher::KeyboardLightsWatcher(QObject* parent) : QObject(parent)
{
#if QT_CONFIG(xcb)
    int eventBase = 0;
    if (Display* display = xkbDisplay(&eventBase)) {
        XkbSelectEventDetails(display, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask, XkbAllIndicatorsMask);
        XFlush(display);
        filter_ = new NativeFilter(this, eventBase);
        qGuiApp->installNativeEventFilter(filter_);
    }
#endif
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                notify();
        });
}

KeyboardLightsWatcher::~KeyboardLightsWatcher()
{
    if (filter_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(filter_);
    delete filter_;
}

// Several events of one change are answered once, after they have all arrived.
void KeyboardLightsWatcher::notify()
{
    if (queued_)
        return;
    queued_ = true;
    QTimer::singleShot(0, this, [this] {
        queued_ = false;
        if (Changed)
            Changed();
    });
}
