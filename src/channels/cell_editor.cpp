// The floating cell editor: a text box laid over a frequency cell of the grid while a frequency
// is typed, and the commit that hands its text to the frequency entry.
#include "channels/channel_record.h"
#include "channels/frequency_entry.h"
#include "channels/grid_editing.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/flex_grid.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

short gEditCommitted = 1;
short gSkipLeaveCell = 0;
short gFreqDeleted = 0;
bool gGridDblClickArmed = false;

namespace {
bool IsFrequencyColumn(int col) { return col == ColRxFreq || col == ColTxFreq; }

// Moves the current cell after a commit; returns whether it moved.
bool MoveAfterCommit(FlexGrid& grid, int KeyCode)
{
    switch (KeyCode) {
    case vbKeyReturn:
        if (!IsFrequencyColumn(grid.Col()))
            return false;
        grid.SetCol(grid.Col() + 1);
        return true;
    case vbKeyUp:
        if (grid.Row() == 1)
            return false;
        grid.SetRow(grid.Row() - 1);
        return true;
    case vbKeyDown:
        if (grid.Row() >= grid.Rows() - 1)
            return false;
        grid.SetRow(grid.Row() + 1);
        return true;
    default: // the editor lost the focus
        if (grid.Col() >= grid.Cols() - 1)
            return false;
        grid.SetCol(grid.Col() + 1);
        return true;
    }
}
} // namespace

void FocusGridAfterCommit(FlexGrid& grid, const TextBox& editBox)
{
    const QWidget* keys = QApplication::focusWidget();
    const QWidget* g = grid.Widget();
    const bool chosenElsewhere = keys && keys != g && !g->isAncestorOf(keys) && keys != editBox.Widget() &&
                                 keys->window() == g->window();
    if (!chosenElsewhere)
        grid.SetFocus();
}

void ShowCellEditor(FlexGrid& grid, TextBox& editBox, int KeyAscii)
{
    if ((KeyAscii >= 0 && KeyAscii <= 16) || KeyAscii == vbKeyEscape) {
        editBox.SetText(grid.Text());
        editBox.SetSelStart(1000);
    } else if (KeyAscii >= '0' && KeyAscii <= '9') {
        editBox.SetText(QString(QChar(KeyAscii)));
        editBox.SetSelStart(1);
        editBox.Edit()->setModified(true); // the typed digit is the user's entry
    } else {
        const int row = grid.Row(), col = grid.Col();
        editBox.SetText(QString());
        // The empty editor now stands in the cell's place: leaving it commits that empty entry,
        // as the cell shows it, rather than leaving a cell blank over a stored frequency.
        editBox.Edit()->setModified(true);
        MsgBox(QStringLiteral("Invalid number"), vbOKOnly, AppTitle);
        // A press that reached the grid as the box was answered (the second click of a
        // double-click on its OK) has moved the cursor: the editor, meant for the cell the key
        // was typed on, would stand over another and its commit would empty that one.
        if (grid.Row() != row || grid.Col() != col)
            return;
    }
    // Grid and editor share a container, so the grid's offsets add up.
    editBox.Move(grid.Left() + grid.CellLeft(), grid.Top() + grid.CellTop(), grid.CellWidth(), grid.CellHeight());
    editBox.SetVisible(true);
    editBox.SetFocus();
}

void CellEditorKeyDown(FlexGrid& grid, TextBox& editBox, int KeyCode, int)
{
    if (KeyCode == vbKeyEscape) {
        ResumeNext([&] { editBox.SetVisible(false); });
        ResumeNext([&] { grid.SetFocus(); });
        gEditCommitted = 1;
    } else if (KeyCode == vbKeyReturn || KeyCode == vbKeyUp || KeyCode == vbKeyDown || KeyCode == -1) {
        // An edit that still holds the cell's own text, untouched, is no entry: judging it again
        // could only re-encode the stored frequency (another raster, a step flag) or refuse a
        // text the user never typed.
        const bool entered = editBox.Edit()->isModified();
        // The editor's lost-focus and the grid's got-focus run here, before the commit.
        ResumeNext([&] { FocusGridAfterCommit(grid, editBox); });
        ResumeNext([] { DoEvents(); });
        // With the keys on another control (or a grid that cannot take them) the grid's got-focus
        // does not close the editor: it closes here, or a later cell-leave would commit again.
        if (editBox.Visible() && !grid.HasFocus()) {
            ResumeNext([&] { grid.SetText(editBox.Text()); });
            ResumeNext([&] { editBox.SetVisible(false); });
        }
        // Whatever key ended the edit, the commit sees Enter. The column is read afresh at every
        // step: a commit run by the events above may already have moved the cursor.
        if (!entered) {
            // nothing to commit
        } else if (grid.Col() == ColRxFreq) {
            ResumeNext([&] { grid.SetText(editBox.Text()); });
            ResumeNext([&] { CommitRxFrequency(grid.Row(), vbKeyReturn, 0); });
        } else if (grid.Col() == ColTxFreq) {
            ResumeNext([&] { grid.SetText(editBox.Text()); });
            ResumeNext([&] { CommitTxFrequency(grid.Row(), vbKeyReturn, 0); });
        }
        if (entered && IsFrequencyColumn(grid.Col()) && gFreqDeleted == 1)
            gSkipLeaveCell = 1;
        bool moved = false;
        ResumeNext([&] { moved = MoveAfterCommit(grid, KeyCode); });
        // The skip is meant for this move's cell-leave only; left set without a move it would
        // swallow a later commit (and that text would land in another cell).
        if (!moved)
            gSkipLeaveCell = 0;
        gEditCommitted = 1;
    }
    ResumeNext([&] { grid.SetRedraw(true); });
}
