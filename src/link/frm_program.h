#pragma once
// The programming dialog: the instructions, the Read or Write button that starts the transfer,
// the progress bar, the transfer lamp, and Cancel, which closes it and so ends a running transfer
// at its next wait. The transfers themselves live in read_transfer and write_transfer; the dialog
// only shows what they report.
#include "link/transfer_view.h"
#include "platform/controls.h"
#include "platform/form.h"

// A label used as a lamp: its colour is its background. It paints that colour itself, so a
// blink is one small repaint, not a palette change that every child and style hears of.
class LampLabel : public Label {
public:
    LampLabel(QWidget* parent, const QString& name);
    OleColor BackColor() const { return backColor_; }
    void SetBackColor(OleColor color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OleColor backColor_ = 0;
};

class frmProgram : public SingleForm<frmProgram>, public TransferView {
    friend class SingleForm<frmProgram>;

public:
    Label lblProgram;
    Label lblProgramHelp;
    CommandButton cmdRead;
    CommandButton cmdWrite;
    CommandButton cmdClose;
    ProgressBar pgrProgram;
    LampLabel lblGreenLED;
    LampLabel lblRedLED;

    void cmdRead_Click();
    void cmdWrite_Click();
    void cmdClose_Click();
    void cmdRead_KeyDown(int& KeyCode, int Shift);
    void cmdWrite_KeyDown(int& KeyCode, int Shift);
    void cmdRead_MouseMove(int Button, int Shift, double X, double Y);
    void cmdWrite_MouseMove(int Button, int Shift, double X, double Y);
    void cmdClose_MouseMove(int Button, int Shift, double X, double Y);
    void Form_Unload(int& Cancel) override;
    // The frame's close was asked during the running transfer: it is closed once the transfer's
    // handler returns.
    void CloseFrameAfterTransfer();

    // TransferView
    void SetCaption(const QString& text) override;
    void SetCaptionColour(unsigned colour) override;
    void SetProgress(int bytesDone) override;
    void SetLamp(unsigned colour) override;
    void FocusClose() override;
    bool ShowWritePasswordPrompt(const QString& radioPassword) override;
    void StorePassword() override;
    void SaveUserTones() override;

private:
    frmProgram();
    // The port is open for a transfer: one the program closed (its line hung up, the cable was
    // pulled) is opened again, as Device > Read and Write do. False when it cannot be: its message
    // has been shown, nothing starts and the button stays as it was.
    bool PortReady();
    // Esc on the transfer button: ends the transfer and closes the dialog with the lamp pale.
    void AbortByEscape(LampLabel& lamp, OleColor pale);
    // Esc anywhere in the dialog while a read or write runs (the transfer button is disabled
    // then): aborts it as the button's Esc does. Before and after a transfer it does nothing.
    void EscapeDuringTransfer(int KeyCode);
    // What is left to do when a transfer's handler returns: close the frame, show the OK-only
    // message boxes the write's user-tone step held back. It lives on the handler's stack, so it
    // outlives the dialog, which a complete transfer unloads before its handler has returned.
    class TransferEnd;
    TransferEnd* transferEnd_ = nullptr;
    // A write the link ended after its first frame: the dialog's close tells that the radio may
    // hold an incomplete codeplug.
    bool writeCutShortUntold_ = false;
};

// The six numbered instructions for a read (true) or a write (false).
QString ProgramHelpText(bool read);
