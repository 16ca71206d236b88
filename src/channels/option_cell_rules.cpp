/*
 * Turns a click on an option cell into one masked write to a flag byte of the channel record.
 * NextOptionCellValue chooses the byte, mask, new bits and text for each column. StepOptionCell
 * reads the record's first flag byte, asks for the step and returns that single write, keeping
 * every bit outside the mask.
 */
#include "channels/option_cell_rules.h"

#include "channels/channel_record.h"
#include "platform/runtime_error.h"

namespace {
// A two-state option: `from` is the one text that turns it on.
OptionCellStep Toggle(int recordByte, int bit, const QString& shown, const char* from, const char* on, const char* off)
{
    // The match is exact, so any other text, even one with a stray space, turns the option off.
    if (shown == QLatin1String(from))
        return {recordByte, bit, bit, QString::fromLatin1(on)};
    return {recordByte, bit, 0, QString::fromLatin1(off)};
}
} // namespace

OptionCellStep NextOptionCellValue(int column, const QString& shown, int flagsA)
{
    switch (column) {
    case ColSquelch: return Toggle(RecFlagsA, TightSquelchBit, shown, "Normal", "Tight", "Normal");
    case ColMute:
        // "1" goes to 2 and "2" goes to 3. Any other text, "3" included, wraps to 1.
        if (shown == QLatin1String("1"))
            return {RecFlagsA, MuteModeMask, 2, QStringLiteral("2")};
        if (shown == QLatin1String("2"))
            return {RecFlagsA, MuteModeMask, 3, QStringLiteral("3")};
        return {RecFlagsA, MuteModeMask, 1, QStringLiteral("1")};
    case ColPower: return Toggle(RecFlagsA, HighPowerBit, shown, "L", "H", "L");
    case ColTOC: return Toggle(RecFlagsA, DplTurnOffBit, shown, "Off", "On", "Off");
    case ColRxOnly: return Toggle(RecFlagsA, RxOnlyBit, shown, "Off", "On", "Off");
    case ColRevBurst:
        // Bit 3 clear is None whatever bit 2 holds; 1 0 is 180, 1 1 is 240.
        if ((flagsA & 0x08) == 0)
            return {RecFlagsA, RevBurstMask, 0x08, QStringLiteral("180")};
        if ((flagsA & RevBurstMask) == 0x08)
            return {RecFlagsA, RevBurstMask, 0x0C, QStringLiteral("240")};
        return {RecFlagsA, RevBurstMask, 0x00, QStringLiteral("None")};
    case ColBCLO: return Toggle(RecFlagsB, BusyLockoutBit, shown, "Off", "On", "Off");
    case ColBand: return Toggle(RecFlagsB, WideBandBit, shown, "12.5", "25", "12.5");
    case ColTA: return Toggle(RecFlagsB, TalkaroundBit, shown, "Off", "On", "Off");
    // Only the nine option columns above have a step.
    default: throw RuntimeError(ErrSubscriptOutOfRange);
    }
}

OptionCellChange StepOptionCell(const CodeplugImage& image, int channel, int column, const QString& shown)
{
    const int record = ChannelRecordOffset(channel);
    // The first flag byte is passed for every column, but only Rev Burst reads it.
    const OptionCellStep step = NextOptionCellValue(column, shown, image[record + RecFlagsA]);
    const int byte = record + step.recordByte;
    // For example, a step with mask 0x0C and bits 0x0C turns byte 0x2A into (0x2A & 0xF3) | 0x0C =
    // 0x2E.
    return {{{byte, ApplyOptionCellStep(image[byte], step)}}, step.text};
}
