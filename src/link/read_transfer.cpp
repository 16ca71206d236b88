#include "link/read_transfer.h"

#include "link/identity_exchange.h"
#include "link/link_captions.h"
#include "link/link_protocol.h"
#include "link/transfer_session.h"

using namespace radio_bytes;

namespace {
// The radio must report a supported identity, then answer the data request with 0x4F and the
// first block. Every failure pales the lamp; an unsupported identity is told before 'F' goes out.
constexpr IdentityExchangePlan ReadIdentity{.request = ReadRequest,
                                            .replyPasses = link_timing::ReadReplyPasses,
                                            .pauseAfterReplyMs = 0,
                                            .pauseBeforeDataRequestMs = link_timing::ReadPauseBeforeDataRequestMs,
                                            .paleLamp = true,
                                            .tellUnsupportedFirst = true};
} // namespace

ReadResult ReadTransfer(SerialLink& link, TransferView& view)
{
    ReadResult result;
    TransferSession session(link, view, TransferSession::Lamp::Green);
    if (!session.Started()) {
        result.outcome = TransferOutcome::Refused;
        return result;
    }
    if (!IdentityExchange(link, session, ReadIdentity)) {
        result.aborted = link.gCommAbort;
        return result;
    }

    result.inBlockTransfer = true;
    session.Caption(CaptionReadWait);
    CodeplugBytes buffer{};
    int index = 0;
    int retries = 0;
    bool firstBlock = true; // block 0 came with the 10-byte reply, after its leading 0x4F
    session.StartLedBlink();
    for (int block = 0; block < BlockCount; ++block) {
        if (!firstBlock && !link.Receive9Bytes())
            break;
        const int offset = firstBlock ? 1 : 0;
        const QByteArray frame = link.gRxData;
        int checksum = 0;
        for (int j = 0; j < BlockSize; ++j) {
            const auto data = static_cast<std::uint8_t>(frame[offset + j]);
            buffer[index] = data;
            checksum += data;
            ++index;
            session.Progress(index);
        }
        const auto received = static_cast<std::uint8_t>(frame[offset + BlockSize]);
        firstBlock = false; // a repeated block 0 comes as a 9-byte frame
        if (received == checksum % 256) {
            link.SleepAfterReply(link_timing::ReadPauseBeforeAckMs);
            retries = 0;
            if (!link.SendByte(Positive))
                break;
        } else {
            if (!link.SendByte(Repeat))
                break;
            if (retries == MaxRetries) {
                link.gCommError = true;
                break;
            }
            --block;
            index -= BlockSize;
            ++retries;
        }
    }
    session.StopLedBlink();

    result.aborted = link.gCommAbort;
    if (link.gCommError) {
        session.CaptionColour(WindowTextColour);
        // The Read button went disabled while it had the keys: Cancel takes them.
        session.Fail(CaptionCommunicationError);
        return result;
    }
    session.Caption(CaptionReadDone);
    result.outcome = TransferOutcome::Succeeded;
    result.image = buffer;
    return result;
}
