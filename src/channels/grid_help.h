#pragma once
// The help the mouse brings up over the channel grid: a status-bar line and a tool tip per column.
#include <QString>
#include <optional>

struct GridHelp {
    QString status;
    QString toolTip;
};

// Help for the column under the mouse; nullopt for a column outside 0 to 13 (nothing changes).
// mouseRow names the channel in column 0's tip; the model byte and region code choose the band
// range of the frequency columns and the power column's tip.
std::optional<GridHelp> ChannelGridHelp(int column, int mouseRow, int modelByte, int regionCode);
