#pragma once
// The application's one serial port and the byte-level operations the transfers talk to the radio
// with. Every wait runs a nested event loop that the port, the 200 ms countdown tick or an abort
// ends, so the user interface stays live and the processor idle while the radio answers; only a
// pause of 2 ms or less and a reply's last byte (below) are waited for on the spot, no longer
// than a few milliseconds, and an abort pressed meanwhile is heard right after. A wait
// for a reply sets the line's receive threshold to the bytes it still needs: the program hears
// of the reply once, when all of it is there, not once a byte.
//
// Stale input is dropped right before each command goes out (never after it, so a fast reply is
// kept), and the output queue is never flushed: a flush could cut a frame still in the kernel.
//
// An abort (the programming dialog closing) ends the running wait at once; from then until the
// transfer ends every operation fails without sending anything.
//
// A reply of several bytes cannot be complete before the line has carried what went out and the
// reply itself, and the kernel wakes a watcher of the line for every byte that arrives, though
// the threshold is not met. So until the reply's last byte is due the link does not watch the
// line; half a byte time before, a clock wakes it and it waits for that last byte on the spot
// (a few milliseconds, at most LastByteWait) before the event loop takes over again: a block
// costs one pass of the event loop and a short sleep, not nine wake-ups. A line whose reply is
// there early (a virtual one) or late (a USB adapter's packets) is watched throughout for the
// rest of the transfer.
//
// A line that hangs up (the cable pulled, the device gone) is closed: a running wait fails at once
// and so does every later operation until the port is opened again, and nothing keeps polling a
// dead device.
//
// The countdown and the transfer lamp run on one 200 ms clock. The editor form's timer is that
// clock while the form lives (it calls Tick); without it the link runs a timer of its own during
// a transfer. Two timers would wake the program twice a tick for the work of one.
#include "link/link_timing.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

class QEventLoop;

struct PortOpenResult {
    bool ok = false;
    // When the port could not be opened: PortUnavailableMessage, a blank line, then the port, its
    // device and why (PortFailureLine).
    QString message;
};

class SerialLink {
public:
    SerialLink();
    ~SerialLink();
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // Closes the port if open, then opens port N (ComPortDevice) raw at 1200 baud, 8 data bits,
    // no parity, 2 stop bits, no flow control. On failure the port stays closed and the result
    // carries the message to show.
    PortOpenResult OpenComPort(int portNumber);
    bool PortOpen() const { return port_.isOpen(); }
    void ClosePort();
    QSerialPort& Port() { return port_; }

    void SetTiming(const LinkTiming& timing);
    const LinkTiming& Timing() const { return timing_; }

    // Makes clock (a timer that calls Tick) the countdown's clock for as long as it lives;
    // setInterval is given the tick's length in milliseconds now and whenever the timing changes.
    // A null clock gives the ticks back to the link's own timer.
    void DriveClockFrom(QObject* clock, std::function<void(int)> setInterval);
    // One tick of the clock: while a transfer runs it counts the countdown down and calls onTick.
    void Tick();

    // One transfer at a time: BeginTransfer refuses (false) while one runs.
    bool BeginTransfer();
    void EndTransfer();
    bool TransferRunning() const { return running_; }
    // A transfer runs, not aborted, and is not waiting on its password prompt: it exchanges bytes
    // with the radio at the radio's pace.
    bool TalkingToRadio() const { return running_ && !gCommAbort && !waitingForPassword_; }

    // Ends the running wait; every later operation of this transfer fails and sends nothing.
    void Abort();

    // Each operation sets gCommError when it fails (time-out or abort) and returns !gCommError.
    bool SendByte(std::uint8_t b);  // b, then 0x00; a failed b is not followed by the 0x00
    bool SendBlock();               // the 16 bytes of gTxBlock
    bool ReceiveByte();             // one byte into gRxByte, within the countdown
    bool ReceiveReply(double passes); // one byte into gRxByte, within passes * replyPass
    bool Receive9Bytes();           // at least 9 bytes into gRxData, within the countdown
    bool Receive10Bytes();          // at least 10 bytes into gRxData, within the countdown
    bool Sleep(int milliseconds);   // a pause; false when an abort ended it
    // The pause after a reply, counted from the moment the reply arrived: the time the program
    // takes to take the reply in is part of the pause, not added to it.
    bool SleepAfterReply(int milliseconds);

