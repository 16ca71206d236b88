// The editor form's channel grid and floating editor: keys and mouse are dispatched by column,
// the frequency columns to the floating editor, the PL Option columns to the squelch-tone picker,
// the others to their option cell. Each handler skips a failing step and goes on with the next.
#include "mainwindow/frm_main.h"

#include "channels/channel_grid.h"
#include "channels/channel_record.h"
#include "channels/frequency_codec.h"
#include "channels/frequency_entry.h"
#include "channels/grid_editing.h"
#include "channels/grid_help.h"
#include "channels/option_cells.h"
#include "channels/tone_picker.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace {
bool IsFrequencyColumn(int col) { return col == ColRxFreq || col == ColTxFreq; }

// The operation an option cell runs on Enter or an armed double-click; nullptr for other columns.
using RowOperation = void (*)(int Row);
RowOperation OptionOperation(int col)
{
    switch (col) {
    case ColSquelch: return ToggleSquelch;
    case ColMute: return CycleMuteMode;
    case ColPower: return TogglePower;
    case ColTOC: return ToggleDplTurnOff;
    case ColRxOnly: return ToggleRxOnly;
    case ColRevBurst: return CycleReverseBurst;
    case ColBCLO: return ToggleBusyLockout;
    case ColBand: return ToggleBandwidth;
    case ColTA: return ToggleTalkaround;
    default: return nullptr;
    }
}

void RunOption(int col, int row)
{
    if (const RowOperation operation = OptionOperation(col))
        ResumeNext([&] { operation(row); });
}

void OpenCellEditor(frmMain& f, int KeyAscii)
{
    f.EditedRow = f.fgChannel.Row();
    f.EditedCol = f.fgChannel.Col();
    ResumeNext([&] { f.txtChannelInput.SetMaxLength(9); });
    ResumeNext([&] { ShowCellEditor(f.fgChannel, f.txtChannelInput, KeyAscii); });
}

// The Delete key types character 127 under this window system, a key that types nothing on the
// toolkit the grid follows: it is no character for the grid or the editor.
constexpr int DeleteCharacter = 127;
} // namespace

void frmMain::WireGridEvents()
{
    fgChannel.KeyPress = [this](int& KeyAscii) { fgChannel_KeyPress(KeyAscii); };
    fgChannel.KeyDown = [this](int& KeyCode, int Shift) { fgChannel_KeyDown(KeyCode, Shift); };
    fgChannel.DblClick = [this] { fgChannel_DblClick(); };
    fgChannel.MouseDown = [this](int Button, int Shift, double X, double Y) { fgChannel_MouseDown(Button, Shift, X, Y); };
    fgChannel.MouseMove = [this](int Button, int Shift, double X, double Y) { fgChannel_MouseMove(Button, Shift, X, Y); };
    fgChannel.LeaveCell = [this] { fgChannel_LeaveCell(); };
    fgChannel.GotFocus = [this] { fgChannel_GotFocus(); };
    txtChannelInput.KeyDown = [this](int& KeyCode, int Shift) { txtChannelInput_KeyDown(KeyCode, Shift); };
    txtChannelInput.KeyPress = [this](int& KeyAscii) { txtChannelInput_KeyPress(KeyAscii); };
    txtChannelInput.LostFocus = [this] { txtChannelInput_LostFocus(); };
    // The user-tone boxes belong to this folder too; they are wired with the grid.
    WireToneEvents();
}

void frmMain::fgChannel_KeyPress(int& KeyAscii)
{
    const int col = fgChannel.Col();
    const int row = fgChannel.Row();
    if (IsFrequencyColumn(col)) {
        if (KeyAscii != vbKeyEscape && KeyAscii != DeleteCharacter)
            OpenCellEditor(*this, KeyAscii);
    } else if (KeyAscii == vbKeyReturn) {
        if (col == ColRxPL) {
            gDataChanged = true;
            ResumeNext([&] { ShowRxToneOption(row); });
        } else if (col == ColTxPL) {
            gDataChanged = true;
            ResumeNext([&] { ShowTxToneOption(row); });
        } else {
            RunOption(col, row);
        }
    }
    gEditCommitted = 0;
}

