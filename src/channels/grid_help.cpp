/*
 * Builds the status-bar line and tool tip for each channel-grid column from fixed texts. Only the
 * channel-number, frequency and power entries depend on the arguments. BandRangeTip gives both
 * frequency columns their tip, so the two always show the same range.
 */
#include "channels/grid_help.h"

#include "channels/channel_record.h"
#include "codeplug/band_plan.h"

namespace {
// Both PL Option columns share this tip, which lists the picker's seven options in order.
const QString PLTip = QStringLiteral("CSQ / DPL / TPL / IDPL / TPL1 / TPL2 / TPL3");

QString BandRangeTip(int modelByte, int regionCode)
{
    // Band codes 0 to 4 each name one range, and any other code gives an empty tip. Only code 3
    // depends on the region: with region code 18 its lower edge moves from 150 to 148 MHz.
    switch (BandCodeOf(modelByte)) {
    case 0: return QStringLiteral("403 ~ 425 MHz");
    case 1: return QStringLiteral("450 ~ 470 MHz");
    case 2: return QStringLiteral("136 ~ 150 MHz");
    case 3: return regionCode == 18 ? QStringLiteral("148 ~ 174 MHz") : QStringLiteral("150 ~ 174 MHz");
    case 4: return QStringLiteral("490 ~ 512 MHz");
    default: return QString();
    }
}
} // namespace

std::optional<GridHelp> ChannelGridHelp(int column, int mouseRow, int modelByte, int regionCode)
{
    switch (column) {
    case ColChNo:
        // Row 0 is the header, so its tip is just "Ch No". Over row 12 the tip reads "Ch No : 12".
        return GridHelp{QStringLiteral("Channel Number"),
                        mouseRow == 0 ? QStringLiteral("Ch No") : QStringLiteral("Ch No : %1").arg(mouseRow)};
    case ColRxFreq: return GridHelp{QStringLiteral("Channel Rx Frequency Edit"), BandRangeTip(modelByte, regionCode)};
    case ColRxPL: return GridHelp{QStringLiteral("Channel Rx PL Option Setting"), PLTip};
    case ColSquelch: return GridHelp{QStringLiteral("Squelch Setting"), QStringLiteral("Normal or Tight")};
    case ColMute: {
        const QString text = QStringLiteral(
            "1:Std Unmuting,Std Muting; 2:And Unmuting,Std Muting; 3:And Unmuting,Or Muting");
        return GridHelp{text, text};
    }
    case ColTxFreq: return GridHelp{QStringLiteral("Channel Tx Frequency Edit"), BandRangeTip(modelByte, regionCode)};
    case ColTxPL: return GridHelp{QStringLiteral("Channel Tx PL Option Setting"), PLTip};
    case ColPower:
        return GridHelp{QStringLiteral("Power Level Setting"),
                        modelByte == 5 || modelByte == 7 ? QString() : QStringLiteral("High or Low")};
    case ColTOC: return GridHelp{QStringLiteral("DPL Turn Off Code Setting"), QStringLiteral("DPL Turn Off Code Enable or Disable")};
    case ColRxOnly: return GridHelp{QStringLiteral("Rx Only Setting"), QStringLiteral(" Rx Only Enable or Disable")};
    case ColRevBurst: return GridHelp{QStringLiteral("TPL Reverse Burst Setting"), QStringLiteral("None / 180 / 240")};
    case ColBCLO: return GridHelp{QStringLiteral("Busy Channel Lock Out Setting"), QStringLiteral("BCLO Enable or Disable")};
    case ColBand: return GridHelp{QStringLiteral("Channel Bandwidth Setting"), QStringLiteral("12.5KHz / 25KHz")};
    case ColTA: return GridHelp{QStringLiteral("Talkaround Setting"), QStringLiteral("Repeater/Talkaround Set")};
    // For an unlisted column the caller gets nullopt and leaves the status bar and tool tip as
    // they are.
    default: return std::nullopt;
    }
}
