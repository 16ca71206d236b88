// main() of the desktop tests: a desktop of their own (Xvfb with openbox) and the program's real
// windows on it through the xcb platform. With no desktop every test skips, saying why.
// "--other-program" makes this executable a second program with one window of its own, which the
// tests switch to and back from. "--screen WxH" (and "--fits") runs the tests on a desktop of
// that size instead, for the tests that check the windows on a given screen (see OwnScreen()).
// Each case has a time limit of its own (CaseLimit): one that hangs ends the run naming itself.
#include "desktop_session.h"
#include "case_limits.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>

namespace {
// A case takes a few seconds, some 20 s on an idle machine; a loaded one takes a few times as
// long. The cases that run this executable again on a screen of their own wait for the whole
// child run, whose own cases have this limit each.
std::chrono::seconds CaseLimit(const ::testing::TestInfo& test)
{
    if (std::string(test.test_suite_name()).find("SmallScreenTest") != std::string::npos)
        return std::chrono::seconds(240);
    return std::chrono::seconds(90);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--other-program") == 0) {
        QApplication app(argc, argv);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Other program"));
        window.setGeometry(600, 500, 320, 200);
        window.show();
        return app.exec();
    }
    // Own-screen options are taken off before gtest reads the rest.
    std::vector<char*> args(argv, argv + argc);
    for (auto it = args.begin() + 1; it != args.end();) {
        if (std::strcmp(*it, "--screen") == 0 && it + 1 != args.end()) {
            OwnScreen().size = *(it + 1);
            it = args.erase(it, it + 2);
        } else if (std::strcmp(*it, "--fits") == 0) {
            OwnScreen().fits = true;
            it = args.erase(it);
        } else {
            ++it;
        }
    }
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();
    DesktopSession desktop(OwnScreen().size.empty() ? std::string("1280x1024") : OwnScreen().size);
    qputenv("QT_QPA_PLATFORM", desktop.Running() ? QByteArray("xcb") : QByteArray("offscreen"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    CaseLimits::Install(CaseLimit);
    return RUN_ALL_TESTS();
}
