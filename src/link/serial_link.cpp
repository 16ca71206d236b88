#include "link/serial_link.h"

#include "link/com_port.h"
#include "link/link_captions.h"
#include "link/port_failure.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/timerfd.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {
std::chrono::milliseconds CeilMs(std::chrono::nanoseconds d)
{
    return std::chrono::ceil<std::chrono::milliseconds>(d);
}

// The receive threshold: the line reports input only once this many bytes wait in the kernel
// (VMIN of the raw line, no inter-byte timer), so a wait for a reply is woken once, not for every
// byte. Reads still take whatever has arrived. A device that is no terminal keeps byte mode.
// `current` remembers what the line was set to (0: not known), so an unchanged threshold costs
// no call to the line.
void SetReceiveThreshold(QSerialPort& port, int bytes, int& current)
{
    const int wanted = std::clamp(bytes, 1, 255);
    if (!port.isOpen() || wanted == current)
        return;
    termios line{};
    if (tcgetattr(port.handle(), &line) != 0)
        return;
    line.c_cc[VMIN] = static_cast<cc_t>(wanted);
    line.c_cc[VTIME] = 0;
    if (tcsetattr(port.handle(), TCSANOW, &line) == 0)
        current = wanted;
}

// A line that hung up (a pulled cable, a device that went away) polls as hung up or in error
// from then on: its reads end at once with nothing, so its notifier would fire without end.
bool LineHungUp(int fd)
{
    pollfd line{fd, 0, 0};
    return fd >= 0 && poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL));
}
} // namespace

SerialLink::SerialLink()
{
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError error) { OnPortError(error); });
    QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
        inputAt_ = std::chrono::steady_clock::now();
        // The radio answers what it has heard whole: nothing sent before its answer is still on
        // the line.
        lineFreeAt_ = inputAt_;
        Wake();
    });
    QObject::connect(&port_, &QSerialPort::bytesWritten, &port_, [this] { Wake(); });
    ticker_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker_, &QTimer::timeout, &port_, [this] { Tick(); });
    replyTimer_.setSingleShot(true);
    replyTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&replyTimer_, &QTimer::timeout, &port_, [this] {
        replyExpired_ = true;
        Wake();
    });
    pauseClock_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (pauseClock_ >= 0) {
        // Always watched: the descriptor is readable only once an armed pause has ended, and a
        // notifier switched on and off for each pause costs the event loop two extra passes.
        pauseEnded_ = new QSocketNotifier(pauseClock_, QSocketNotifier::Read, &port_);
        QObject::connect(pauseEnded_, &QSocketNotifier::activated, &port_, [this] {
            std::uint64_t expirations = 0;
            [[maybe_unused]] const auto n = read(pauseClock_, &expirations, sizeof expirations);
            if (quiet_)
                AwaitLastByte();
            else
                pauseOver_ = true;
            Wake();
        });
    }
    SetTiming(LinkTiming::Production());
}

SerialLink::~SerialLink()
{
    delete pauseEnded_;
    if (pauseClock_ >= 0)
        close(pauseClock_);
}

PortOpenResult SerialLink::OpenComPort(int portNumber)
{
    lineLost_ = false;
    receiveThreshold_ = 0;
    if (port_.isOpen())
        port_.close();
    const QString device = ComPortDevice(portNumber);
    port_.setPortName(device);
    port_.setBaudRate(QSerialPort::Baud1200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::TwoStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = port_.error();
        const QString systemText = port_.errorString();
        port_.clearError();
        const QString why = PortFailureLine(portNumber, device, ClassifyPortFailure(device, error), systemText,
                                            SerialGroupOf(device));
        return {false, PortUnavailableMessage + QStringLiteral("\r\n\r\n") + why};
    }
    // The port watches its line with a read notifier of its own, a child of the port.
    portInput_ = nullptr;
    for (QSocketNotifier* notifier : port_.findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly)) {
        if (notifier != pauseEnded_ && notifier->type() == QSocketNotifier::Read &&
            notifier->socket() == port_.handle())
            portInput_ = notifier;
    }
    return {true, {}};
}

void SerialLink::OnPortError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ReadError && error != QSerialPort::WriteError && error != QSerialPort::ResourceError)
        return;
    if (lineLost_ || !port_.isOpen() || !LineHungUp(int(port_.handle())))
        return;
    lineLost_ = true;
    // Closed from the event loop: the port's own notifier is on the stack here. A reopen before
    // then clears lineLost_ and keeps its new port.
    QMetaObject::invokeMethod(
        &port_,
        [this] {
            if (lineLost_ && port_.isOpen()) {
                port_.clearError();
                port_.close();
            }
        },
        Qt::QueuedConnection);
    Wake();
}

