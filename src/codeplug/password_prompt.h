#pragma once
// What the two password prompts share: the same design (caption "Password", two message lines, a
// masked answer box of eight characters, OK as the default button and Cancel), the four-line
// message of a third wrong answer, and the frame's command groups they switch.
#include "platform/controls.h"

class Form;

class PasswordPromptDesign {
public:
    Label Label1;
    Label lblPassWord;
    TextBox txtPassword;
    CommandButton cmdPassOk;
    CommandButton cmdPassCancel;

protected:
    // Lays the controls out on the form's body and gives the window its caption, name and border;
    // the prompt comes up centred on its owner.
    PasswordPromptDesign(Form& form, const QString& formName);
    // The captions a wrong answer shows; the answer box is emptied.
    void ShowWrongAnswer();
};

extern const QString EntryCaption;       // "Codeplug is protected."
extern const QString EntryPromptCaption; // "Please enter password."
// "                Error!", an empty line, "Invalid password.", "Codeplug is password protected.".
extern const QString PasswordErrorMessage;
extern const QString PasswordTitle; // "Password"

// The frame's command groups: Save (mnuFileSave, button 2), Write (mnuWrite, button 4), and Print
// and Default (mnuFilePrintPreview, mnuFilePrint, mnuDefault, buttons 6 and 7).
void EnableSaveGroup(bool enabled);
void EnableWriteGroup(bool enabled);
void EnablePrintAndDefaultGroup(bool enabled);
