// main() of the desktop tests: a desktop of their own (Xvfb with openbox) and the program's real
// windows on it through the xcb platform. With no desktop every test skips, saying why.
// "--other-program" makes this executable a second program with one window of its own, which the
// tests switch to and back from. "--screen WxH" (and "--fits") runs the tests on a desktop of
// that size instead, for the tests that check the windows on a given screen (see OwnScreen()).
#include "desktop_session.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
#include <vector>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
