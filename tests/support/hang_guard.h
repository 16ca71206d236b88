#pragma once
// A time limit on one step of a long test run (a case of the desktop suite, an action of a saved
// walk). A step that hangs, in a nested event loop or anywhere else, ends the whole process
// within its own bound, naming the step, instead of eating the run's limit and leaving CTest to
// report only the executable. The guard watches from a thread of its own, so it fires whatever
// the main thread is doing.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

class HangGuard {
public:
    HangGuard()
        : watcher_([this] { Watch(); })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        watcher_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    // Starts the bound of the step `name`; a step armed again starts afresh.
    void Arm(const std::string& name, std::chrono::seconds bound)
    {
        {
            std::lock_guard lock(mutex_);
            name_ = name;
            bound_ = bound;
            deadline_ = std::chrono::steady_clock::now() + bound;
            armed_ = true;
        }
        changed_.notify_all();
    }
    void Disarm()
    {
        {
            std::lock_guard lock(mutex_);
            armed_ = false;
        }
        changed_.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (!armed_) {
                changed_.wait(lock);
                continue;
            }
            if (changed_.wait_until(lock, deadline_) == std::cv_status::no_timeout)
                continue; // armed again, disarmed or stopping: look afresh
            if (!armed_ || std::chrono::steady_clock::now() < deadline_)
                continue;
            std::fprintf(stderr, "\nHUNG: %s was still running after %lld s; the run stops here.\n", name_.c_str(),
                         static_cast<long long>(bound_.count()));
            std::fflush(stdout);
            std::fflush(stderr);
            _exit(3);
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string name_;
    std::chrono::seconds bound_{0};
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    bool stopping_ = false;
    std::thread watcher_; // last: it starts once the members above exist
};
