/*
 * Implements the desktop fixture: it reads what the window manager did straight from the X server
 * through its own display connection, mostly from EWMH root and window properties, and drives
 * input by running xdotool. Every press waits first in InputCanGo until KeysGoWhereMeant finds the
 * target ready, so keys never reach a window that is only half activated. A 250 ms timer, running
 * inside every WaitUntil and every modal loop, closes any modal window left up too long. SetUp
 * opens the display, TearDown closes it, and every query in between goes through it.
 */
#include "desktop_fixture.h"

#include "desktop_session.h"

#include "codeplug/codeplug_image.h"
#include "codeplug/cpg_format.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace {
// Returns the property's 32-bit items, up to the first 1024 of them. The list is empty when the
// call fails, when the property is absent, or when its items are not 32-bit. For format 32, Xlib
// hands the items back as an array of long, which is why the cast holds.
std::vector<unsigned long> Property(Display* dpy, Window window, const char* name, Atom type)
{
    std::vector<unsigned long> values;
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, window, XInternAtom(dpy, name, False), 0, 1024, False, type, &actual, &format, &count,
                           &after, &data) == Success && data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    // Xlib may allocate data even when the format test rejects it, so it is freed on every path.
    if (data)
        XFree(data);
    return values;
}
} // namespace

void DesktopTest::SetUp()
{
    // With no desktop the test is skipped before any display is opened, so TearDown finds x_ null
    // and returns.
    if (!DesktopFailure().empty())
        GTEST_SKIP() << "No desktop for this test: " << DesktopFailure();
    LinkUiFixture::SetUp();
    x_ = XOpenDisplay(nullptr);
    ASSERT_NE(x_, nullptr);
    modalWatch_.setInterval(250);
    // The timer is serviced by every processEvents call, including those inside a modal dialog's
    // own loop, so a stuck dialog is reached even while a test waits within it.
    QObject::connect(&modalWatch_, &QTimer::timeout, [this] { CloseModalLeftOpen(); });
    modalWatch_.start();
}

// The clock restarts whenever the active modal differs from the last one seen; only the same
// window held up for ModalLimitMs is closed. With 250 ms ticks and a 30000 ms limit, that happens
// at the first tick after 30 s.
void DesktopTest::CloseModalLeftOpen()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != modal_) {
        modal_ = modal;
        modalUp_.start();
        return;
    }
    if (!modal || modalUp_.elapsed() < ModalLimitMs)
        return;
    const QString name = modal->objectName().isEmpty() ? modal->windowTitle() : modal->objectName();
    ADD_FAILURE() << "the modal window \"" << name.toStdString() << "\" was left open for " << ModalLimitMs / 1000
                  << " s: closed by the test";
    modal_ = nullptr;
    // Rejecting a QDialog ends its exec loop, so the waits stacked beneath it can return.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

void DesktopTest::TearDown()
{
    if (!x_)
        return;
    modalWatch_.stop();
    LinkUiFixture::TearDown();
    if (other_.state() != QProcess::NotRunning) {
        other_.kill();
        other_.waitForFinished();
    }
    XCloseDisplay(x_);
    x_ = nullptr;
}

// The condition is tested before each round of event processing, so a condition that already holds
// returns without processing any events. With a condition that is never true, as Settle uses, it
// simply pumps events for timeoutMs.
bool DesktopTest::WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QWidget* DesktopTest::WaitForWindow(const QString& name)
{
    QWidget* found = nullptr;
    // If several top-level windows match, the last one in Qt's list that passes wins. A window
    // counts only once the window manager lists it as managed and its position agrees with the
    // server's.
    WaitUntil([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((w->objectName() == name || w->windowTitle() == name) && w->isVisible()) {
                const std::vector<unsigned long> stack = Stacking();
                if (std::find(stack.begin(), stack.end(), XId(w)) != stack.end() && PlacedAsTheServerSays(w))
                    found = w;
            }
        return found != nullptr;
    });
    return found;
}

bool DesktopTest::PlacedAsTheServerSays(const QWidget* window) const
{
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(x_, XId(window), DefaultRootWindow(x_), 0, 0, &x, &y, &child))
        return false;
    // The server counts device pixels; Qt counts them divided by the screen's scale, rounded
    // when the scale is fractional.
    const QPoint device = ToDevicePixels(window->mapToGlobal(QPoint(0, 0)));
    const qreal scale = window->devicePixelRatioF();
    // At a fractional scale, Qt's rounding can differ from the server's by a pixel on each axis.
    // For example, at 1.5 a Qt x of 101 becomes 151.5 and rounds to 152, while the server may hold
    // 151; hence a tolerance of 2 there and none at whole scales.
    return (device - QPoint(x, y)).manhattanLength() <= (scale == qRound(scale) ? 0 : 2);
}

