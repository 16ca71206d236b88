#pragma once
// Every time the byte link waits for: the countdown of the sends and receives, the budget of the
// radio's first reply, and the pauses of the exchanges. The production values live here and
// nowhere else; tests may scale the two time-outs (never the pauses) through LinkTiming.
#include <chrono>

namespace link_timing {
using namespace std::chrono_literals;

// The countdown: 10 ticks of a free-running 200 ms timer, so 1.8 to 2.0 s from its start.
inline constexpr std::chrono::milliseconds CountdownTick = 200ms;
inline constexpr int CountdownTicks = 10;

// The radio's first reply is waited for by a budget of polling passes; one pass counts 20 us.
inline constexpr std::chrono::nanoseconds ReplyPass = 20us;
inline constexpr double ReadReplyPasses = 500000;     // the read's identity byte: 10 s
inline constexpr double WriteReplyPasses = 200000;    // the write's identity byte: 4 s
inline constexpr double ModelReplyPasses = 500000;    // the write's model byte: 10 s

// One byte on the line: 11 bits (start, 8 data, 2 stop) at 1200 baud.
inline constexpr std::chrono::nanoseconds LineByteTime{11 * 1000000000LL / 1200};

// The longest the link waits for a reply's last byte on the spot, the event loop left alone (see
// SerialLink): the byte is due half a byte time after the wait begins.
inline constexpr std::chrono::milliseconds LastByteWait = 10ms;

// The longest pause slept without the event loop (see SerialLink::SleepOnTheSpot).
inline constexpr std::chrono::milliseconds SleptPauseLimit = 2ms;

// Pauses of the read.
inline constexpr int ReadPauseBeforeDataRequestMs = 10;
inline constexpr int ReadPauseBeforeAckMs = 2;
// Pauses of the write.
inline constexpr int WritePauseAfterIdentityMs = 200;
inline constexpr int WritePauseShortMs = 10;          // before 0x0B, after the model byte, around 0x52
inline constexpr int WritePauseBeforeChecksumMs = 1;
inline constexpr int WritePauseAfterAckMs = 2;
inline constexpr int WritePauseAtEndMs = 500;         // before and after the success caption
} // namespace link_timing

// The two time-outs a link runs with. Production() holds the values above; Scaled() shortens
// both by one factor so that tests of silence need not wait 10 seconds.
struct LinkTiming {
    std::chrono::nanoseconds countdownTick = link_timing::CountdownTick;
    std::chrono::nanoseconds replyPass = link_timing::ReplyPass;

    static LinkTiming Production() { return {}; }
    static LinkTiming Scaled(double factor)
    {
        LinkTiming t;
        t.countdownTick = std::chrono::nanoseconds(static_cast<long long>(t.countdownTick.count() * factor));
        t.replyPass = std::chrono::nanoseconds(static_cast<long long>(t.replyPass.count() * factor));
        return t;
    }
    bool operator==(const LinkTiming&) const = default;
};
