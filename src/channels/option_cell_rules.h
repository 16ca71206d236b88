#pragma once
// The next value of a channel option cell. Pure logic: the option cells' operations judge whether
// the option applies to the channel, then write the bits and the text computed here.
#include <QString>

// One option's new value: the record byte that holds it (RecFlagsA or RecFlagsB), the bits it
// occupies, their new value and the cell's new text.
struct OptionCellStep {
    int recordByte;
    int mask;
    int bits;
    QString text;
    bool operator==(const OptionCellStep&) const = default;
};

// The step of the option shown in `column` (3, 4, 7 to 13 of the channel grid). The next value
// follows the text the cell shows ("Normal" -> Tight, any other text -> Normal; "1" -> 2 -> 3 ->
// 1), except Rev Burst, which steps from the record's bits: None -> 180 -> 240 -> None.
// Other columns raise a RuntimeError (error 9).
OptionCellStep NextOptionCellValue(int column, const QString& shown, int flagsA);

// A flag byte with the step applied: its bits replaced, every other bit kept.
inline int ApplyOptionCellStep(int flags, const OptionCellStep& step) { return (flags & ~step.mask & 0xFF) | step.bits; }