void SerialLink::ClosePort()
{
    if (port_.isOpen())
        port_.close();
}

void SerialLink::SetTiming(const LinkTiming& timing)
{
    timing_ = timing;
    ticker_.setInterval(TickMilliseconds());
    if (clock_ && setClockInterval_)
        setClockInterval_(TickMilliseconds());
}

int SerialLink::TickMilliseconds() const { return int(CeilMs(timing_.countdownTick).count()); }

void SerialLink::DriveClockFrom(QObject* clock, std::function<void(int)> setInterval)
{
    QObject::disconnect(clockGone_);
    clock_ = clock;
    setClockInterval_ = clock ? std::move(setInterval) : nullptr;
    if (clock_) {
        // A clock that goes away mid-transfer hands the ticks back at once.
        clockGone_ = QObject::connect(clock_, &QObject::destroyed, &port_, [this] { DriveClockFrom(nullptr, {}); });
        if (setClockInterval_)
            setClockInterval_(TickMilliseconds());
        ticker_.stop();
    } else if (running_) {
        ticker_.start();
    }
}

bool SerialLink::BeginTransfer()
{
    if (running_)
        return false;
    running_ = true;
    lineOffModel_ = false;
    gCommError = false;
    gCommAbort = false;
    gTimeoutRun1 = false;
    gTimeoutExpired1 = false;
    passwordAnswer_ = PasswordAnswer::None;
    if (!clock_)
        ticker_.start();
    return true;
}

void SerialLink::EndTransfer()
{
    SetReceiveThreshold(port_, 1, receiveThreshold_);
    ticker_.stop();
    replyTimer_.stop();
    StopTimeout();
    onTick = nullptr;
    running_ = false;
}

void SerialLink::Abort()
{
    gCommAbort = true;
    gTimeoutRun1 = false;
    gTimeoutExpired1 = true;
    Wake();
}

void SerialLink::StartTimeout()
{
    gTimeoutCount1 = link_timing::CountdownTicks;
    gTimeoutExpired1 = false;
    gTimeoutRun1 = true;
}

void SerialLink::StopTimeout()
{
    gTimeoutExpired1 = false;
    gTimeoutRun1 = false;
}

void SerialLink::Tick()
{
    if (!running_)
        return;
    if (gTimeoutRun1 && !gTimeoutExpired1) {
        if (gTimeoutCount1-- == 1) {
            gTimeoutRun1 = false;
            gTimeoutExpired1 = true;
        }
    }
    if (onTick)
        onTick();
    Wake();
}

void SerialLink::ClearStaleInput()
{
    if (port_.isOpen())
        port_.clear(QSerialPort::Input);
}

bool SerialLink::Output(const char* data, qint64 size)
{
    // On a closed port nothing goes out and the send event never comes: the countdown ends it.
    // The bytes are handed to the line at once, straight to its descriptor: the port's own write
    // queue would switch its write notifier on and off for every byte, each switch an extra pass
    // of the event loop. What the line does not take at once goes through that queue.
    if (!port_.isOpen())
        return false;
    qint64 done = 0;
    if (port_.bytesToWrite() == 0) {
        const ssize_t n = ::write(int(port_.handle()), data, std::size_t(size));
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            OnPortError(QSerialPort::WriteError);
            return false;
        }
        done = std::max<qint64>(n, 0);
    }
    LineTakes(size);
    if (done == size)
        return true;
    if (port_.write(data + done, size - done) != size - done)
        return false;
    port_.flush();
    return true;
}

bool SerialLink::SendOne(std::uint8_t value)
{
    if (gCommAbort) // not even the pad of a byte that went out before the abort
        return false;
    StartTimeout();
    const char byte = static_cast<char>(value);
    const bool written = Output(&byte, 1);
    const bool sent =
        Wait([&] { return written && port_.bytesToWrite() == 0; }, [&] { return gTimeoutExpired1 || lineLost_; });
    StopTimeout();
    return sent;
}

bool SerialLink::SendByte(std::uint8_t b)
{
    gCommError = false;
    if (gCommAbort) {
        gCommError = true;
        return false;
    }
    ClearStaleInput();
    // Where the line takes the byte and its pad at once they leave in one write, back to back on
    // the wire as when written one by one. Otherwise they go one by one, as before, so that a byte
    // that fails has no pad after it.
    const char pair[2] = {static_cast<char>(b), 0x00};
    const qint64 taken = WriteAtOnce(pair, 2);
    const bool sent = taken == 2 || (taken == 1 ? SendOne(0x00) : SendOne(b) && SendOne(0x00));
    gCommError = !sent;
    return sent;
}

