/*
 * Runs the opening exchange that the read and the write share. The request is sent again for as
 * long as the radio answers 'F'. After that, the data request must bring a ten-byte reply that
 * starts with 0x4F. Each failure sets the session's caption and returns false.
 */
#include "link/identity_exchange.h"

#include "link/link_captions.h"
#include "link/link_protocol.h"

using namespace radio_bytes;

bool IdentityExchange(SerialLink& link, TransferSession& session, const IdentityExchangePlan& plan)
{
    // A failure: its caption, the keys on Close and, when the plan says so, the pale lamp.
    const auto fail = [&](const QString& caption) {
        session.Fail(caption);
        if (plan.paleLamp)
            session.LampPale();
    };
    const auto tellUnsupported = [&] {
        session.Caption(CaptionUnsupportedRegion);
        if (plan.paleLamp)
            session.LampPale();
    };
    // The loop has no bound of its own; each pass spends one reply budget, so a radio that keeps
    // sending 'F' keeps it going.
    for (;;) {
        if (!link.SendByte(plan.request)) {
            link.SendByte(Repeat);
            fail(CaptionCheckProgrammingMode);
            return false;
        }
        if (!link.ReceiveReply(plan.replyPasses)) {
            fail(CaptionCheckProgrammingMode);
            return false;
        }
        if (plan.pauseAfterReplyMs > 0)
            link.Sleep(plan.pauseAfterReplyMs);
        if (IsSupportedIdentity(link.gRxByte))
            break;
        // Any byte other than 'F' is an identity this program does not know: 'F' is still sent,
        // and the plan orders it against the caption.
        if (link.gRxByte != Repeat) {
            if (plan.tellUnsupportedFirst)
                tellUnsupported();
            link.SendByte(Repeat);
            if (!plan.tellUnsupportedFirst)
                tellUnsupported();
            session.FocusClose();
            return false;
        }
        // 'F': the radio asks for the request again, as often as it likes.
    }
    link.Sleep(plan.pauseBeforeDataRequestMs);
    if (!link.SendByte(DataRequest)) {
        link.SendByte(Repeat);
        fail(CaptionCheckCodeplugVersion);
        return false;
    }
    if (!link.Receive10Bytes() || static_cast<std::uint8_t>(link.gRxData[0]) != Positive) {
        fail(CaptionCheckCodeplugVersion);
        return false;
    }
    return true;
}
