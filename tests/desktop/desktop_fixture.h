#pragma once
// The program on a real desktop (Xvfb with openbox, see support/desktop_session.h): what the window
// manager does with its windows is read back from the X server (stacking order, active window,
// owners, frames, allowed actions), and input goes through the server (XTest, by xdotool), so
// the window manager sees every click and key as a user's.
#include "link/link_ui_fixture.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <vector>

class QWidget;

class DesktopTest : public LinkUiFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program with this codeplug opened from the command line, its frame with the keys as a
    // user finds it: active for the window manager and for Qt, and where the X server says (the
    // window manager takes a click that arrives while it is still handing the keys over from the
    // window of an earlier test, and the click never reaches the frame).
    void StartWithCodeplug(const CodeplugBytes& image = RadioImage(1));
    static QWidget* Frame();
    // A codeplug protected by the password "7".
    static CodeplugBytes LockedImage();
    // Opens LockedImage() from the running program by Ctrl+O: its password prompt once it is up
    // (nullptr when none comes).
    QWidget* OpenLockedCodeplug();

    // Processes events until condition holds; false after timeoutMs.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
    // The visible top-level window of that object name (or title) once the window manager has
    // mapped and placed it, and the program knows where; nullptr when none comes.
    QWidget* WaitForWindow(const QString& name);
    // The program's idea of where the window's top-left corner is on the screen agrees with the
    // X server's (the window manager's move after mapping has reached the program): a point
    // computed from the program's geometry is where a click lands.
    bool PlacedAsTheServerSays(const QWidget* window) const;
    // A point of Qt's screen coordinates in the server's device pixels (the same at a scale of 1).
    static QPoint ToDevicePixels(QPoint global);

    // Input through the X server, at points in Qt's screen coordinates. Presses (xdotool's key,
    // keydown, type, click and mousedown) wait first until the window that is to take them can
    // (InputCanGo); when it never can, the test fails naming it and nothing is sent.
    static void Xdotool(const QStringList& args);
    // Waits (10 s at most) until KeysGoWhereMeant() when args press a key or a button; false, with
    // the test failed naming what it waited for, when that never came.
    static bool InputCanGo(const QStringList& args);
    static void ClickAt(QPoint global, int clicks = 1);
    static void Keys(const QString& keys);
    // Asks the window manager to close the window, as its close box, Alt+F4 or a taskbar does.
    void RequestClose(const QWidget* window) const { RequestClose(XId(window)); }
    void RequestClose(unsigned long window) const;

    // What the X server and the window manager hold.
    static unsigned long XId(const QWidget* window);
    std::vector<unsigned long> Stacking() const; // managed windows, bottom to top
    static unsigned long Active();
    // The keys go where the program and the window manager both say they go: to the program's
    // active window, which the X server has made active too, and to the program's modal window
    // when one runs its own loop (a file, printer or message box), which then holds the keys.
    // Empty when they do, else what they wait for.
    static QString KeysGoWhereMeant();
    unsigned long TransientFor(const QWidget* window) const;
    QStringList AllowedActions(const QWidget* window) const;
    // flags, functions, decorations, input mode, status
    std::array<long, 5> MotifHints(const QWidget* window) const;
    // The window with its window manager's frame, in screen coordinates.
    QRect FrameRect(const QWidget* window) const { return FrameRect(XId(window)); }
    QRect FrameRect(unsigned long window) const;
    // The visible windows of another process, by its id.
    static std::vector<unsigned long> WindowsOf(qint64 pid);
    QRect WorkArea() const;
    // The window manager has minimised the window.
    bool Minimised(const QWidget* window) const;
    bool IsAbove(const QWidget* upper, const QWidget* lower) const;
    // window is above owner and has the keys, for the server and for Qt.
    bool AboveWithKeys(QWidget* window, QWidget* owner) const;

    // A second program with one window, "Other program"; its X window.
    unsigned long StartOtherProgram();

private:
    // A modal window left open longer than this is closed and fails the test, naming it: its own
    // loop would otherwise keep every wait of the test below it from returning.
    static constexpr int ModalLimitMs = 30000;
    void CloseModalLeftOpen();

    static inline struct _XDisplay* x_ = nullptr;
    QProcess other_;
    QTimer modalWatch_;
    QPointer<QWidget> modal_;
    QElapsedTimer modalUp_;
};
