#pragma once
// The About box: the program's name, version, date and supported region over the disabled frame,
// which it enables again when it closes.
#include "platform/controls.h"
#include "platform/form.h"

class frmAbout : public SingleForm<frmAbout> {
    Q_OBJECT
    friend class SingleForm<frmAbout>;

public:
    Label Label4;
    Label Label3;
    Label Label2;
    Label Label6;
    Label Label1;
    PictureBox Shape1; // the decoration: the program's logo
    CommandButton Command1;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Command1_Click();

private:
    frmAbout();
};
