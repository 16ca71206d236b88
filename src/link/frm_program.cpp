#include "link/frm_program.h"

#include "channels/user_tone_focus.h"
#include "channels/user_tones.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/frm_password_w.h"
#include "codeplug/identity.h"
#include "link/link_captions.h"
#include "link/link_commands.h"
#include "link/link_state.h"
#include "link/read_decode.h"
#include "link/read_transfer.h"
#include "link/serial_port_instance.h"
#include "link/write_transfer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
constexpr int SaveButton = 2;
constexpr int ProgressMax = 310; // the bar is full from byte 310 on
const QString StatusRead = QStringLiteral("Read Codeplug Data From Radio To PC");
const QString StatusWrite = QStringLiteral("Write Radio Codeplug Data PC To Radio");
const QString StatusClose = QStringLiteral("Close Program");

void ShowStatus(const QString& text)
{
    frmMain::Get().sbStatusBar.SetPanelText(1, text);
}

void TellWriteCutShort() { MsgBox(WriteCutShortMessage, vbExclamation, AppTitle); }

// A focused button takes Enter as a click, as the desktop's buttons do.
void PressOnEnter(CommandButton& button, int& KeyCode)
{
    if (KeyCode != vbKeyReturn)
        return;
    KeyCode = 0;
    button.Press();
}

} // namespace

class frmProgram::TransferEnd {
public:
    explicit TransferEnd(frmProgram& dialog) : dialog_(&dialog) { dialog.transferEnd_ = this; }
    ~TransferEnd()
    {
        if (dialog_)
            dialog_->transferEnd_ = nullptr;
        if (holdingMessages) {
            MsgBoxHold::End();
            // A tone box refused meanwhile takes the keys once its message is answered.
            FocusHeldToneBox();
        }
        if (closeFrame)
            if (MDIFormMain* frame = MDIFormMain::Loaded()) {
                QWidget* window = frame->Widget();
                QTimer::singleShot(0, window, [window] { window->close(); });
            }
    }
    TransferEnd(const TransferEnd&) = delete;
    TransferEnd& operator=(const TransferEnd&) = delete;

    bool closeFrame = false;
    bool holdingMessages = false;

private:
    QPointer<frmProgram> dialog_;
};

void frmProgram::CloseFrameAfterTransfer()
{
    if (transferEnd_)
        transferEnd_->closeFrame = true;
}

LampLabel::LampLabel(QWidget* parent, const QString& name) : Label(parent, name)
{
    Inner()->setAttribute(Qt::WA_OpaquePaintEvent); // the fill covers it: nothing beneath is redrawn
}

void LampLabel::SetBackColor(OleColor color)
{
    if (color == backColor_)
        return;
    backColor_ = color;
    Inner()->update();
}

bool LampLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Inner() && event->type() == QEvent::Paint) {
        QPainter(Inner()).fillRect(Inner()->rect(), ToQColor(backColor_));
        return true;
    }
    return Label::eventFilter(watched, event);
}

QString ProgramHelpText(bool read)
{
    const QStringList lines{
        read ? QStringLiteral("  To read codeplug data from radio:") : QStringLiteral("  To write codeplug data to radio:"),
        QString(),
        QStringLiteral("  1. Turn off radio."),
        QStringLiteral("  2. Connect programming cable to radio."),
        QStringLiteral("  3. Press and hold Programmable Button 1 while turning on radio."),
        QStringLiteral("  4. Radio will beep once. Release Programmable Button 1."),
        QStringLiteral("      ORANGE LED will be shown on radio."),
        read ? QStringLiteral("  5. Click Read button on CPS.") : QStringLiteral("  5. Click Write button on CPS."),
        QStringLiteral("  6. CPS will show reading progress bar. Once completed, it will close by itself."),
    };
    return lines.join(QStringLiteral("\r\n"));
}