qint64 SerialLink::WriteAtOnce(const char* data, qint64 size)
{
    if (gCommAbort || !port_.isOpen() || port_.bytesToWrite() != 0)
        return 0;
    const qint64 taken = std::max<qint64>(::write(int(port_.handle()), data, std::size_t(size)), 0);
    LineTakes(taken);
    return taken;
}

bool SerialLink::SendBlock()
{
    gCommError = false;
    if (gCommAbort) {
        gCommError = true;
        return false;
    }
    ClearStaleInput();
    StartTimeout();
    const bool written = Output(reinterpret_cast<const char*>(gTxBlock.data()), qint64(gTxBlock.size()));
    const bool sent =
        Wait([&] { return written && port_.bytesToWrite() == 0; }, [&] { return gTimeoutExpired1 || lineLost_; });
    StopTimeout();
    gCommError = !sent;
    return sent;
}

bool SerialLink::ReceiveAtLeast(int count)
{
    gCommError = false;
    if (gCommAbort) {
        gCommError = true;
        return false;
    }
    StartTimeout();
    const bool got = WaitForInput(count, [&] { return gTimeoutExpired1 || lineLost_; });
    StopTimeout();
    if (got)
        gRxData = port_.readAll();
    gCommError = !got;
    return got;
}

bool SerialLink::WaitForInput(int count, const std::function<bool()>& failed)
{
    // The threshold stays as set until the next wait or the transfer's end: the blocks of a read
    // all want the same count, so the line is set once, not twice a block.
    const int need = count - int(port_.bytesAvailable());
    SetReceiveThreshold(port_, need, receiveThreshold_);
    QuietUntilReplyCanArrive(need);
    const bool got = Wait([&] { return port_.bytesAvailable() >= count; }, failed);
    EndQuiet();
    return got;
}

void SerialLink::LineTakes(qint64 bytes)
{
    lineFreeAt_ = std::max(std::chrono::steady_clock::now(), lineFreeAt_) + bytes * link_timing::LineByteTime;
}

void SerialLink::QuietUntilReplyCanArrive(int need)
{
    // A single byte wakes the program once anyway; and a port not watched is not switched.
    if (need < 2 || lineOffModel_ || !pauseEnded_ || !portInput_ || !portInput_->isEnabled())
        return;
    const auto now = std::chrono::steady_clock::now();
    // Half a byte time early: a radio whose clock runs a few per cent fast still finds the line
    // watched before its last byte.
    const auto watchFrom =
        std::max(now, lineFreeAt_) + need * link_timing::LineByteTime - link_timing::LineByteTime / 2;
    // Not worth a wake-up of its own; nor longer than half the countdown's shortest span, so that
    // the countdown never ends on a reply the line already holds.
    if (watchFrom - now < 2 * link_timing::LineByteTime ||
        watchFrom - now > timing_.countdownTick * (link_timing::CountdownTicks - 1) / 2)
        return;
    ArmPauseClock(watchFrom);
    quiet_ = true;
    portInput_->setEnabled(false);
}

void SerialLink::AwaitLastByte()
{
    // The threshold is the bytes the reply still needs: the line polls ready once all are there.
    pollfd line{int(port_.handle()), POLLIN, 0};
    if (port_.isOpen() && poll(&line, 1, 0) > 0) {
        // The whole reply came before its last byte was due: the line is faster than the model
        // (a virtual one), or the program was woken late. Quiet waits would only hold replies up.
        lineOffModel_ = true;
    } else {
        const int waitMs = int(CeilMs(link_timing::LastByteWait).count());
        int ready = 0;
        while (!gCommAbort && port_.isOpen() && (ready = poll(&line, 1, waitMs)) < 0 && errno == EINTR) {
        }
        // Not there when due: an adapter that holds bytes back, or a radio that paused. Such a
        // line hands bytes over in packets, and waiting on the spot would only keep the window
        // waiting.
        if (ready == 0)
            lineOffModel_ = true;
    }
    EndQuiet();
}

void SerialLink::EndQuiet()
{
    if (!quiet_)
        return;
    quiet_ = false;
    DisarmPauseClock();
    if (portInput_ && port_.isOpen())
        portInput_->setEnabled(true);
}

bool SerialLink::ReceiveByte()
{
    gRxByte = 0;
    if (!ReceiveAtLeast(1))
        return false;
    gRxByte = static_cast<std::uint8_t>(gRxData[0]);
    return true;
}

bool SerialLink::Receive9Bytes()
{
    gRxByte = 0;
    return ReceiveAtLeast(9);
}

bool SerialLink::Receive10Bytes()
{
    gRxByte = 0;
    return ReceiveAtLeast(10);
}

