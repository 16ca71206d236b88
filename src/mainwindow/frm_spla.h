#pragma once
// The splash form: the start-up object. Nothing happens until its OK button is pressed.
#include "platform/controls.h"
#include "platform/form.h"

class frmSpla : public SingleForm<frmSpla> {
    Q_OBJECT
    friend class SingleForm<frmSpla>;

public:
    Frame Frame1;
    PictureBox imgLogo;
    Label lblProductName;
    Label lblCompanyProduct;
    Label lblVersion;
    Label Label1;
    CommandButton cmdPassOk;

    // The whole start-up of the program.
    void cmdPassOk_Click();

private:
    frmSpla();
};
