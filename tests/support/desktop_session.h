#pragma once
// A desktop of its own for the tests that need a window manager: an Xvfb display on a free
// number, with openbox managing it. Started before the QApplication, which then runs on xcb
// there; stopped (by the ids of the processes it started) when the tests end.
#include <string>
#include <sys/types.h>

class DesktopSession {
public:
    // screen: the display's size in pixels, "1280x1024".
    explicit DesktopSession(const std::string& screen = "1280x1024");
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool Running() const { return failure_.empty(); }
    // Why no desktop could be started ("" when it runs).
    const std::string& Failure() const { return failure_; }

private:
    pid_t xvfb_ = -1;
    pid_t openbox_ = -1;
    std::string failure_;
};

// The reason the desktop tests skip, or "" when a desktop runs.
const std::string& DesktopFailure();

// A run of the tests on a screen of its own size, asked for on the command line by the tests that
// start this executable again ("--screen 1024x768", with "--fits" when every window is expected
// whole at its designed size there). Empty on the shared desktop.
struct OwnScreenRun {
    std::string size;
    bool fits = false;
};
OwnScreenRun& OwnScreen();
