/*
 * Plays the radio's side of the line as a state machine: Feed pairs each value with its pad and
 * passes the value to OnValue, which answers by state. A read serves the image as 48 eight-byte
 * blocks, each followed by a checksum. A write takes a password reply, a model answer and then 48
 * nine-byte frames into the image. The faults fields make chosen steps go silent, refuse with 'F'
 * or spoil checksums, and private counters limit how many times.
 */
#include "radio_protocol.h"

namespace radio_sim {
namespace {
constexpr std::uint8_t R = 0x52, P = 0x50, T = 0x54, DataRequest = 0x0B, F = 0x46, O = 0x4F;
constexpr int PasswordAt = 370;

// The checksum is the low byte of the plain sum: eight bytes of 0x40 sum to 0x200, giving 0x00.
std::uint8_t Sum(const std::uint8_t* data, int n)
{
    unsigned sum = 0;
    for (int i = 0; i < n; ++i)
        sum += data[i];
    return static_cast<std::uint8_t>(sum & 0xFF);
}
} // namespace

std::uint8_t RadioProtocol::IdentityOf(const Image& image)
{
    // The low nibble of byte 237 times 16, plus byte 4, kept to a byte: 0x13 and 0x05 give 3*16+5
    // = 0x35.
    return static_cast<std::uint8_t>(((image[237] & 15) * 16 + image[4]) & 0xFF);
}

void RadioProtocol::Reset()
{
    state_ = State::Idle;
    havePairValue_ = false;
    frame_.clear();
}

std::vector<std::uint8_t> RadioProtocol::Feed(std::uint8_t byte)
{
    // The first byte of a pair is only stored; the value is handled when its pad arrives.
    if (!havePairValue_) {
        havePairValue_ = true;
        pairValue_ = byte;
        return {};
    }
    havePairValue_ = false; // the pad, whatever it holds
    return OnValue(pairValue_);
}

bool RadioProtocol::TakeBad(int block)
{
    // True for badCount calls in a row on badBlock; badSent_ is zeroed when each read or write
    // data phase starts.
    if (block != faults.badBlock || badSent_ >= faults.badCount)
        return false;
    ++badSent_;
    return true;
}

std::vector<std::uint8_t> RadioProtocol::Request(std::uint8_t value)
{
    // The first repeatF requests are refused and leave the radio idle; Reset does not clear this
    // counter.
    if (repeatFSent_ < faults.repeatF) {
        ++repeatFSent_;
        state_ = State::Idle;
        return {F};
    }
    // 'R' starts a read; any other value that reaches here ('P') starts a write.
    state_ = value == R ? State::ReadIdentified : State::WriteIdentified;
    if (faults.silentAt == Step::Identity)
        return {};
    std::vector<std::uint8_t> out{faults.identity.value_or(IdentityOf(image))};
    out.insert(out.end(), faults.junkAfterIdentity.begin(), faults.junkAfterIdentity.end());
    return out;
}

std::vector<std::uint8_t> RadioProtocol::ReadBlock(int block, bool withLead)
{
    // block_ is kept even when silent, so a later 'O' or 'F' goes on from this block.
    block_ = block;
    if (faults.silentAt == Step::Block && faults.silentBlock == block)
        return {};
    std::vector<std::uint8_t> out;
    if (withLead)
        out.push_back(faults.firstReplyLead.value_or(O));
    // Block n is image bytes 8n to 8n+7, so 48 blocks cover all 384 bytes.
    const std::uint8_t* data = image.data() + 8 * block;
    out.insert(out.end(), data, data + 8);
    std::uint8_t sum = Sum(data, 8);
    if (TakeBad(block))
        sum = static_cast<std::uint8_t>(sum ^ 0x5A);
    out.push_back(sum);
    return out;
}

std::vector<std::uint8_t> RadioProtocol::TypeAnswer()
{
    // The state moves to WriteModel even on an 'F', so a later data request can still reach
    // WriteGo.
    state_ = State::WriteModel;
    if (modelRepeatFSent_ < faults.modelRepeatF) {
        ++modelRepeatFSent_;
        return {F};
    }
    if (faults.silentAt == Step::ModelReply)
        return {};
    return {faults.modelIdentity.value_or(IdentityOf(image))};
}

std::vector<std::uint8_t> RadioProtocol::FrameDone()
{
    std::uint8_t data[8];
    for (int j = 0; j < 8; ++j)
        data[j] = frame_[j];
    const bool good = Sum(data, 8) == frame_[8];
    frame_.clear();
    // A silent frame is dropped unwritten and block_ stays, so the same block is expected again.
    if (faults.silentAt == Step::Block && faults.silentBlock == block_)
        return {};
    // A bad checksum or an injected refusal is answered with 'F', and the image is left unchanged.
    if (!good || TakeBad(block_))
        return {F};
    for (int j = 0; j < 8; ++j)
        image[8 * block_ + j] = data[j];
    // After block 47 is written, block_ becomes 48 and the write is complete.
    writtenBlocks_ = ++block_;
    if (block_ == 48) {
        writeComplete_ = true;
        state_ = State::Idle;
    }
    return {O};
}

std::vector<std::uint8_t> RadioProtocol::OnValue(std::uint8_t value)
{
    switch (state_) {
    case State::WriteData:
        frame_.push_back(value);
        return frame_.size() == 9 ? FrameDone() : std::vector<std::uint8_t>{};
    case State::ReadBlocks:
        if (value == O) {
            // An 'O' after block 47 ends the read with no answer.
            if (block_ + 1 == 48) {
                state_ = State::Idle;
                return {};
            }
            return ReadBlock(block_ + 1, false);
        }
        if (value == F)
            return ReadBlock(block_, false);
        break;
    case State::ReadIdentified:
        if (value == DataRequest) {
            state_ = State::ReadBlocks;
            badSent_ = 0;
            if (faults.silentAt == Step::FirstReply)
                return {};
            return ReadBlock(0, true);
        }
        break;
    case State::WriteIdentified:
        if (value == DataRequest) {
            state_ = State::WritePassword;
            if (faults.silentAt == Step::FirstReply)
                return {};
            // The lead byte, eight password bytes (a shorter faults.password is padded with zeros)
            // and a closing 0.
            std::vector<std::uint8_t> out{faults.firstReplyLead.value_or(O)};
            for (int i = 0; i < 8; ++i) {
                if (faults.password)
                    out.push_back(i < int(faults.password->size()) ? std::uint8_t((*faults.password)[i]) : 0);
                else
                    out.push_back(image[PasswordAt + i]);
            }
            out.push_back(0);
            return out;
        }
        break;
    case State::WritePassword:
    case State::WriteModel:
        if (value == T)
            return TypeAnswer();
        // A data request moves on only after a 'T' has been answered.
        if (value == DataRequest && state_ == State::WriteModel) {
            state_ = State::WriteGo;
            return {};
        }
        break;
    case State::WriteGo:
        if (value == R) {
            state_ = State::WriteData;
            block_ = 0;
            badSent_ = 0;
            writtenBlocks_ = 0;
            writeComplete_ = false;
            frame_.clear();
            return faults.silentAt == Step::GoReply ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>{O};
        }
        break;
    case State::Idle:
        break;
    }
    // Outside the data phases a request starts a new exchange and a refusal ends the current one.
    if (value == R || value == P)
        return Request(value);
    if (value == F)
        state_ = State::Idle;
    return {};
}

} // namespace radio_sim
