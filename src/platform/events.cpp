/*
 * Helpers over Qt's event loop: run pending events now, queue a callable behind them, or wait
 * while events go on.
 */
#include "platform/events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void DoEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void PostNotification(std::function<void()> notification)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [n = std::move(notification)] { n(); }, Qt::QueuedConnection);
}

void Sleep(int milliseconds)
{
    QEventLoop loop;
    // The nested loop serves other events until the timer quits it.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
