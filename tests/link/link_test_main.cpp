// main() of the link tests: a plain QCoreApplication, so that the link's nested event loops,
// timers and serial-port notifiers run as they do in the program.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
