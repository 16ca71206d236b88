/*
 * Turns the simulator's fault command-line options into a Faults record. ParseFaultOption matches
 * argv[i] against the known fault flags, takes the next argument as its value and checks it with
 * small validators (Number, Byte, Silent, Junk) before storing it in the matching Faults field.
 * Each accepted option uses exactly two arguments. FaultUsage holds the help lines shown after the
 * general usage.
 */
#include "sim_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace radio_sim {

const char FaultUsage[] =
    "  --silent identity|first-reply|model-reply|go-reply|block:N   no answer at that step\n"
    "  --identity B          answer 'R'/'P' with byte B (e.g. 0x24) in place of the image's identity\n"
    "  --model-identity B    answer 'T' with byte B in place of the image's identity\n"
    "  --repeat-f N          answer 'R'/'P' with 'F' N times first\n"
    "  --model-repeat-f N    answer 'T' with 'F' N times first\n"
    "  --bad-block N         read: block N has a bad checksum; write: frame N is refused\n"
    "  --bad-count N         ... N times in a row (default 1)\n"
    "  --junk B,B,...        bytes sent right after the identity byte\n"
    "  --password TEXT       the password the radio reports to a write (in place of its image's)\n"
    "  --first-lead B        first byte of the first reply in place of 'O' (0x4F)\n";

namespace {
// A whole number in decimal or 0x hex, 0 to max.
bool Number(const char* text, long max, long& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtol sets errno only on overflow, so a leftover value from an earlier call would otherwise
    // reject good input.
    errno = 0;
    // Base 0 lets strtol choose the base from the prefix: "0x24" is read as hex, and a leading 0
    // makes the number octal, so "010" gives 8.
    value = std::strtol(text, &end, 0);
    // The end check rejects trailing text such as "12k". The range check rejects negative numbers
    // and anything above max.
    return errno == 0 && *end == '\0' && value >= 0 && value <= max;
}

bool Byte(const char* text, std::uint8_t& byte)
{
    long value = 0;
    if (!Number(text, 255, value))
        return false;
    byte = static_cast<std::uint8_t>(value);
    return true;
}

bool Silent(const std::string& text, Faults& faults)
{
    static const struct {
        const char* name;
        Step step;
    } steps[] = {{"identity", Step::Identity}, {"first-reply", Step::FirstReply},
                 {"model-reply", Step::ModelReply}, {"go-reply", Step::GoReply}};
    for (const auto& s : steps) {
        if (text == s.name) {
            faults.silentAt = s.step;
            return true;
        }
    }
    long block = 0;
    // rfind at position 0 tests for the "block:" prefix, and the number starts six characters in;
    // for example "block:5" sets silentBlock to 5, and only blocks 0 to 47 are accepted.
    if (text.rfind("block:", 0) == 0 && Number(text.c_str() + 6, 47, block)) {
        faults.silentAt = Step::Block;
        faults.silentBlock = int(block);
        return true;
    }
    return false;
}

bool Junk(const std::string& text, Faults& faults)
{
    std::vector<std::uint8_t> bytes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        std::uint8_t byte = 0;
        // On the last piece comma is npos, so the length wraps and substr takes the rest of the
        // text. An empty piece, from ",," or a trailing comma, fails because Number rejects empty
        // text.
        if (!Byte(text.substr(start, comma - start).c_str(), byte))
            return false;
        bytes.push_back(byte);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // The list is stored only once every piece has parsed.
    faults.junkAfterIdentity = bytes;
    return true;
}
} // namespace

int ParseFaultOption(int argc, char** argv, int i, Faults& faults)
{
    const char* option = argv[i];
    static const char* const known[] = {"--silent", "--identity", "--model-identity", "--repeat-f",
                                        "--model-repeat-f", "--bad-block", "--bad-count", "--junk",
                                        "--password", "--first-lead"};
    bool isFault = false;
    for (const char* k : known)
        isFault = isFault || !std::strcmp(option, k);
    if (!isFault)
        return 0;
    // A fault flag with no value after it is reported as bad.
    if (i + 1 >= argc)
        return -1;
    const char* value = argv[i + 1];
    long n = 0;
    std::uint8_t byte = 0;
    bool ok = false;
    if (!std::strcmp(option, "--silent")) {
        ok = Silent(value, faults);
    } else if (!std::strcmp(option, "--identity")) {
        ok = Byte(value, byte);
        faults.identity = byte;
    } else if (!std::strcmp(option, "--model-identity")) {
        ok = Byte(value, byte);
        faults.modelIdentity = byte;
    } else if (!std::strcmp(option, "--repeat-f")) {
        ok = Number(value, 1000000, n);
        faults.repeatF = int(n);
    } else if (!std::strcmp(option, "--model-repeat-f")) {
        ok = Number(value, 1000000, n);
        faults.modelRepeatF = int(n);
    } else if (!std::strcmp(option, "--bad-block")) {
        ok = Number(value, 47, n);
        faults.badBlock = int(n);
        // A bad block alone means one bad reply. A --bad-count given earlier is kept, and one
        // given later overrides it.
        if (faults.badCount == 0)
            faults.badCount = 1;
    } else if (!std::strcmp(option, "--bad-count")) {
        ok = Number(value, 1000, n);
        faults.badCount = int(n);
    } else if (!std::strcmp(option, "--junk")) {
        ok = Junk(value, faults);
    } else if (!std::strcmp(option, "--password")) {
        // The password may be at most 8 characters long.
        ok = std::strlen(value) <= 8;
        faults.password = std::string(value);
    } else if (!std::strcmp(option, "--first-lead")) {
        ok = Byte(value, byte);
        faults.firstReplyLead = byte;
    }
    return ok ? 2 : -1;
}

} // namespace radio_sim
