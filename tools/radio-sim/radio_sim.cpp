#include "radio_sim.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

namespace radio_sim {
namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A pair value whose pad does not follow within this time is forgotten; a write that stops in
// the middle of its frames is given up after the longer quiet.
constexpr auto HalfPairQuiet = 1s;
constexpr std::chrono::microseconds LastByteWatch{300};
constexpr auto WriteQuiet = 5s;

int BaudOf(speed_t speed)
{
    struct Entry {
        speed_t speed;
        int baud;
    };
    static constexpr Entry table[] = {{B300, 300},     {B600, 600},     {B1200, 1200},   {B2400, 2400},
                                      {B4800, 4800},   {B9600, 9600},   {B19200, 19200}, {B38400, 38400},
                                      {B57600, 57600}, {B115200, 115200}};
    for (const Entry& e : table) {
        if (e.speed == speed)
            return e.baud;
    }
    return -1;
}

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string("radio-sim: ") + what); }
} // namespace

RadioSim::RadioSim() : start_(Clock::now())
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
        Fail("cannot open a pseudo-terminal");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0)
        Fail("no slave name");
    devicePath_ = name;
    slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        Fail("cannot open the slave");
    // Raw, and deliberately not the program's speed and stop bits, so that its own settings show.
    // (A pty keeps 8 data bits and no parity whatever it is told.)
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    t.c_cflag &= ~CSTOPB;
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(slave_, TCSANOW, &t);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    int wake[2];
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0)
        Fail("no pipe");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    thread_ = std::thread([this] { Run(); });
}

RadioSim::~RadioSim()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    Wake();
    thread_.join();
    for (int fd : {master_, slave_, wakeRead_, wakeWrite_})
        if (fd >= 0)
            close(fd);
}

void RadioSim::Wake()
{
    const char c = 1;
    [[maybe_unused]] auto n = write(wakeWrite_, &c, 1);
}

void RadioSim::SetImage(const Image& image)
{
    std::lock_guard lock(mutex_);
    protocol_.image = image;
}

Image RadioSim::GetImage() const
{
    std::lock_guard lock(mutex_);
    return protocol_.image;
}

void RadioSim::SetFaults(const Faults& faults)
{
    std::lock_guard lock(mutex_);
    protocol_.faults = faults;
}

void RadioSim::SetPacing(bool paced)
{
    std::lock_guard lock(mutex_);
    paced_ = paced;
}

void RadioSim::SetDelivery(Delivery delivery)
{
    std::lock_guard lock(mutex_);
    delivery_ = delivery;
}

void RadioSim::Reset()
{
    std::lock_guard lock(mutex_);
    protocol_.Reset();
}

bool RadioSim::WriteComplete() const
{
    std::lock_guard lock(mutex_);
    return protocol_.writeComplete();
}

void RadioSim::PullCable()
{
    {
        std::lock_guard lock(mutex_);
        pulled_ = true;
    }
    Wake();
}

LineSettings RadioSim::GetLineSettings() const
{
    termios t{};
    tcgetattr(slave_, &t);
    LineSettings s;
    s.baud = BaudOf(cfgetospeed(&t));
    s.cs8 = (t.c_cflag & CSIZE) == CS8;
    s.twoStopBits = (t.c_cflag & CSTOPB) != 0;
    s.parity = (t.c_cflag & PARENB) != 0;
    return s;
}