void frmMain::fgChannel_KeyDown(int& KeyCode, int)
{
    const int col = fgChannel.Col();
    const int row = fgChannel.Row();
    if (KeyCode == vbKeyDelete) {
        if (chkPrioScanEnable.Value() == 1 && row == gCodeplug[PrioScanChannel]) {
            MsgBox(MsgPriorityFrequency, vbOKOnly, AppTitle);
        } else if (col == ColRxFreq) {
            ResumeNext([&] { fgChannel.SetText(QString()); });
            ResumeNext([&] { CommitRxFrequency(row, vbKeyReturn, 0); });
        } else if (col == ColTxFreq) {
            ResumeNext([&] { fgChannel.SetText(QString()); });
            ResumeNext([&] { CommitTxFrequency(row, vbKeyReturn, 0); });
        }
    }
    // A modifier key alone (Ctrl as the first half of Ctrl+S) opens no editor: the command it
    // starts would commit that editor at once.
    gEditCommitted = 0;
}

void frmMain::fgChannel_DblClick()
{
    if (PressOnFixedCell || !gGridDblClickArmed)
        return;
    const int col = fgChannel.Col();
    if (IsFrequencyColumn(col))
        OpenCellEditor(*this, 16);
    else
        RunOption(col, fgChannel.Row());
    gEditCommitted = 0;
}

void frmMain::fgChannel_MouseDown(int Button, int, double X, double Y)
{
    // The channel-number column is 580 twips wide and the header row 315 high.
    PressOnFixedCell = (X > 0 && X <= 580) || (Y > 0 && Y <= 315);
    if (PressOnFixedCell)
        return;
    if (Button != vbLeftButton) {
        gGridDblClickArmed = false;
        return;
    }
    // The grid has already made the pressed cell its current cell.
    gDataChanged = true;
    const int col = fgChannel.Col();
    const int row = fgChannel.Row();
    if (col == ColRxPL)
        ResumeNext([&] { ShowRxToneOption(row); });
    else if (col == ColTxPL)
        ResumeNext([&] { ShowTxToneOption(row); });
    else
        gGridDblClickArmed = true;
}

void frmMain::fgChannel_MouseMove(int, int, double, double)
{
    const auto help = ChannelGridHelp(fgChannel.MouseCol(), fgChannel.MouseRow(), gCodeplug[ModelCode],
                                      gCodeplug[RegionCode]);
    if (!help)
        return;
    ResumeNext([&] { sbStatusBar.SetPanelText(1, help->status); });
    ResumeNext([&] { fgChannel.SetToolTipText(help->toolTip); });
}

void frmMain::fgChannel_LeaveCell()
{
    // Row and Col still name the cell being left.
    if (gSkipLeaveCell == 0 && txtChannelInput.Visible()) {
        ResumeNext([&] { fgChannel.SetTextMatrix(EditedRow, EditedCol, txtChannelInput.Text()); });
        ResumeNext([&] { txtChannelInput.SetVisible(false); });
        if (IsFrequencyColumn(fgChannel.Col())) {
            ResumeNext([&] { CellEditorKeyDown(fgChannel, txtChannelInput, vbKeyReturn, 0); });
            ResumeNext([] { FillChannelGrid(); });
        }
        gEditCommitted = 1;
    }
    gSkipLeaveCell = 0;
}

void frmMain::fgChannel_GotFocus()
{
    // The editor's text stays in the cell; the commit itself is the editor's business.
    if (Unloaded() || !txtChannelInput.Visible())
        return;
    ResumeNext([&] { fgChannel.SetTextMatrix(EditedRow, EditedCol, txtChannelInput.Text()); });
    ResumeNext([&] { txtChannelInput.SetVisible(false); });
}

void frmMain::txtChannelInput_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == vbKeyReturn || KeyCode == vbKeyUp || KeyCode == vbKeyDown)
        gEditCommitted = 1;
    CellEditorKeyDown(fgChannel, txtChannelInput, KeyCode, Shift);
}

void frmMain::txtChannelInput_KeyPress(int& KeyAscii)
{
    switch (KeyAscii) {
    case vbKeyReturn: KeyAscii = 0; return;
    case 3:  // Ctrl+C
    case 8:  // Backspace
    case 9:  // Tab
    case 22: // Ctrl+V
    case 24: // Ctrl+X
    case vbKeyEscape:
    case '.':
    case DeleteCharacter: // the Delete key: the editor deletes as usual
        return;
    default:
        if (KeyAscii >= '0' && KeyAscii <= '9')
            return;
        MsgBox(QStringLiteral("Invalid number"), vbOKOnly, AppTitle);
        KeyAscii = 0;
    }
}

void frmMain::txtChannelInput_LostFocus()
{
    // An edit left open when the editor unloads is dropped: its controls are going away.
    if (gEditCommitted == 0 && !Unloaded())
        CellEditorKeyDown(fgChannel, txtChannelInput, -1, 1);
}
