#pragma once
// Runs an action once, from inside whatever event loop is waiting (a transfer's waits), as soon as
// a condition holds. The condition is polled every 2 ms.
#include <QTimer>
#include <functional>

class ConditionWatcher {
public:
    void When(std::function<bool()> condition, std::function<void()> action)
    {
        timer_.disconnect();
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this, condition = std::move(condition), action = std::move(action)] {
            if (condition()) {
                timer_.stop();
                action();
            }
        });
        timer_.start();
    }
    void Stop() { timer_.stop(); }

private:
    QTimer timer_;
};
