/*
 * Ties one transfer's dialog updates to the serial link. The constructor claims the link and hooks
 * BlinkTick onto its tick, and the destructor releases the link only if that claim succeeded.
 * Every view update goes through Show, which drops it once gCommAbort is set.
 */
#include "link/transfer_session.h"

#include "link/link_captions.h"
#include "platform/runtime_error.h"

TransferSession::TransferSession(SerialLink& link, TransferView& view, Lamp lamp)
    : link_(link), view_(view), gBlinkGreen(lamp == Lamp::Green)
{
    // started_ records whether BeginTransfer granted the link; both the tick hook and the
    // destructor's EndTransfer depend on it, so a refused session touches neither.
    started_ = link_.BeginTransfer();
    if (started_)
        link_.onTick = [this] { BlinkTick(); };
}

TransferSession::~TransferSession()
{
    if (started_)
        link_.EndTransfer();
}

template <class Call>
void TransferSession::Show(Call&& call)
{
    if (!link_.gCommAbort)
        ResumeNext([&] { call(view_); });
}

void TransferSession::Caption(const QString& text)
{
    Show([&](TransferView& v) { v.SetCaption(text); });
}

void TransferSession::CaptionColour(unsigned colour)
{
    Show([&](TransferView& v) { v.SetCaptionColour(colour); });
}

void TransferSession::Progress(int bytesDone)
{
    Show([&](TransferView& v) { v.SetProgress(bytesDone); });
}

void TransferSession::LampPale()
{
    Show([&](TransferView& v) { v.SetLamp(gBlinkGreen ? LampGreenPale : LampRedPale); });
}

void TransferSession::FocusClose()
{
    Show([&](TransferView& v) { v.FocusClose(); });
}

void TransferSession::Fail(const QString& caption)
{
    Caption(caption);
    FocusClose();
}

void TransferSession::StartLedBlink()
{
    gBlinkCount = 1;
    gBlinkPhase = true;
    gBlinkOn = true;
}

void TransferSession::StopLedBlink() { gBlinkOn = false; }

void TransferSession::BlinkTick()
{
    if (!gBlinkOn)
        return;
    // gBlinkCount is 1 on every pass here, so this test always succeeds and the lamp flips on each
    // tick. StartLedBlink sets the phase true, so the first tick shows the pale colour and the
    // second the lit one.
    if (gBlinkCount-- != 1)
        return;
    gBlinkCount = 1;
    gBlinkPhase = !gBlinkPhase;
    const unsigned colour = gBlinkGreen ? (gBlinkPhase ? LampGreenLit : LampGreenPale)
                                        : (gBlinkPhase ? LampRedLit : LampRedPale);
    Show([&](TransferView& v) { v.SetLamp(colour); });
}
