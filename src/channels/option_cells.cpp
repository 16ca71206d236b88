// The option cells of the channel grid. Each steps its option of channel Row to the next value
// by the text the cell shows, writes only that option's bits into the record and rewrites the
// cell. An option that does not apply to the channel greys the cell and changes nothing. The
// grid's handlers have made the option cell the current cell, so its colour is the current cell's.
#include "channels/option_cells.h"

#include "channels/channel_record.h"
#include "channels/option_cell_rules.h"
#include "channels/talkaround.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/frm_main.h"
#include "platform/msgbox.h"
#include "platform/text_rules.h"

namespace {
FlexGrid& Grid() { return frmMain::Get().fgChannel; }

// Writes the next value of the option in `column` and marks the codeplug changed.
void Step(int row, int column)
{
    FlexGrid& grid = Grid();
    const OptionCellChange change = StepOptionCell(gCodeplug, row, column, grid.TextMatrix(row, column));
    ApplyImageWrites(gCodeplug, change.writes);
    grid.SetTextMatrix(row, column, change.text);
    gDataChanged = true;
}

// Greys the current cell when the option does not apply; returns whether it applies.
bool Applies(bool applies)
{
    Grid().SetCellForeColor(applies ? CellButtonText : CellGreyText);
    return applies;
}
} // namespace

void ToggleSquelch(int Row) { Step(Row, ColSquelch); }

void CycleMuteMode(int Row)
{
    if (Applies(!Grid().TextMatrix(Row, ColRxPL).startsWith(QLatin1String(" CS"))))
        Step(Row, ColMute);
}

void TogglePower(int Row)
{
    const int model = gCodeplug[ModelCode];
    if (model == 5 || model == 7) {
        // Single-power models: the record keeps its bit.
        Grid().SetTextMatrix(Row, ColPower, QStringLiteral("2W"));
        return;
    }
    Step(Row, ColPower);
}

void ToggleDplTurnOff(int Row)
{
    const QString txPL = Grid().TextMatrix(Row, ColTxPL);
    if (Applies(txPL.startsWith(QLatin1String(" DPL")) || txPL.startsWith(QLatin1String(" IDPL"))))
        Step(Row, ColTOC);
}

void ToggleRxOnly(int Row) { Step(Row, ColRxOnly); }

void CycleReverseBurst(int Row)
{
    // A channel on a user tone needs that tone's receive frequency; any other channel TPL1's.
    const int rxCode = gCodeplug[ChannelRecordOffset(Row) + RecRxSquelchCode];
    const int slot = rxCode >= SquelchTpl1 && rxCode <= SquelchTpl3 ? rxCode - SquelchTpl1 : 0;
    if (Val(frmMain::Get().txtTPL_RxFrequency(slot).Text()) == 0) {
        MsgBox(QStringLiteral("Input TPL Frequency"), vbOKOnly, AppTitle);
        return;
    }
    if (Applies(Grid().TextMatrix(Row, ColTxPL).startsWith(QLatin1String(" TPL"))))
        Step(Row, ColRevBurst);
}

void ToggleBusyLockout(int Row) { Step(Row, ColBCLO); }
void ToggleBandwidth(int Row) { Step(Row, ColBand); }

void ToggleTalkaround(int Row)
{
    const FlexGrid& grid = Grid();
    // Never forced on here: the toggle only refuses a channel whose two sides read the same.
    if (Applies(TalkaroundApplies({grid.TextMatrix(Row, ColRxFreq), grid.TextMatrix(Row, ColRxPL),
                                   grid.TextMatrix(Row, ColTxFreq), grid.TextMatrix(Row, ColTxPL)})))
        Step(Row, ColTA);
}
