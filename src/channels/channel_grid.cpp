// Filling and colouring the channel grid: the grid is a view of the image, read afresh every time.
#include "channels/channel_grid.h"

#include "channels/channel_record.h"
#include "channels/talkaround.h"
#include "codeplug/band_plan.h"
#include "codeplug/codeplug_image.h"
#include "mainwindow/frm_main.h"

#include <exception>

bool gChannelDataInvalid = false;

namespace {
// Runs one grid pass with redraw off. The first failure ends the pass: the cells not yet reached
// keep their texts and colours, and the pass is marked invalid.
template <class Pass>
void RunGridPass(Pass&& pass)
{
    FlexGrid& grid = frmMain::Get().fgChannel;
    grid.SetRedraw(false);
    try {
        pass(grid);
    } catch (const std::exception&) {
        gChannelDataInvalid = true;
    }
    grid.SetRedraw(true);
}

// Makes (row, col) the current cell, column first, as every colouring step does.
void MakeCurrent(FlexGrid& grid, int row, int col)
{
    grid.SetCol(col);
    grid.SetRow(row);
}

ChannelSideTexts GridSideTexts(const FlexGrid& grid, int row)
{
    return {grid.TextMatrix(row, ColRxFreq), grid.TextMatrix(row, ColRxPL), grid.TextMatrix(row, ColTxFreq),
            grid.TextMatrix(row, ColTxPL)};
}
} // namespace

void FillChannelGrid()
{
    // A flag left over from an earlier fail must not make the loader blank a good image.
    gChannelDataInvalid = false;
    RunGridPass([](FlexGrid& grid) {
        const int count = gCodeplug[ChannelCount];
        switch (BandCodeOf(gCodeplug[ModelCode])) {
        case 0:
        case 1:
        case 4: gAddIF = -1; break;
        case 2:
        case 3: gAddIF = 0; break;
        default: gAddIF = 0; break; // no band: the start-up decoding, whatever was open before
        }
        for (int row = 1; row <= count; ++row)
            for (const int col : ChannelFillOrder)
                // A code without a text shows an empty cell, never the codeplug's before.
                grid.SetTextMatrix(row, col, DecodeChannelCell(gCodeplug, row, col, gAddIF != 0).value_or(QString()));
    });
}

void ColorChannelGrid()
{
    RunGridPass([](FlexGrid& grid) {
        const int count = gCodeplug[ChannelCount];
        for (int row = 1; row <= count; ++row) {
            const int rec = ChannelRecordOffset(row);
            const int rxCode = gCodeplug[rec + RecRxSquelchCode];
            const int txCode = gCodeplug[rec + RecTxSquelchCode];
            for (const int col : {ColMute, ColTOC, ColRevBurst}) {
                MakeCurrent(grid, row, col);
                grid.SetCellForeColor(OptionCellColor(col, rxCode, txCode).value_or(CellButtonText));
            }
            MakeCurrent(grid, row, ColTA);
            grid.SetCellForeColor(TalkaroundCellColor(GridSideTexts(grid, row)));
        }
    });
}

void ShadeChannelGrid()
{
    RunGridPass([](FlexGrid& grid) {
        const int count = gCodeplug[ChannelCount];
        for (int row = 1; row <= count; ++row)
            for (const int col : {ColMute, ColRevBurst, ColTOC, ColTA}) {
                MakeCurrent(grid, row, col);
                grid.SetCellForeColor(CellGreyText);
            }
    });
}
