#include "link/write_transfer.h"

#include "link/identity_exchange.h"
#include "link/link_captions.h"
#include "link/link_protocol.h"
#include "link/transfer_session.h"
#include "platform/runtime_error.h"

using namespace radio_bytes;

namespace {
// The radio must report a supported identity (each one after a pause), then answer the data
// request with 0x4F, its password and one more byte.
constexpr IdentityExchangePlan WriteIdentity{.request = WriteRequest,
                                             .replyPasses = link_timing::WriteReplyPasses,
                                             .pauseAfterReplyMs = link_timing::WritePauseAfterIdentityMs,
                                             .pauseBeforeDataRequestMs = link_timing::WritePauseShortMs,
                                             .paleLamp = false,
                                             .tellUnsupportedFirst = false};

enum class PasswordStep { Settled, Failed, Ended };

// A radio with a password (reply byte 1 neither 0 nor 255) is written only once the user typed
// that password into the prompt.
PasswordStep SettlePassword(SerialLink& link, TransferSession& session, TransferView& view, const QByteArray& reply)
{
    const auto first = static_cast<std::uint8_t>(reply[1]);
    if (first == 0 || first == 255)
        return PasswordStep::Settled;
    // Closed while the radio's reply was on its way (the wait ends on the reply, not on the
    // close): the write is over, and its dialog may already be gone.
    if (link.gCommAbort)
        return PasswordStep::Ended;
    bool shown = false;
    const QString radioPassword = RadioPasswordFromReply(reply);
    ResumeNext([&] { shown = view.ShowWritePasswordPrompt(radioPassword); });
    if (!shown) {
        session.Fail(CaptionCommunicationError);
        return PasswordStep::Failed;
    }
    switch (link.WaitForPassword()) {
    case SerialLink::PasswordAnswer::Accepted:
        return PasswordStep::Settled;
    case SerialLink::PasswordAnswer::Cancelled:
        // The prompt's cancel already gave cmdWrite back; the write ends here.
        session.Caption(CaptionCommunicationError);
        return PasswordStep::Failed;
    default:
        return PasswordStep::Ended;
    }
}

// The radio must report exactly the identity the image describes, then take the go byte.
bool ModelCheck(SerialLink& link, TransferSession& session, const CodeplugImage& image)
{
    for (;;) {
        if (!link.SendByte(TypeRequest)) {
            link.SendByte(Repeat);
            session.Fail(CaptionCheckProgrammingMode);
            return false;
        }
        if (!link.ReceiveReply(link_timing::ModelReplyPasses)) {
            session.LampPale();
            session.Fail(CaptionCheckProgrammingMode);
            return false;
        }
        link.Sleep(link_timing::WritePauseShortMs);
        if (link.gRxByte == ExpectedIdentity(image[RegionCode], image[ModelCode]))
            break;
        if (link.gRxByte != Repeat) {
            link.SendByte(Repeat);
            session.LampPale();
            session.Fail(CaptionUnsupportedRegion);
            return false;
        }
    }
    link.SendByte(DataRequest); // its outcome is not looked at
    link.Sleep(link_timing::WritePauseShortMs);
    bool ok = link.SendByte(ReadRequest) && link.ReceiveByte();
    if (ok) {
        link.Sleep(link_timing::WritePauseShortMs);
        ok = link.gRxByte == Positive;
    }
    if (!ok) {
        session.LampPale();
        session.Fail(CaptionCheckCodeplugVersion);
    }
    return ok;
}

// The 48 frames. Leaves link.gCommError set when the transfer failed, and framesSent set once the
// first frame has been handed to the line.
void SendImage(SerialLink& link, TransferSession& session, CodeplugImage& image, bool& framesSent)
{
    int index = 0;
    int retries = 0;
    for (int block = 0; block < BlockCount; ++block) {
        int checksum = 0;
        for (int j = 0; j < BlockSize; ++j) {
            const int i = index;
            // A serial not to be written goes out as not set, 0xFF, and is marked so in the image
            // all at once as its first byte goes: it spans two frames, and a write stopped between
            // them must not leave a serial half marked.
            if (image[SerialWriteFlag] == 0 && i == SerialNumber)
                for (int k = SerialNumber; k < SerialNumber + SerialNumberSize; ++k)
                    image[k] = 0xFF;
            link.gTxBlock[2 * j] = static_cast<std::uint8_t>(image[i]);
            link.gTxBlock[2 * j + 1] = 0x00;
            checksum = (checksum + image[i]) % 256;
            ++index;
            session.Progress(index);
        }
        framesSent = true;
        if (!link.SendBlock())
            return;
        link.Sleep(link_timing::WritePauseBeforeChecksumMs);
        if (!link.SendByte(static_cast<std::uint8_t>(checksum)))
            return;
        if (!link.ReceiveByte())
            return;
        link.SleepAfterReply(link_timing::WritePauseAfterAckMs);
        if (link.gRxByte == Positive) {
            retries = 0;
        } else {
            // A refused frame is sent again as it is; nothing is said to the radio.
            if (retries == MaxRetries) {
                link.gCommError = true;
                return;
            }
            --block;
            index -= BlockSize;
            ++retries;
        }
    }
}
} // namespace

WriteResult WriteTransfer(SerialLink& link, CodeplugImage& image, TransferView& view)
{
    WriteResult result;
    TransferSession session(link, view, TransferSession::Lamp::Red);
    if (!session.Started()) {
        result.outcome = TransferOutcome::Refused;
        return result;
    }
    const auto done = [&](TransferOutcome outcome) {
        result.outcome = outcome;
        result.aborted = link.gCommAbort;
        return result;
    };

    if (!IdentityExchange(link, session, WriteIdentity))
        return done(TransferOutcome::Failed);
    const QByteArray reply = link.gRxData;
    if (SettlePassword(link, session, view, reply) != PasswordStep::Settled)
        return done(TransferOutcome::Failed);
    if (link.gCommAbort)
        return done(TransferOutcome::Failed);
    ResumeNext([&] { view.StorePassword(); });
    if (!ModelCheck(link, session, image))
        return done(TransferOutcome::Failed);

    session.Caption(CaptionWriteWait);
    session.StartLedBlink();
    if (!link.gCommAbort)
        ResumeNext([&] { view.SaveUserTones(); });
    SendImage(link, session, image, result.framesSent);
    session.StopLedBlink();

    if (link.gCommError) {
        // The Write button went disabled while it had the keys: Cancel takes them.
        session.Fail(CaptionCommunicationError);
        return done(TransferOutcome::Failed);
    }
    link.Sleep(link_timing::WritePauseAtEndMs);
    image[SerialWriteFlag] = 0;
    session.Caption(CaptionWriteDone);
    link.Sleep(link_timing::WritePauseAtEndMs);
    return done(TransferOutcome::Succeeded);
}