QPoint DesktopTest::ToDevicePixels(QPoint global)
{
    const qreal scale = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    // Example: at a ratio of 2, the point (150,250) becomes (300,500). With no primary screen the
    // ratio 1.0 is used.
    return QPoint(qRound(global.x() * scale), qRound(global.y() * scale));
}

void DesktopTest::Xdotool(const QStringList& args)
{
    // QProcess::execute blocks until xdotool exits, and no Qt events are processed meanwhile.
    if (InputCanGo(args))
        QProcess::execute(QStringLiteral("xdotool"), args);
}

bool DesktopTest::InputCanGo(const QStringList& args)
{
    // Releases always go: they end what a press began.
    static const QStringList presses{QStringLiteral("key"), QStringLiteral("keydown"), QStringLiteral("type"),
                                     QStringLiteral("click"), QStringLiteral("mousedown")};
    // Any argument equal to a press word marks the whole command as a press, so "mousemove x y
    // click 1" waits too.
    if (std::none_of(args.begin(), args.end(), [](const QString& a) { return presses.contains(a); }))
        return true;
    QString waitingFor;
    const bool ready = WaitUntil([&] {
        waitingFor = KeysGoWhereMeant();
        return waitingFor.isEmpty();
    }, 10000);
    if (!ready)
        ADD_FAILURE() << "xdotool " << args.join(QLatin1Char(' ')).toStdString() << " not sent: waited for "
                      << waitingFor.toStdString() << " for 10 s";
    return ready;
}

QString DesktopTest::KeysGoWhereMeant()
{
    auto name = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QStringLiteral("\"%1\"").arg(w->windowTitle()) : w->objectName();
    };
    // While a modal runs, only the modal matters: it must be the server's active window and Qt's,
    // and it must hold a focus widget.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (Active() != XId(modal) || QApplication::activeWindow() != modal || !modal->focusWidget())
            return QStringLiteral("the modal window %1 to be active with the keys").arg(name(modal));
        return {};
    }
    const unsigned long server = Active();
    if (QWidget* active = QApplication::activeWindow(); active && server != XId(active))
        return QStringLiteral("the window manager to make %1 active, as the program has").arg(name(active));
    // The server has activated one of the program's visible windows, but Qt has not yet seen that
    // activation.
    if (!QApplication::activeWindow())
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->internalWinId() == server)
                return QStringLiteral("the program to take the activation the window manager gave %1").arg(name(w));
    // Else another program has the keys, and they are meant for it.
    return {};
}

