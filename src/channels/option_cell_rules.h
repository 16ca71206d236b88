#pragma once
// The next value of a channel option cell. Pure logic: the option cells' operations judge whether
// the option applies to the channel, then apply the write and show the text computed here.
#include "codeplug/codeplug_image.h"

#include <QString>
#include <vector>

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

// The option in `column` of channel n stepped on from the text its cell shows: the write of the
// record byte that holds it (only the option's bits change) and the cell's new text. Reads the
// record with checked access (a RuntimeError for a channel beyond the image).
struct OptionCellChange {
    std::vector<ImageWrite> writes;
    QString text;
};
OptionCellChange StepOptionCell(const CodeplugImage& image, int channel, int column, const QString& shown);
