#pragma once
// One running transfer: claims the link (a second transfer is refused), keeps the transfer lamp
// blinking on the countdown ticks, and passes every update to the dialog with errors skipped and
// nothing shown once the transfer was aborted.
#include "link/serial_link.h"
#include "link/transfer_view.h"

class TransferSession {
public:
    enum class Lamp { Green, Red };

    TransferSession(SerialLink& link, TransferView& view, Lamp lamp);
    ~TransferSession();
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

    bool Started() const { return started_; }

    void Caption(const QString& text);
    void CaptionColour(unsigned colour);
    void Progress(int bytesDone);
    void LampPale();
    void FocusClose();
    // Fails with a caption: the caption, then the focus on cmdClose.
    void Fail(const QString& caption);

    void StartLedBlink();
    void StopLedBlink();

private:
    template <class Call>
    void Show(Call&& call);
    void BlinkTick();

    SerialLink& link_;
    TransferView& view_;
    bool started_ = false;
    // The blink: the lamp changes on every tick while it runs (gBlinkCount always restarts at 1).
    bool gBlinkOn = false;
    bool gBlinkGreen = false;
    bool gBlinkPhase = false;
    int gBlinkCount = 1;
};