bool SerialLink::ReceiveReply(double passes)
{
    gRxByte = 0;
    gCommError = false;
    if (gCommAbort) {
        gCommError = true;
        return false;
    }
    StopTimeout(); // the countdown plays no part: the pass budget is the time-out
    replyExpired_ = false;
    replyTimer_.start(CeilMs(std::chrono::nanoseconds(static_cast<long long>(passes * timing_.replyPass.count()))));
    const bool got = WaitForInput(1, [&] { return gCommAbort || replyExpired_ || lineLost_; });
    replyTimer_.stop();
    if (got) {
        gRxData = port_.readAll();
        gRxByte = static_cast<std::uint8_t>(gRxData[0]);
    }
    if (gTimeoutExpired1)
        StopTimeout();
    gCommError = !got;
    return got;
}

bool SerialLink::Sleep(int milliseconds)
{
    return PauseUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
}

bool SerialLink::SleepAfterReply(int milliseconds)
{
    return PauseUntil(inputAt_ + std::chrono::milliseconds(milliseconds));
}

bool SerialLink::PauseUntil(std::chrono::steady_clock::time_point end)
{
    if (gCommAbort)
        return false;
    const auto left = end - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds::zero())
        return true;
    if (left <= link_timing::SleptPauseLimit)
        return SleepOnTheSpot(end);
    if (!pauseEnded_) { // no timer descriptor: the event loop's precise timer
        const QDeadlineTimer deadline(std::chrono::duration_cast<std::chrono::nanoseconds>(left), Qt::PreciseTimer);
        QTimer pause;
        pause.setSingleShot(true);
        pause.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pause, &QTimer::timeout, &port_, [this] { Wake(); });
        pause.start(CeilMs(left));
        return Wait(
            [&] {
                if (deadline.hasExpired())
                    return true;
                if (!pause.isActive())
                    pause.start(CeilMs(std::chrono::nanoseconds(deadline.remainingTimeNSecs())));
                return false;
            },
            [&] { return gCommAbort; });
    }
    pauseOver_ = false;
    ArmPauseClock(end);
    const bool over = Wait([&] { return pauseOver_; }, [&] { return gCommAbort; });
    if (!over)
        DisarmPauseClock();
    return over;
}

void SerialLink::ArmPauseClock(std::chrono::steady_clock::time_point end)
{
    // The steady clock is the monotonic clock the descriptor counts on.
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(end.time_since_epoch()).count();
    itimerspec at{};
    at.it_value.tv_sec = time_t(since / 1000000000);
    at.it_value.tv_nsec = long(since % 1000000000);
    timerfd_settime(pauseClock_, TFD_TIMER_ABSTIME, &at, nullptr); // drops an expiry not yet read
}

void SerialLink::DisarmPauseClock()
{
    const itimerspec stop{};
    timerfd_settime(pauseClock_, 0, &stop, nullptr);
}

bool SerialLink::SleepOnTheSpot(std::chrono::steady_clock::time_point end)
{
    // The steady clock is the monotonic clock the sleep counts on.
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(end.time_since_epoch()).count();
    const timespec at{time_t(since / 1000000000), long(since % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
    return !gCommAbort;
}

SerialLink::PasswordAnswer SerialLink::WaitForPassword()
{
    waitingForPassword_ = true;
    Wait([&] { return passwordAnswer_ != PasswordAnswer::None; }, [&] { return gCommAbort; });
    waitingForPassword_ = false;
    return gCommAbort ? PasswordAnswer::Aborted : passwordAnswer_;
}

void SerialLink::PasswordAccepted()
{
    if (passwordAnswer_ == PasswordAnswer::None)
        passwordAnswer_ = PasswordAnswer::Accepted;
    Wake();
}

void SerialLink::PasswordCancelled()
{
    if (passwordAnswer_ == PasswordAnswer::None)
        passwordAnswer_ = PasswordAnswer::Cancelled;
    Wake();
}

bool SerialLink::Wait(const std::function<bool()>& done, const std::function<bool()>& failed)
{
    if (done())
        return true;
    if (failed())
        return false;
    // One nested loop for the whole wait: the port, the countdown and an abort wake it, and it
    // ends only once done() or failed() holds.
    QEventLoop loop;
    PendingWait wait{&done, &failed, &loop, wait_};
    wait_ = &wait;
    // Only Wake ends it with 0 and its condition met; a program that quits ends the wait too.
    while (loop.exec() == 0 && !done() && !failed()) {
    }
    wait_ = wait.outer;
    return done();
}

void SerialLink::Wake()
{
    if (wait_ && ((*wait_->done)() || (*wait_->failed)()))
        wait_->loop->quit();
}
