#pragma once
// The password prompt of a protected codeplug: a load that brings a codeplug with a password
// keeps the editor locked and shows this prompt over the disabled frame. The answer is compared
// with the password held in the image; three wrong answers close it with a message, and the
// codeplug then stays locked (it can still be saved, with its password kept).
#include "codeplug/password_prompt.h"
#include "platform/form.h"

class frmProtection : public SingleForm<frmProtection>, public PasswordPromptDesign {
    friend class SingleForm<frmProtection>;

public:
    void cmdPassOk_Click();
    void cmdPassCancel_Click();
    void Form_Unload(int& Cancel) override;

private:
    frmProtection();
    void Success(const QString& stored);
    void FinalFailure();
};
