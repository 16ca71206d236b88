// The band plan, region and model on the editor: the priority channel's range, the range and
// model labels, and the channel grid's rows. The decisions live in band_plan.cpp; this file only
// carries them to the controls.
#include "codeplug/band_plan_display.h"

#include "channels/channel_grid.h"
#include "codeplug/band_plan.h"
#include "codeplug/codeplug_image.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/settings_writes.h"

#include <cmath>

namespace {
// One grid row per channel in use (row 0 is the header), each numbered in column 0; every row
// 315 twips high and the grid as high as its rows need.
void SizeChannelGrid(short count)
{
    FlexGrid& grid = frmMain::Get().fgChannel;
    const int rows = grid.Rows();
    if (rows <= count + 1) {
        for (int k = rows; k <= count; ++k) {
            grid.SetRows(grid.Rows() + 1);
            grid.SetTextMatrix(k, 0, QString::number(k));
        }
    } else {
        grid.SetRow(count + 1);
        for (int i = 0; i < rows - count - 1; ++i)
            grid.RemoveItem(count + 1);
        grid.SetRows(count + 1);
        grid.SetTextMatrix(count, 0, QString::number(count));
    }
    for (int r = 0; r < grid.Rows(); ++r)
        grid.SetRowHeight(r, ChannelRowHeight);
    // The grid shows its header and every channel row without scrolling.
    grid.SetHeight(ChannelRowHeight * (count + 1) + grid.FrameTwips());
}
} // namespace

void SetBandLimits()
{
    const short count = SetBandLimitsCore();
    frmMain::Get().udPrioScanChNo.SetMax(count);
}

void ShowModel()
{
    // A model byte without a row shows no model, never the codeplug's before.
    frmMain::Get().lblModel.SetCaption(ModelName(gCodeplug[RegionCode], gCodeplug[ModelCode]).value_or(QString()));
}

void ShowModelInfo()
{
    frmMain& editor = frmMain::Get();
    editor.txtPrioScanChNo.SetText(QString::number(editor.udPrioScanChNo.Value()));
    editor.lblfrequency_range.SetCaption(FrequencyRangeLabel(gCodeplug[ModelCode], gCodeplug[RegionCode]));
    ShowModel();
}

void SetChannelCount()
{
    frmMain& editor = frmMain::Get();
    ApplyChannelCount();
    // A priority channel beyond the channels in use falls back to channel 1.
    const std::vector<ImageWrite> fallback =
        PriorityChannelFallbackWrites(editor.udPrioScanChNo.Value(), editor.udPrioScanChNo.Min(), gChannelCount);
    if (!fallback.empty()) {
        // The controls' events see the byte as it was; the byte follows them.
        editor.udPrioScanChNo.SetValue(1);
        editor.txtPrioScanChNo.SetText(QString::number(editor.udPrioScanChNo.Value()));
        ApplyImageWrites(gCodeplug, fallback);
    }
    SizeChannelGrid(gChannelCount);
}

void ResizeChannels()
{
    ApplyChannelCount();
    SizeChannelGrid(gChannelCount);
    // The stored image follows the smaller radio; this is no edit of the user's.
    BlankChannelsBeyondCount();
    gChannelDataInvalid = false;
    FillChannelGrid();
}
