// Frequency entry on the channel grid: the codec judges the typed text and computes the image
// writes; this file shows its messages, applies the writes and keeps the grid, the scan list and
// the talkaround cell in step with the image.
#include "channels/frequency_entry.h"

#include "channels/channel_record.h"
#include "channels/frequency_codec.h"
#include "channels/grid_editing.h"
#include "channels/talkaround.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/frm_main.h"
#include "platform/msgbox.h"

short gScanMaskLow = 0;
short gScanMaskHigh = 0;

namespace {
// Takes channel n out of the scan list when LstScan lists it: its entry moves to LstChannel,
// and its member byte and mask bit are cleared.
void RemoveFromScanList(frmMain& f, int channel)
{
    for (int i = 0; i < f.LstScan.ListCount(); ++i) {
        const QString entry = f.LstScan.List(i);
        bool ok = false;
        if (entry.trimmed().toInt(&ok) != channel || !ok)
            continue;
        f.LstChannel.AddItem(entry);
        f.LstScan.RemoveItem(i);
        const ScanMaskCopies copies = TakeOutOfScanList(gCodeplug, channel);
        gScanMaskLow = short(copies.low);
        gScanMaskHigh = short(copies.high);
        return;
    }
}

// After a stored frequency: equal frequencies with equal squelch need no talkaround, equal
// frequencies with different squelch must have it.
void ApplyTalkaroundRule(FlexGrid& grid, int row)
{
    const TalkaroundDecision decision = DecideTalkaround({grid.TextMatrix(row, ColRxFreq), grid.TextMatrix(row, ColRxPL),
                                                          grid.TextMatrix(row, ColTxFreq), grid.TextMatrix(row, ColTxPL)});
    grid.SetCol(ColTA);
    if (decision.talkaround) {
        const int flagsB = ChannelRecordOffset(row) + RecFlagsB;
        gCodeplug[flagsB] = WithTalkaround(gCodeplug[flagsB], *decision.talkaround);
    }
    if (decision.text)
        grid.SetTextMatrix(row, ColTA, *decision.text);
    grid.SetCellForeColor(decision.color);
}

void CommitFrequencyCell(int row, FrequencySide side)
{
    frmMain& f = frmMain::Get();
    FlexGrid& grid = f.fgChannel;
    const int column = side == FrequencySide::Rx ? ColRxFreq : ColTxFreq;
    const bool priorityLocked = row == gCodeplug[PrioScanChannel] && f.chkPrioScanEnable.Value() == 1;
    const FrequencyCommit commit =
        CommitFrequency(gCodeplug, row, side, grid.TextMatrix(row, column), CurrentBandContext(), priorityLocked);

    for (const QString& message : commit.messages)
        MsgBox(message, vbOKOnly, AppTitle);
    switch (commit.action) {
    case FrequencyAction::Store:
        ApplyImageWrites(gCodeplug, commit.writes);
        grid.SetTextMatrix(row, column, commit.cellText);
        gFreqDeleted = 0;
        gDataChanged = true;
        break;
    case FrequencyAction::Delete:
        gFreqDeleted = 1;
        FocusGridAfterCommit(grid, f.txtChannelInput);
        ApplyImageWrites(gCodeplug, commit.writes);
        RemoveFromScanList(f, row);
        gDataChanged = true;
        grid.SetTextMatrix(row, column, commit.cellText);
        break;
    case FrequencyAction::Refuse:
        ApplyImageWrites(gCodeplug, commit.writes);
        grid.SetTextMatrix(row, column, commit.cellText);
        break;
    }
    // After a deletion the cursor and the talkaround cell stay as they are until the next store.
    if (gFreqDeleted != 0)
        return;
    ApplyTalkaroundRule(grid, row);
    grid.SetCol(column);
    FocusGridAfterCommit(grid, f.txtChannelInput);
}
} // namespace

void CommitRxFrequency(int Row, int, int) { CommitFrequencyCell(Row, FrequencySide::Rx); }
void CommitTxFrequency(int Row, int, int) { CommitFrequencyCell(Row, FrequencySide::Tx); }
