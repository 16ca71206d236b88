// main() of the tests that need widgets: a real QApplication on the offscreen platform, so events
// run in their real order. A case that hangs ends the run naming itself within two minutes; the
// longest take a few seconds.
#include "case_limits.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    CaseLimits::Install([](const ::testing::TestInfo&) { return std::chrono::seconds(120); });
    return RUN_ALL_TESTS();
}