void DesktopTest::ClickAt(QPoint global, int clicks)
{
    const QPoint device = ToDevicePixels(global);
    // One xdotool call moves the pointer and then clicks button 1 `clicks` times, 80 ms apart. It
    // counts as a press, so it waits in InputCanGo first.
    Xdotool({QStringLiteral("mousemove"), QString::number(device.x()),
             QString::number(device.y()), QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(clicks),
             QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
}

void DesktopTest::Keys(const QString& keys) { Xdotool({QStringLiteral("key"), keys}); }

void DesktopTest::RequestClose(unsigned long window) const
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(x_, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // from a pager or taskbar: the user's own request
    // EWMH requests go to the root window with these masks so that the window manager, which
    // redirects the root's substructure, receives them. The flush is needed because nothing else
    // drains this connection.
    XSendEvent(x_, DefaultRootWindow(x_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(x_);
}

// Uses the top-level window; winId() creates a native window if the widget has none yet. A null
// widget yields 0.
unsigned long DesktopTest::XId(const QWidget* window) { return window ? window->window()->winId() : 0; }

std::vector<unsigned long> DesktopTest::Stacking() const
{
    return Property(x_, DefaultRootWindow(x_), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

unsigned long DesktopTest::Active()
{
    const std::vector<unsigned long> active = Property(x_, DefaultRootWindow(x_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // 0 when the window manager has published no active window.
    return active.empty() ? 0 : active.front();
}

unsigned long DesktopTest::TransientFor(const QWidget* window) const
{
    // Starts at 0, so a window without a transient-for hint reports 0.
    Window owner = 0;
    XGetTransientForHint(x_, XId(window), &owner);
    return owner;
}

QStringList DesktopTest::AllowedActions(const QWidget* window) const
{
    QStringList names;
    for (unsigned long atom : Property(x_, XId(window), "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
        char* name = XGetAtomName(x_, atom);
        names << QString::fromLatin1(name);
        XFree(name);
    }
    return names;
}

std::array<long, 5> DesktopTest::MotifHints(const QWidget* window) const
{
    std::array<long, 5> hints{};
    const Atom motif = XInternAtom(x_, "_MOTIF_WM_HINTS", False);
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // Reads exactly five items of the property's own type. Unless all five are present, every hint
    // stays 0.
    if (XGetWindowProperty(x_, XId(window), motif, 0, 5, False, motif, &actual, &format, &count, &after, &data) ==
            Success && data && count == 5)
        for (int i = 0; i < 5; ++i)
            hints[std::size_t(i)] = reinterpret_cast<const long*>(data)[i];
    if (data)
        XFree(data);
    return hints;
}

QRect DesktopTest::FrameRect(unsigned long window) const
{
    const Window id = window;
    Window root, child;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border, depth;
    // XGetGeometry gives the size, but its position is relative to the parent, which is often the
    // window manager's frame; the next call translates the origin to root coordinates instead.
    XGetGeometry(x_, id, &root, &x, &y, &w, &h, &border, &depth);
    XTranslateCoordinates(x_, id, root, 0, 0, &x, &y, &child);
    std::vector<unsigned long> e = Property(x_, id, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    e.resize(4, 0); // left, right, top, bottom
    // The client rectangle is grown by the frame extents. For example, a client at 160,280 of
    // 800x600 with extents 1,1,20,1 gives 159,260 of 802x621. Without extents the result is the
    // bare client rectangle.
    return QRect(x - int(e[0]), y - int(e[2]), int(w + e[0] + e[1]), int(h + e[2] + e[3]));
}

bool DesktopTest::Minimised(const QWidget* window) const
{
    const Atom hidden = XInternAtom(x_, "_NET_WM_STATE_HIDDEN", False);
    for (unsigned long atom : Property(x_, XId(window), "_NET_WM_STATE", XA_ATOM))
        if (atom == hidden)
            return true;
    return false;
}

QRect DesktopTest::WorkArea() const
{
    std::vector<unsigned long> area = Property(x_, DefaultRootWindow(x_), "_NET_WORKAREA", XA_CARDINAL);
    area.resize(4, 0);
    // Only the first four values are used (x, y, width, height), that is, the first desktop's
    // area; the result is all zeros when the property is absent.
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

bool DesktopTest::IsAbove(const QWidget* upper, const QWidget* lower) const
{
    const std::vector<unsigned long> stack = Stacking();
    const auto u = std::find(stack.begin(), stack.end(), XId(upper));
    const auto l = std::find(stack.begin(), stack.end(), XId(lower));
    // The stacking list runs bottom to top, so the later position is the upper window; the answer
    // is false when either window is not managed.
    return u != stack.end() && l != stack.end() && u > l;
}

bool DesktopTest::AboveWithKeys(QWidget* window, QWidget* owner) const
{
    return IsAbove(window, owner) && Active() == XId(window) && QApplication::activeWindow() == window;
}

std::vector<unsigned long> DesktopTest::WindowsOf(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--pid"), QString::number(pid)});
    search.waitForFinished();
    std::vector<unsigned long> ids;
    // xdotool prints one decimal id per line; lines that do not parse give 0 and are dropped.
    for (const QByteArray& line : search.readAllStandardOutput().split('\n'))
        if (const unsigned long id = line.trimmed().toULong())
            ids.push_back(id);
    return ids;
}

unsigned long DesktopTest::StartOtherProgram()
{
    // Runs this same test binary again in its other-program mode.
    other_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--other-program")});
    unsigned long id = 0;
    WaitUntil([&] {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Other program$")});
        search.waitForFinished();
        // The anchored pattern matches only the exact title. The window counts once it appears in
        // the stacking list; after the default 5 s timeout, 0 may be returned.
        id = search.readAllStandardOutput().trimmed().split('\n').first().toULong();
        const std::vector<unsigned long> stack = Stacking();
        return id != 0 && std::find(stack.begin(), stack.end(), id) != stack.end();
    });
    return id;
}

void DesktopTest::StartWithCodeplug(const CodeplugBytes& image)
{
    // The image is written into the program folder and passed on the command line. The waits that
    // follow require the frame to be mapped, active for both the server and Qt, and placed where
    // the server says.
    StartProgram(WriteProgramFile(QStringLiteral("radio.cpg"), WriteCpg(image)));
    ASSERT_NE(WaitForWindow(QStringLiteral("MDIFormMain")), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Active() == XId(Frame()) && QApplication::activeWindow() == Frame(); }));
    ASSERT_TRUE(WaitUntil([&] { return PlacedAsTheServerSays(Frame()); }));
}

QWidget* DesktopTest::Frame() { return MDIFormMain::Get().Widget(); }

CodeplugBytes DesktopTest::LockedImage()
{
    CodeplugBytes bytes = RadioImage(2);
    // Sets the password to "7" and its length to one character, on top of RadioImage(2).
    bytes[Password] = '7';
    bytes[PasswordLength2] = 1;
    return bytes;
}

QWidget* DesktopTest::OpenLockedCodeplug()
{
    // The scripted file answer must be set before Ctrl+O, because the Open dialog reads it as soon
    // as it runs.
    DialogScript::AnswerFile(WriteProgramFile(QStringLiteral("locked.cpg"), WriteCpg(LockedImage())));
    Keys(QStringLiteral("ctrl+o"));
    return WaitForWindow(QStringLiteral("frmProtection"));
}
