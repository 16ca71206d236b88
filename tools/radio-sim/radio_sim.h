#pragma once
// The simulated radio: a pseudo-terminal pair whose slave end the program opens as its serial
// port, and a thread that speaks the radio's side of the exchanges on the master end. It keeps a
// slave descriptor of its own open, so the program can close and reopen the port, logs every byte
// both ways with its time, and can pace both directions at the line's real rate (1200 baud,
// 11 bits a byte: the computer's bytes reach the radio, and the radio's bytes reach the computer,
// no faster than the line carries them). The paced line keeps its own clock, as a real one does:
// a byte handed over late (this process's thread was not scheduled in time) delays only itself.
#include "radio_protocol.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace radio_sim {

// 11 bits at 1200 baud.
inline constexpr std::chrono::nanoseconds ByteTime{11 * 1000000000LL / 1200};

// How the radio's bytes reach the computer once they have crossed the line.
enum class Delivery {
    Bytes,      // each byte on its own, as a serial port on the computer's board hands it over
    UsbPackets, // as a USB serial adapter does: a packet when it holds UsbPacketBytes bytes, or
                // UsbLatency after its first byte (the adapter's latency timer)
};
inline constexpr std::size_t UsbPacketBytes = 62;
inline constexpr std::chrono::milliseconds UsbLatency{16};

enum class Direction { ToRadio, FromRadio };

struct LogEntry {
    // Since the simulator started. Paced: when the byte has crossed the line; otherwise when it
    // was read from or written to the computer's side.
    std::chrono::nanoseconds time;
    Direction direction;
    std::uint8_t byte;
};

// The slave's line settings as the program left them.
struct LineSettings {
    int baud = 0;
    bool cs8 = false;
    bool twoStopBits = false;
    bool parity = false;
};

class RadioSim {
public:
    RadioSim();  // opens the pty and starts the radio; throws std::runtime_error when it cannot
    ~RadioSim();
    RadioSim(const RadioSim&) = delete;
    RadioSim& operator=(const RadioSim&) = delete;

    const std::string& DevicePath() const { return devicePath_; }
    // The time since the simulator started, on the clock of the log.
    std::chrono::nanoseconds Elapsed() const { return std::chrono::steady_clock::now() - start_; }

    void SetImage(const Image& image);
    Image GetImage() const;
    void SetFaults(const Faults& faults);
    void SetPacing(bool paced);
    void SetDelivery(Delivery delivery);
    void Reset();
    bool WriteComplete() const;
    // The cable is pulled: the device goes away under the program (its side of the line hangs
    // up: reads end, writes fail, it cannot be opened again) and the radio hears nothing more.
    void PullCable();

    LineSettings GetLineSettings() const;

    std::vector<LogEntry> Log() const;
    std::vector<std::uint8_t> Received() const; // the computer's bytes, in order
    std::vector<std::uint8_t> Sent() const;     // the radio's bytes, in order
    void ClearLog();
    // Waits (up to timeout) until the computer has sent at least count bytes.
    bool WaitReceived(std::size_t count, std::chrono::milliseconds timeout) const;
    // Called on the simulator's thread for every byte logged (the CLI prints them).
    void SetLogCallback(std::function<void(const LogEntry&)> callback);

private:
    struct Pending {
        std::chrono::steady_clock::time_point at;
        std::uint8_t byte;
    };
    void Run();
    void Wake();
    void LogByte(std::chrono::steady_clock::time_point at, Direction direction, std::uint8_t byte);
    // Hands the adapter's packet to the computer; false when the pty took only part of it.
    bool SendPacket();

    int master_ = -1;
    int slave_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::string devicePath_;
    std::chrono::steady_clock::time_point start_;

    mutable std::mutex mutex_;
    mutable std::condition_variable logged_;
    RadioProtocol protocol_;
    bool paced_ = false;
    Delivery delivery_ = Delivery::Bytes;
    bool stop_ = false;
    bool pulled_ = false;
    std::vector<LogEntry> log_;
    std::function<void(const LogEntry&)> callback_;

    // Owned by the simulator's thread.
    std::deque<Pending> inbox_;  // read from the master, not yet arrived at the radio
    std::deque<Pending> outbox_; // answered, not yet on the line
    std::chrono::steady_clock::time_point inLineFree_{};
    std::chrono::steady_clock::time_point outLineFree_{};
    std::chrono::steady_clock::time_point lastInput_{};
    std::vector<std::uint8_t> packet_; // off the line, in the adapter, not yet handed over
    std::chrono::steady_clock::time_point packetDue_{};

    std::thread thread_;
};

} // namespace radio_sim
