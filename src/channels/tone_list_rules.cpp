#include "channels/tone_list_rules.h"

#include "channels/channel_record.h"

#include <array>

ToneOptionDecode DecodeToneOption(int code, bool inverted)
{
    if (code == SquelchCsq)
        return {OptionCsq, 0};
    if (code >= SquelchFirstTpl && code <= SquelchLastTpl)
        return {OptionTpl, code - SquelchFirstTpl};
    if (code >= SquelchFirstDpl && code <= SquelchLastDpl)
        return {inverted ? OptionIdpl : OptionDpl, code - SquelchFirstDpl};
    if (code >= SquelchTpl1 && code <= SquelchTpl3)
        return {OptionTpl1 + (code - SquelchTpl1), 0};
    return {std::nullopt, 0};
}

int MoveInToneList(const ToneListShape& list, int k, int keyCode)
{
    const int r = list.rows;
    const int lastCol = list.cols - 1;
    // Entries in the last column; the placeholders below them are skipped.
    const int inLastCol = list.entries - r * lastCol;
    const int col = k / r;
    const int row = k % r;
    switch (keyCode) {
    case 39: // Right: the next column, or back to column 0 in the same row
        return k + r < list.entries ? k + r : row;
    case 37: // Left: the column before, or from column 0 to the last column that has this row
        if (col > 0)
            return k - r;
        return row < inLastCol ? k + r * lastCol : k + r * (lastCol - 1);
    case 38: // Up: the entry above, or from the top to the bottom entry of the column
        if (row > 0)
            return k - 1;
        return col == lastCol ? k + inLastCol - 1 : k + r - 1;
    case 40: // Down: the entry below, or from the bottom entry to the top of the column
        return (row == r - 1 || k == list.entries - 1) ? k - row : k + 1;
    default:
        return k;
    }
}

QString ToneNumberLabel(int k) { return QStringLiteral("%1").arg(k + 1, 2, 16, QLatin1Char('0')).toUpper(); }

QString ToneCodeLabel(int k)
{
    static const std::array<const char*, 42> codes{
        "XZ", "WZ", "XA", "WA", "XB", "WB", "YZ", "YA", "YB", // column 0
        "ZZ", "ZA", "ZB", "1Z", "1A", "1B", "2Z", "2A", "2B", // column 1
        "3Z", "3A", "3B", "4Z", "4A", "4B", "5Z", "5A", "5B", // column 2
        "6Z", "6A", "6B", "7Z", "7A", "M1", "8Z", "M2", "M3", // column 3
        "M4", "9Z", "M5", "M6", "M7", "0Z",                   // column 4
    };
    return QString::fromLatin1(codes.at(std::size_t(k)));
}
