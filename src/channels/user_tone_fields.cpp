// The six user-tone boxes of the editor form: what may be typed, what is refused, and when a
// value is formatted and encoded into the image. The handlers of the receive and transmit boxes
// are the same but for their own boxes and encoder.
#include "mainwindow/frm_main.h"

#include "channels/user_tone_codec.h"
#include "channels/user_tone_focus.h"
#include "channels/user_tones.h"
#include "codeplug/codeplug_state.h"
#include "link/frm_program.h"
#include "link/link_state.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text_rules.h"

#include <QWidget>

namespace {
const QString InvalidFrequency = QStringLiteral("Invalid Frequency");
const OleColor ToneBoxFocusBack = RGB(255, 255, 192);

void Encode(bool tx, int Index)
{
    if (tx)
        SaveTplTxFrequency(Index);
    else
        SaveTplRxFrequency(Index);
}

void ToneKeyPress(int& KeyAscii)
{
    // Digits, the point, and the control keys and the space (1 to 32).
    if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.' || (KeyAscii >= 1 && KeyAscii <= 32))
        return;
    MsgBox(InvalidFrequency, vbOKOnly, AppTitle);
    KeyAscii = 0;
}

// Values below 67 are let through while typing; the encoder judges them on Enter or on leaving.
void ToneChange(TextBox& box)
{
    const QString text = box.Text();
    if (text.isEmpty())
        return;
    if (!IsNumeric(text) || Val(text) > MaxUserToneHz || text == QLatin1String("0000")) {
        MsgBox(InvalidFrequency, vbOKOnly, AppTitle);
        box.SetText(QString());
    }
}

void ToneKeyDown(TextBox& box, bool tx, int Index, int KeyCode)
{
    gDataChanged = true;
    TakeToneRefusalTold(box); // typed into since: leaving it is judged afresh
    ResumeNext([&] { box.SetMaxLength(5); });
    if (KeyCode != vbKeyReturn)
        return;
    ResumeNext([&] {
        const QString text = box.Text();
        if (text != QLatin1String("0") && text != QLatin1String("00") && text != QLatin1String("000"))
            box.SetText(FormatText(text, QStringLiteral("#.0")));
    });
    ResumeNext([&] { Encode(tx, Index); });
}

void ToneLostFocus(frmMain& editor, TextBox& box, bool tx, int Index)
{
    if (editor.Unloaded())
        return;
    // The focus was taken from this box to give it back to a refused one: nothing to judge here.
    if (ToneFocusHeldElsewhere(box)) {
        box.SetBackColor(vbWindowBackground);
        return;
    }
    bool keepFocus = false;
    if (IsNumeric(box.Text())) {
        ResumeNext([&] { box.SetText(FormatText(box.Text(), QStringLiteral("#.0"))); });
        ResumeNext([&] { Encode(tx, Index); });
        keepFocus = !UserToneInRange(Val(box.Text()));
    } else if (box.Text().isEmpty()) {
        if (ToneMessagesShown()) {
            HoldToneFocus(box);
            if (!gReadSession && !TakeToneRefusalTold(box)) {
                if (frmProgram::IsVisible())
                    ResumeNext([] { frmProgram::Get().Unload(); });
                MsgBox(InvalidFrequency, vbOKOnly, AppTitle);
                if (editor.sstMain.Tab() == 1)
                    ResumeNext([&] { editor.sstMain.SetTab(0); });
            }
            ResumeNext([&] { box.SetFocus(); });
        }
    }
    if (keepFocus) {
        HoldToneFocus(box);
        // The box takes the focus only on its own page: a click on the grid's tab header left it.
        if (editor.sstMain.Tab() == 1)
            ResumeNext([&] { editor.sstMain.SetTab(0); });
        ResumeNext([&] { box.SetFocus(); });
        return;
    }
    if (!box.Text().isEmpty())
        ReleaseToneFocus(box);
    box.SetBackColor(vbWindowBackground);
}
} // namespace