frmProgram::frmProgram()
    : SingleForm(NewDialogWindow()),
      lblProgram(Body(), QStringLiteral("lblProgram")),
      lblProgramHelp(Body(), QStringLiteral("lblProgramHelp")),
      cmdRead(Body(), QStringLiteral("cmdRead"), QStringLiteral("Read")),
      cmdWrite(Body(), QStringLiteral("cmdWrite"), QStringLiteral("Write")),
      cmdClose(Body(), QStringLiteral("cmdClose"), QStringLiteral("&Cancel")),
      pgrProgram(Body(), QStringLiteral("pgrProgram")),
      lblGreenLED(Body(), QStringLiteral("lblGreenLED")),
      lblRedLED(Body(), QStringLiteral("lblRedLED"))
{
    Widget()->setObjectName(QStringLiteral("frmProgram"));
    Form::SetCaption(QStringLiteral("Program")); // SetCaption alone is the status line (TransferView)
    // Wide enough for the longest instruction on one line, with room for a wider desktop font.
    SetWidth(8040);
    SetHeight(4500);
    SetBorderStyle(vbFixedDialog);
    SetStartUpPosition(vbStartUpOwner);
    lblProgramHelp.Move(120, 120, 7800, 2400);
    lblProgramHelp.SetWordWrap(true);
    lblProgram.Move(120, 2640, 6240, 300);
    lblGreenLED.Move(6600, 2640, 300, 300);
    lblRedLED.Move(6600, 2640, 300, 300);
    pgrProgram.Move(120, 3060, 7800, 300);
    pgrProgram.SetMin(0);
    pgrProgram.SetMax(ProgressMax);
    cmdRead.Move(4800, 3540, 1455, 420);
    cmdWrite.Move(4800, 3540, 1455, 420);
    cmdClose.Move(6465, 3540, 1455, 420);
    // Both transfer buttons and both lamps share their places; the start shows the one it needs.
    cmdRead.SetVisible(false);
    cmdWrite.SetVisible(false);
    lblGreenLED.SetBackColor(LampGreenPale);
    lblRedLED.SetBackColor(LampRedPale);

    cmdRead.Click = [this] { cmdRead_Click(); };
    cmdWrite.Click = [this] { cmdWrite_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdRead.KeyDown = [this](int& KeyCode, int Shift) {
        cmdRead_KeyDown(KeyCode, Shift);
        PressOnEnter(cmdRead, KeyCode);
    };
    cmdWrite.KeyDown = [this](int& KeyCode, int Shift) {
        cmdWrite_KeyDown(KeyCode, Shift);
        PressOnEnter(cmdWrite, KeyCode);
    };
    cmdClose.KeyDown = [this](int& KeyCode, int) { PressOnEnter(cmdClose, KeyCode); };
    // Keys on the dialog's own surface (the transfer button, disabled while it runs, left them
    // there) or passed on to it by Cancel.
    KeyDown = [this](int& KeyCode, int) { EscapeDuringTransfer(KeyCode); };
    cmdRead.MouseMove = [this](int Button, int Shift, double X, double Y) { cmdRead_MouseMove(Button, Shift, X, Y); };
    cmdWrite.MouseMove = [this](int Button, int Shift, double X, double Y) { cmdWrite_MouseMove(Button, Shift, X, Y); };
    cmdClose.MouseMove = [this](int Button, int Shift, double X, double Y) { cmdClose_MouseMove(Button, Shift, X, Y); };
}

// The read. Only a complete read touches the image: it is copied in, the dialog closes and the
// editor is refilled. A failed or cancelled read leaves the image and its flags as they were.
bool frmProgram::PortReady()
{
    return MSComm1().PortOpen() || OpenComPort();
}

void frmProgram::cmdRead_Click()
{
    if (!PortReady())
        return;
    const TransferEnd end(*this);
    ResumeNext([&] { cmdClose.SetTabStop(false); });
    ResumeNext([&] { cmdRead.SetEnabled(false); });
    const ReadResult result = ReadTransfer(MSComm1(), *this);
    if (result.outcome != TransferOutcome::Succeeded)
        return; // the caption says why; after an abort the dialog is already gone
    // From here on the dialog is unloaded: nothing below touches its members.
    gCodeplug.Assign(result.image);
    Unload();
    MDIFormMain& frame = MDIFormMain::Get();
    ResumeNext([] { frmMain::Get().Show(); });
    ResumeNext([&] { frame.mnuFileSave->SetEnabled(true); });
    ResumeNext([&] { frame.tbToolBar->SetButtonEnabled(SaveButton, true); });
    ShowReadImageInEditor();
}

// The write. It works on the image itself (the password, user tones and serial-number rule
// change it); success closes the dialog, a failure leaves its caption up.
void frmProgram::cmdWrite_Click()
{
    if (!PortReady())
        return;
    const TransferEnd end(*this);
    ResumeNext([&] { cmdClose.SetTabStop(false); });
    gRadioPassword.clear();
    // Only this write's own prompt can release it.
    gPasswordAccepted = false;
    ResumeNext([&] { cmdWrite.SetEnabled(false); });
    // Closing the dialog during the transfer deletes it before the transfer returns.
    const QPointer<frmProgram> dialog(this);
    const WriteResult result = WriteTransfer(MSComm1(), gCodeplug, *this);
    if (result.outcome != TransferOutcome::Succeeded) {
        // Once frames went out, the radio may hold part of the image, whatever ended the write.
        // Closed mid-write, the dialog is gone and says nothing more: that is told here. A write
        // the link ended leaves its caption up: that is told once the user closes the dialog.
        if (result.framesSent) {
            if (result.aborted)
                ResumeNext(TellWriteCutShort);
            else
                writeCutShortUntold_ = true;
        }
        return;
    }
    // Closed in the pause that ends the write: the radio holds the whole image and the close has
    // already given the keys back.
    if (!dialog)
        return;
    writeCutShortUntold_ = false;
    Unload();
    ResumeNext([] { frmMain::Get().txtPassword.SetFocus(); });
}

void frmProgram::cmdClose_Click()
{
    gPasswordTries = 0;
    MDIFormMain::Get().SetEnabled(true);
    cmdClose.SetTabStop(true);
    frmMain::Get().SetFocus();
    Unload();
}

void frmProgram::AbortByEscape(LampLabel& lamp, OleColor pale)
{
    MSComm1().Abort();
    ResumeNext([&] { pgrProgram.SetValue(0); });
    frmMain::Get().SetEnabled(true);
    lamp.SetBackColor(pale);
    Unload();
}

void frmProgram::EscapeDuringTransfer(int KeyCode)
{
    if (KeyCode != vbKeyEscape || !MSComm1().TransferRunning())
        return;
    if (cmdRead.Visible())
        AbortByEscape(lblGreenLED, LampGreenPale);
    else
        AbortByEscape(lblRedLED, LampRedPale);
}

void frmProgram::cmdRead_KeyDown(int& KeyCode, int)
{
    if (KeyCode == vbKeyEscape)
        AbortByEscape(lblGreenLED, LampGreenPale);
}

void frmProgram::cmdWrite_KeyDown(int& KeyCode, int)
{
    if (KeyCode == vbKeyEscape)
        AbortByEscape(lblRedLED, LampRedPale);
}

// Pointing at a button says what it does in the editor's status bar.
void frmProgram::cmdRead_MouseMove(int, int, double, double) { ShowStatus(StatusRead); }
void frmProgram::cmdWrite_MouseMove(int, int, double, double) { ShowStatus(StatusWrite); }
void frmProgram::cmdClose_MouseMove(int, int, double, double) { ShowStatus(StatusClose); }

// However the dialog closes, a transfer still running stops at its next wait and sends nothing
// more, and the frame is usable again.
void frmProgram::Form_Unload(int&)
{
    if (MSComm1().TransferRunning())
        MSComm1().Abort();
    // Told after the dialog has gone, over the editor it leaves; when the program is closing
    // there is no later moment (its end would take the box down with it).
    if (writeCutShortUntold_) {
        writeCutShortUntold_ = false;
        if (gAppClosing)
            ResumeNext(TellWriteCutShort);
        else
            PostNotification([] { ResumeNext(TellWriteCutShort); });
    }
    ResumeNext(UnloadWritePasswordPrompt);
    gLoadingCodeplug = false;
    ResumeNext([&] { pgrProgram.SetValue(0); });
    lblGreenLED.SetBackColor(LampGreenPale);
    lblRedLED.SetBackColor(LampRedPale);
    MDIFormMain::Get().SetEnabled(true);
    gReadSession = false;
    ResumeNext(UnloadToneOptionForm);
}

void frmProgram::SetCaption(const QString& text)
{
    lblProgram.SetCaption(text);
    lblProgram.Widget()->repaint();
}

void frmProgram::SetCaptionColour(unsigned colour) { lblProgram.SetForeColor(colour); }

void frmProgram::SetProgress(int bytesDone)
{
    if (bytesDone <= pgrProgram.Max())
        pgrProgram.SetValue(bytesDone);
}

void frmProgram::SetLamp(unsigned colour)
{
    if (colour == LampGreenLit || colour == LampGreenPale)
        lblGreenLED.SetBackColor(colour);
    else
        lblRedLED.SetBackColor(colour);
}

void frmProgram::FocusClose() { cmdClose.SetFocus(); }

// The radio asks for its password: the prompt opens over this dialog, which stays disabled while
// the write waits on the answer.
bool frmProgram::ShowWritePasswordPrompt(const QString& radioPassword)
{
    gRadioPassword = radioPassword;
    ::ShowWritePasswordPrompt();
    return true;
}

void frmProgram::StorePassword()
{
    // The image goes out from here on. A prompt answered just before left the keys on a button
    // (Write, then Cancel once Write was disabled): one more Enter or Space would end the write
    // half done. The dialog itself holds them, as in a write the radio asked no password for.
    if (QWidget* keys = QApplication::focusWidget(); keys && keys->window() == Widget() && keys != Widget())
        Widget()->setFocus(Qt::OtherFocusReason);
    gKeepPassword = false;
    ::StorePassword();
}

// The radio waits for the first frame meanwhile: a refused box's message is kept and shown once
// the write has ended, so the link keeps its pace.
void frmProgram::SaveUserTones()
{
    if (MSComm1().TransferRunning() && transferEnd_ && !transferEnd_->holdingMessages) {
        transferEnd_->holdingMessages = true;
        MsgBoxHold::Begin();
    }
    for (int k = 0; k <= 2; ++k) {
        ResumeNext([k] { SaveTplTxFrequency(k); });
        ResumeNext([k] { SaveTplRxFrequency(k); });
    }
}
