#pragma once
// The radio's side of the read and write exchanges, without any I/O: it is fed the bytes the
// computer sends and returns the bytes the radio answers. The computer pads every byte with 0x00,
// so the radio takes the line as pairs (value, pad).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace radio_sim {

using Image = std::array<std::uint8_t, 384>;

// Where the radio can be told to stay silent.
enum class Step {
    None,
    Identity,   // no answer to 'R' or 'P'
    FirstReply, // no answer to the first data request
    ModelReply, // no answer to 'T'
    GoReply,    // no answer to the write's 'R'
    Block,      // read: block `silentBlock` is not sent; write: frame `silentBlock` is not acknowledged
};

struct Faults {
    Step silentAt = Step::None;
    int silentBlock = 0;
    std::optional<std::uint8_t> identity{};         // answer to 'R'/'P' in place of the image's
    std::optional<std::uint8_t> modelIdentity{};    // answer to 'T' in place of the image's
    int repeatF = 0;                                // 'F' answers to 'R'/'P' before the identity
    int modelRepeatF = 0;                           // 'F' answers to 'T' before the identity
    int badBlock = -1;                              // read: bad checksum; write: frame refused ('F')
    int badCount = 0;                               // ... this many times in a row
    std::vector<std::uint8_t> junkAfterIdentity{};  // sent right after the identity byte
    std::optional<std::string> password{};          // first reply bytes 1 to 8 in place of 370..377
    std::optional<std::uint8_t> firstReplyLead{};   // first byte of the first reply in place of 'O'
};

class RadioProtocol {
public:
    enum class State { Idle, ReadIdentified, ReadBlocks, WriteIdentified, WritePassword, WriteModel, WriteGo, WriteData };

    Image image{};
    Faults faults;

    // One byte from the computer; returns the radio's answer (often nothing).
    std::vector<std::uint8_t> Feed(std::uint8_t byte);
    // Forgets a half-received pair (the line was quiet for a long time).
    void DropHalfPair() { havePairValue_ = false; }
    // Back to idle, as after switching the radio off and on.
    void Reset();

    State state() const { return state_; }
    int writtenBlocks() const { return writtenBlocks_; }
    bool writeComplete() const { return writeComplete_; }

    static std::uint8_t IdentityOf(const Image& image);

private:
    std::vector<std::uint8_t> OnValue(std::uint8_t value);
    std::vector<std::uint8_t> Request(std::uint8_t value);
    std::vector<std::uint8_t> ReadBlock(int block, bool withLead);
    std::vector<std::uint8_t> TypeAnswer();
    std::vector<std::uint8_t> FrameDone();
    bool TakeBad(int block);

    State state_ = State::Idle;
    bool havePairValue_ = false;
    std::uint8_t pairValue_ = 0;
    int block_ = 0;
    int badSent_ = 0;
    int repeatFSent_ = 0;
    int modelRepeatFSent_ = 0;
    std::vector<std::uint8_t> frame_;
    int writtenBlocks_ = 0;
    bool writeComplete_ = false;
};

} // namespace radio_sim
