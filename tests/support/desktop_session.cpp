/*
 * Starts and stops a private X desktop. The constructor opens a pipe and spawns Xvfb, which writes
 * its chosen display number into the pipe. It reads that number, exports DISPLAY, spawns openbox,
 * then polls the root window until the window manager announces itself. Each failed step stops
 * what was already started and stores a reason both in the session and in a process-wide string
 * returned by DesktopFailure. The destructor stops openbox before Xvfb, and OwnScreen hands out
 * one shared record of the screen size a run asked for.
 */
#include "desktop_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// A function-local static exists before any session is built, and its default reason stands until
// a constructor overwrites it.
std::string& failure()
{
    static std::string text = "the desktop was not started";
    return text;
}

// Starts a program with its output silenced; -1 when it cannot be started. keepFd stays open in
// the child.
pid_t Spawn(std::vector<std::string> args, int keepFd = -1)
{
    // The parent gets the child's id, or -1 when fork fails, and only the child goes on below.
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // A test run that is killed takes its desktop with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The standard streams go to /dev/null and every other descriptor up to 1023 is closed, except
    // keepFd, through which Xvfb writes its display number.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd)
            close(fd);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // execvp searches PATH and does not return on success; otherwise the child ends with 127
    // through _exit, which runs no exit handlers of the parent's copy.
    execvp(argv[0], argv.data());
    _exit(127);
}

void Stop(pid_t& pid)
{
    // Ids of -1 (never started or already stopped) are ignored, so Stop may be called twice.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // waitpid reaps the child so no zombie remains, and pid is reset so a later Stop does nothing.
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// Reads the display number Xvfb writes once it accepts connections.
std::string ReadDisplay(int fd)
{
    std::string number;
    pollfd p{fd, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // Waits in 100 ms polls for up to ten seconds; the bytes 9, 9 and a newline give "99",
        // while end of file or the deadline gives an empty string.
        if (poll(&p, 1, 100) <= 0)
            continue;
        char c;
        if (read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return number;
        number += c;
    }
    return {};
}

// True once a window manager names itself on the root window.
bool WaitForWindowManager(const std::string& display)
{
    Display* dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        return false;
    // A window manager following the EWMH convention sets this property on the root window, and
    // one window id in it means openbox is up.
    const Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    bool found = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!found && std::chrono::steady_clock::now() < deadline) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        // Asks for one 32-bit item of type WINDOW; count 1 means the property is present.
        if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success && count == 1)
            found = true;
        // Any buffer Xlib returned is freed on every 20 ms round.
        if (data)
            XFree(data);
        if (!found)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(dpy);
    return found;
}
} // namespace

DesktopSession::DesktopSession(const std::string& screen)
{
    int fds[2];
    if (pipe(fds) != 0) {
        failure_ = "no pipe for Xvfb's display number";
        failure() = failure_;
        return;
    }
    // -displayfd makes Xvfb pick a free display and write its number to the descriptor given,
    // which is the only one kept open in the child; the screen becomes, for example,
    // "1280x1024x24".
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen + "x24", "-nolisten", "tcp"},
                  fds[1]);
    // The parent's copy of the write end is closed, so if Xvfb exits the read sees end of file
    // instead of waiting out ten seconds.
    close(fds[1]);
    const std::string number = xvfb_ > 0 ? ReadDisplay(fds[0]) : std::string();
    close(fds[0]);
    if (number.empty()) {
        Stop(xvfb_);
        failure_ = "Xvfb could not be started (is the xvfb package installed?)";
        failure() = failure_;
        return;
    }
    const std::string display = ":" + number;
    // DISPLAY is set in this process, so openbox forked next and the QApplication created later
    // connect to the new display; the flag 1 replaces any inherited value.
    setenv("DISPLAY", display.c_str(), 1);
    openbox_ = Spawn({"openbox", "--sm-disable"});
    if (openbox_ <= 0 || !WaitForWindowManager(display)) {
        Stop(openbox_);
        Stop(xvfb_);
        failure_ = "openbox could not be started on " + display + " (is the openbox package installed?)";
        failure() = failure_;
        return;
    }
    // On success the empty failure_ is stored, so DesktopFailure gives "" and Running is true.
    failure() = failure_;
}

DesktopSession::~DesktopSession()
{
    Stop(openbox_);
    Stop(xvfb_);
}

const std::string& DesktopFailure() { return failure(); }

OwnScreenRun& OwnScreen()
{
    // One record per process, shared by every caller.
    static OwnScreenRun run;
    return run;
}