    // The write's wait for its password prompt: the prompt answers through PasswordAccepted or
    // PasswordCancelled (at any time after the transfer began); an abort also ends the wait.
    enum class PasswordAnswer { None, Accepted, Cancelled, Aborted };
    PasswordAnswer WaitForPassword();
    void PasswordAccepted();
    void PasswordCancelled();

    // Called on every countdown tick while a transfer runs (the transfer lamp blinks on it).
    std::function<void()> onTick;

    // State of the link, as the transfers read it.
    bool gCommError = false;
    bool gCommAbort = false;
    bool gTimeoutRun1 = false;
    bool gTimeoutExpired1 = false;
    int gTimeoutCount1 = 0;
    std::uint8_t gRxByte = 0;
    QByteArray gRxData;
    std::array<std::uint8_t, 16> gTxBlock{};

private:
    void StartTimeout();
    void StopTimeout();
    bool PauseUntil(std::chrono::steady_clock::time_point end);
    void ArmPauseClock(std::chrono::steady_clock::time_point end);
    void DisarmPauseClock();
    // A pause of SleptPauseLimit or less is slept where it stands, the event loop left alone:
    // the user interface waits no longer than for one repaint, and the pause costs one wake-up
    // rather than a pass of the event loop. An abort pressed meanwhile is heard after it.
    bool SleepOnTheSpot(std::chrono::steady_clock::time_point end);
    int TickMilliseconds() const;
    void ClearStaleInput();
    bool Output(const char* data, qint64 size);
    bool SendOne(std::uint8_t value);
    // Hands what the line takes at once straight to it; 0 when it takes nothing (closed, output
    // still queued, full or failing: the caller's usual path deals with those).
    qint64 WriteAtOnce(const char* data, qint64 size);
    bool ReceiveAtLeast(int count);
    // Leaves the line unwatched until `need` more bytes can nearly have arrived (see above);
    // EndQuiet watches it again. Nothing happens where the port's watcher is not found.
    void QuietUntilReplyCanArrive(int need);
    void EndQuiet();
    // The clock ended a quiet wait: waits for the reply's last byte on the spot, then watches.
    void AwaitLastByte();
    // The line was handed `bytes` more to carry.
    void LineTakes(qint64 bytes);
    // Waits until at least count bytes were received or failed() holds; true when they were.
    bool WaitForInput(int count, const std::function<bool()>& failed);
    // Runs a nested event loop until done() or failed() holds; true when done() ended it.
    bool Wait(const std::function<bool()>& done, const std::function<bool()>& failed);
    // The port, a timer or an abort has news: the running wait ends if its condition now holds.
    void Wake();
    // The port reported an error: when its line hung up, the port is closed and the waits fail.
    void OnPortError(QSerialPort::SerialPortError error);

    struct PendingWait {
        const std::function<bool()>* done;
        const std::function<bool()>* failed;
        QEventLoop* loop;
        PendingWait* outer;
    };

    QSerialPort port_;
    QTimer ticker_; // the clock when no outside one drives the countdown
    QPointer<QObject> clock_;
    std::function<void(int)> setClockInterval_;
    QMetaObject::Connection clockGone_;
    QTimer replyTimer_;
    // The pauses' clock: a timer descriptor set to the pause's end to the nanosecond. The event
    // loop's own timers wake on whole milliseconds, up to one late: 48 times a read.
    int pauseClock_ = -1;
    QSocketNotifier* pauseEnded_ = nullptr;
    bool pauseOver_ = false;
    bool quiet_ = false; // the pause clock ends a quiet wait, not a pause
    bool lineOffModel_ = false; // this transfer's replies do not come when the line's rate says
    QPointer<QSocketNotifier> portInput_; // the port's own watcher of the line's input
    // When the last byte handed to the line will have left it.
    std::chrono::steady_clock::time_point lineFreeAt_{};
    std::chrono::steady_clock::time_point inputAt_{}; // when the port last reported input
    LinkTiming timing_;
    PendingWait* wait_ = nullptr;
    bool running_ = false;
    bool replyExpired_ = false;
    bool lineLost_ = false; // the open port's line hung up; cleared by the next open
    int receiveThreshold_ = 0; // what the open line's threshold was set to; 0 when not known
    bool waitingForPassword_ = false;
    PasswordAnswer passwordAnswer_ = PasswordAnswer::None;
};