std::vector<LogEntry> RadioSim::Log() const
{
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<std::uint8_t> RadioSim::Received() const
{
    std::vector<std::uint8_t> bytes;
    for (const LogEntry& e : Log()) {
        if (e.direction == Direction::ToRadio)
            bytes.push_back(e.byte);
    }
    return bytes;
}

std::vector<std::uint8_t> RadioSim::Sent() const
{
    std::vector<std::uint8_t> bytes;
    for (const LogEntry& e : Log()) {
        if (e.direction == Direction::FromRadio)
            bytes.push_back(e.byte);
    }
    return bytes;
}

void RadioSim::ClearLog()
{
    std::lock_guard lock(mutex_);
    log_.clear();
}

bool RadioSim::WaitReceived(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return logged_.wait_for(lock, timeout, [&] {
        return std::count_if(log_.begin(), log_.end(), [](const LogEntry& e) { return e.direction == Direction::ToRadio; }) >=
               std::ptrdiff_t(count);
    });
}

void RadioSim::SetLogCallback(std::function<void(const LogEntry&)> callback)
{
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
}

void RadioSim::LogByte(Clock::time_point at, Direction direction, std::uint8_t byte)
{
    // Called with mutex_ held.
    const LogEntry entry{std::chrono::duration_cast<std::chrono::nanoseconds>(at - start_), direction, byte};
    log_.push_back(entry);
    if (callback_)
        callback_(entry);
    logged_.notify_all();
}

bool RadioSim::SendPacket()
{
    const ssize_t n = write(master_, packet_.data(), packet_.size());
    if (n > 0)
        packet_.erase(packet_.begin(), packet_.begin() + n);
    return packet_.empty();
}

void RadioSim::Run()
{
    // The line keeps time to the microsecond: its waits are not stretched by the kernel's default
    // timer slack (50 us a wait), which would make every reply late by that much.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    bool outputBlocked = false;
    for (;;) {
        const Clock::time_point now = Clock::now();
        bool paced;
        bool packets;
        {
            std::lock_guard lock(mutex_);
            if (stop_)
                return;
            if (pulled_ && master_ >= 0) {
                // Closing the master hangs up every descriptor of the slave, the program's too.
                close(master_);
                close(slave_);
                master_ = slave_ = -1;
                inbox_.clear();
                outbox_.clear();
                packet_.clear();
            }
            paced = paced_;
            packets = delivery_ == Delivery::UsbPackets;
            // Bytes go through in the order they cross the line. The line keeps its own clock:
            // a reply byte is due one byte time after the byte before it (or after the byte it
            // answers), however late this thread hands it over, so a late hand-over never slows
            // the line down and is never passed on to the next byte.
            outputBlocked = false;
            for (;;) {
                const bool inDue = !inbox_.empty() && inbox_.front().at <= now;
                const bool outDue = !outputBlocked && !outbox_.empty() && outbox_.front().at <= now;
                if (inDue && (!outDue || inbox_.front().at <= outbox_.front().at)) {
                    // A byte that has crossed the line reaches the radio, which may answer.
                    const Pending in = inbox_.front();
                    inbox_.pop_front();
                    LogByte(in.at, Direction::ToRadio, in.byte);
                    for (std::uint8_t b : protocol_.Feed(in.byte)) {
                        Clock::time_point at = now;
                        if (paced) {
                            at = std::max(in.at, outLineFree_) + ByteTime;
                            outLineFree_ = at;
                        }
                        outbox_.push_back({at, b});
                    }
                } else if (outDue && packets) {
                    // A reply byte whose line time is over goes into the adapter's packet.
                    const Pending out = outbox_.front();
                    outbox_.pop_front();
                    const Clock::time_point at = paced ? out.at : now;
                    if (packet_.empty())
                        packetDue_ = at + UsbLatency;
                    packet_.push_back(out.byte);
                    LogByte(at, Direction::FromRadio, out.byte);
                    if (packet_.size() >= UsbPacketBytes && !SendPacket())
                        outputBlocked = true;
                } else if (outDue) {
                    // A reply byte whose line time is over goes to the computer.
                    const Pending out = outbox_.front();
                    if (write(master_, &out.byte, 1) != 1) {
                        outputBlocked = true;
                        continue;
                    }
                    outbox_.pop_front();
                    LogByte(paced ? out.at : now, Direction::FromRadio, out.byte);
                } else {
                    break;
                }
            }
            if (!outputBlocked && !packet_.empty() && packetDue_ <= now && !SendPacket())
                outputBlocked = true;
        }

        Clock::time_point next = Clock::time_point::max();
        if (!inbox_.empty())
            next = inbox_.front().at;
        if (!outbox_.empty() && !outputBlocked)
            next = std::min(next, outbox_.front().at);
        if (!packet_.empty() && !outputBlocked)
            next = std::min(next, packetDue_);
        // The computer answers a reply only once its last byte is there, so that byte is handed
        // over on time: the thread wakes LastByteWatch early and stays awake until it is due,
        // rather than trust a wake-up to be punctual on a busy machine. Earlier bytes of a reply
        // may be late; the line's own clock keeps the last one on time all the same.
        const bool lastOfReply = !outputBlocked && inbox_.empty() &&
                                 (packets ? outbox_.empty() && !packet_.empty() : outbox_.size() == 1);
        timespec timeout{};
        timespec* timeoutPtr = nullptr;
        if (next != Clock::time_point::max()) {
            auto wait = std::max(Clock::duration::zero(), next - Clock::now());
            if (paced && lastOfReply)
                wait = wait > LastByteWatch ? wait - LastByteWatch : Clock::duration::zero();
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
            timeout.tv_sec = ns / 1000000000;
            timeout.tv_nsec = ns % 1000000000;
            timeoutPtr = &timeout;
        }
        // After a pulled cable only the wake pipe is watched (poll skips a negative descriptor).
        pollfd fds[2] = {{master_, short(POLLIN | (outputBlocked ? POLLOUT : 0)), 0}, {wakeRead_, POLLIN, 0}};
        if (ppoll(fds, 2, timeoutPtr, nullptr) < 0 && errno != EINTR)
            return;
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (fds[0].revents & POLLIN) {
            std::uint8_t buffer[256];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            const Clock::time_point at = Clock::now();
            if (n > 0) {
                std::lock_guard lock(mutex_);
                if (at - lastInput_ > HalfPairQuiet)
                    protocol_.DropHalfPair();
                if (at - lastInput_ > WriteQuiet && protocol_.state() == RadioProtocol::State::WriteData)
                    protocol_.Reset();
                lastInput_ = at;
                for (ssize_t i = 0; i < n; ++i) {
                    Clock::time_point arrival = at;
                    if (paced_) {
                        arrival = std::max(at, inLineFree_) + ByteTime;
                        inLineFree_ = arrival;
                    }
                    inbox_.push_back({arrival, buffer[i]});
                }
            }
        }
    }
}

} // namespace radio_sim
