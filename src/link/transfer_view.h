#pragma once
// What a transfer shows and asks of the programming dialog. The dialog implements this and stays
// a thin shell: the read and the write call it at the moments the exchange reaches. A failing
// call (a run-time error) is skipped and the transfer goes on; after an abort nothing is shown.
#include "codeplug/codeplug_image.h"

#include <QString>

class TransferView {
public:
    virtual ~TransferView() = default;

    // lblProgram: the progress and result captions (link_captions.h).
    virtual void SetCaption(const QString& text) = 0;
    // lblProgram's text colour; the read sets WindowTextColour with its block-transfer failure.
    virtual void SetCaptionColour(unsigned colour) = 0;
    // pgrProgram: the number of image bytes done (1 to 384; the bar takes no value above 310).
    virtual void SetProgress(int bytesDone) = 0;
    // The lamp of this transfer: lblGreenLED for a read, lblRedLED for a write.
    virtual void SetLamp(unsigned colour) = 0;
    // Focus to cmdClose: after a failure before the block transfer.
    virtual void FocusClose() = 0;

    // Write only. The radio asks for its password: show frmPasswordW (gRadioPassword =
    // radioPassword, frmProgram disabled, focus in the prompt) and return true; the prompt then
    // answers through SerialLink::PasswordAccepted or PasswordCancelled. False (no prompt) ends
    // the write with "Communication Error." before anything is written.
    virtual bool ShowWritePasswordPrompt(const QString& radioPassword)
    {
        (void)radioPassword;
        return false;
    }
    // Write only, once the radio's password is settled: gKeepPassword = False, StorePassword.
    virtual void StorePassword() {}
    // Write only, right before the first frame: SaveTplTxFrequency(k), SaveTplRxFrequency(k) for
    // k = 0, 1, 2. The frames are taken from the image after this.
    virtual void SaveUserTones() {}
};

enum class TransferOutcome {
    Succeeded,
    Failed,  // a caption says why (unless aborted); the dialog stays up
    Refused, // another transfer was running; nothing was done
};

struct ReadResult {
    TransferOutcome outcome = TransferOutcome::Failed;
    bool aborted = false;        // the dialog closed (or the program is closing) during the read
    bool inBlockTransfer = false; // failed after the identity exchange
    CodeplugBytes image{};       // the radio's image; meaningful only when Succeeded
};

struct WriteResult {
    TransferOutcome outcome = TransferOutcome::Failed;
    bool aborted = false;
    bool framesSent = false; // the image had begun to go out: the radio may hold part of it
};
