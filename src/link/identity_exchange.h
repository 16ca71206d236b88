#pragma once
// The opening of the read and the write: the request byte is answered by the radio's identity
// (repeated while the radio sends 'F'), then the data request by 0x4F and the first nine bytes of
// the exchange. The read and the write differ only in the plan below.
#include "link/serial_link.h"
#include "link/transfer_session.h"

#include <cstdint>

struct IdentityExchangePlan {
    std::uint8_t request;          // ReadRequest or WriteRequest
    double replyPasses;            // the budget of the identity byte, in polling passes
    int pauseAfterReplyMs;         // after each identity byte, before it is judged (0: none)
    int pauseBeforeDataRequestMs;
    bool paleLamp;                 // every failure also pales the transfer lamp
    bool tellUnsupportedFirst;     // an unsupported identity is told before 'F' goes out, not after
};

// Runs the exchange. On failure the link has sent what the plan asks ('F' after a failed send or
// an unsupported identity), the caption tells why and the keys are on Close; returns false. On
// success the 10-byte reply (0x4F first) is in link.gRxData.
bool IdentityExchange(SerialLink& link, TransferSession& session, const IdentityExchangePlan& plan);