void frmMain::txtTPL_RxFrequency_KeyPress(int, int& KeyAscii) { ToneKeyPress(KeyAscii); }
void frmMain::txtTPL_TxFrequency_KeyPress(int, int& KeyAscii) { ToneKeyPress(KeyAscii); }
void frmMain::txtTPL_RxFrequency_Change(int Index) { ToneChange(txtTPL_RxFrequency(Index)); }
void frmMain::txtTPL_TxFrequency_Change(int Index) { ToneChange(txtTPL_TxFrequency(Index)); }

void frmMain::txtTPL_RxFrequency_KeyDown(int Index, int& KeyCode, int)
{
    ToneKeyDown(txtTPL_RxFrequency(Index), false, Index, KeyCode);
}
void frmMain::txtTPL_TxFrequency_KeyDown(int Index, int& KeyCode, int)
{
    ToneKeyDown(txtTPL_TxFrequency(Index), true, Index, KeyCode);
}

void frmMain::txtTPL_RxFrequency_LostFocus(int Index) { ToneLostFocus(*this, txtTPL_RxFrequency(Index), false, Index); }
void frmMain::txtTPL_TxFrequency_LostFocus(int Index) { ToneLostFocus(*this, txtTPL_TxFrequency(Index), true, Index); }
void frmMain::txtTPL_RxFrequency_GotFocus(int Index) { txtTPL_RxFrequency(Index).SetBackColor(ToneBoxFocusBack); }
void frmMain::txtTPL_TxFrequency_GotFocus(int Index) { txtTPL_TxFrequency(Index).SetBackColor(ToneBoxFocusBack); }

void frmMain::txtTPL_RxFrequency_MouseMove(int, int, int, double, double)
{
    sbStatusBar.SetPanelText(1, QStringLiteral("TPL Frequency : 67 to 255Hz"));
}
void frmMain::txtTPL_TxFrequency_MouseMove(int, int, int, double, double)
{
    sbStatusBar.SetPanelText(1, QStringLiteral("TPL Frequency : 67 to 255Hz"));
}

void frmMain::WireToneEvents()
{
    for (int i = 0; i < 3; ++i) {
        TextBox& rx = txtTPL_RxFrequency(i);
        rx.KeyPress = [this, i](int& KeyAscii) { txtTPL_RxFrequency_KeyPress(i, KeyAscii); };
        rx.Change = [this, i] { txtTPL_RxFrequency_Change(i); };
        rx.KeyDown = [this, i](int& KeyCode, int Shift) { txtTPL_RxFrequency_KeyDown(i, KeyCode, Shift); };
        rx.LostFocus = [this, i] { txtTPL_RxFrequency_LostFocus(i); };
        rx.GotFocus = [this, i] { txtTPL_RxFrequency_GotFocus(i); };
        rx.MouseMove = [this, i](int Button, int Shift, double X, double Y) {
            txtTPL_RxFrequency_MouseMove(i, Button, Shift, X, Y);
        };
        TextBox& tx = txtTPL_TxFrequency(i);
        tx.KeyPress = [this, i](int& KeyAscii) { txtTPL_TxFrequency_KeyPress(i, KeyAscii); };
        tx.Change = [this, i] { txtTPL_TxFrequency_Change(i); };
        tx.KeyDown = [this, i](int& KeyCode, int Shift) { txtTPL_TxFrequency_KeyDown(i, KeyCode, Shift); };
        tx.LostFocus = [this, i] { txtTPL_TxFrequency_LostFocus(i); };
        tx.GotFocus = [this, i] { txtTPL_TxFrequency_GotFocus(i); };
        tx.MouseMove = [this, i](int Button, int Shift, double X, double Y) {
            txtTPL_TxFrequency_MouseMove(i, Button, Shift, X, Y);
        };
    }
}
