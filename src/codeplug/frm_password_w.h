#pragma once
// The write-password prompt: a radio that reports a password of its own is written only once the
// user has typed that password here. The write waits while the prompt is up; the right answer
// releases it, and Cancel, the close box or a third wrong answer end it with nothing more sent.
// The answer is compared with the radio's password (gRadioPassword), never with the image.
#include "codeplug/password_prompt.h"
#include "platform/form.h"

class frmPasswordW : public SingleForm<frmPasswordW>, public PasswordPromptDesign {
    friend class SingleForm<frmPasswordW>;

public:
    void cmdPassOk_Click();
    void cmdPassCancel_Click();
    void Form_Unload(int& Cancel) override;

private:
    frmPasswordW();
    void Accept();
    void FinalFailure();
    // The answer was accepted: the unload must not end the waiting write.
    bool accepted_ = false;
};

// Shows the prompt over the programming dialog for a write that waits on it.
void ShowWritePasswordPrompt();
// Closes the prompt (its unload ends a waiting write) when it is loaded.
void UnloadWritePasswordPrompt();
