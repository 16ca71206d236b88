// main() of the desktop tests: a desktop of their own (Xvfb with openbox) and the program's real
// windows on it through the xcb platform. With no desktop every test skips, saying why.
// "--other-program" makes this executable a second program with one window of its own, which the
// tests switch to and back from.
#include "desktop_session.h"

#include <QApplication>
#include <QWidget>
#include <cstring>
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
    DesktopSession desktop;
    qputenv("QT_QPA_PLATFORM", desktop.Running() ? QByteArray("xcb") : QByteArray("offscreen"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
