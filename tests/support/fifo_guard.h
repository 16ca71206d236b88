#pragma once
// A FIFO at a path, for tests that a reader does not wait on one. Should the code under test open
// it and block, the guard opens the writing end after a few seconds and closes it again, so the
// reader sees the end of its data and the test can fail instead of hanging.
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class FifoGuard {
public:
    explicit FifoGuard(const QString& path) : path_(QFile::encodeName(path))
    {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; }))
                return;
            released_ = true;
            // Retries until a blocked reader is there to be released (or the test ends).
            while (!finished_) {
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return finished_; });
            }
        });
    }
    ~FifoGuard()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        watchdog_.join();
        ::unlink(path_.constData());
    }
    bool Made() const { return made_; }
    // The reader blocked and had to be released.
    bool Released() const { return released_; }

private:
    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> released_{false};
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watchdog_;
};
