#pragma once
// The walker's waits. QTest::qWait also runs every deletion the program has asked for, at once:
// under a handler of the program still on the stack (a modal window's loop, a transfer's wait,
// a box's), that frees a form the handler goes on using, which the program's own loop never
// does (it runs a deletion once the loop that asked for it has returned).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <algorithm>

namespace monkey {

inline void PassTime(int ms)
{
    // At the walk's own level no handler of the program is on the stack.
    if (QThread::currentThread()->loopLevel() == 0) {
        QTest::qWait(ms);
        return;
    }
    const QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::max<qint64>(deadline.remainingTime(), 0)));
        if (deadline.hasExpired())
            break;
        QThread::msleep(std::min<qint64>(deadline.remainingTime(), 5));
    } while (!deadline.hasExpired());
}

} // namespace monkey
