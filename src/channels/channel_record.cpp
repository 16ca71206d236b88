/*
 * Turns one channel record of the codeplug image into the texts of the channel grid's cells, and
 * picks the colour of its option cells from the squelch codes. DecodeChannelCell chooses a decoder
 * by column and reads the record at ChannelRecordOffset(channel) plus a field offset.
 * DecodeChannel runs it over ChannelFillOrder to build a whole row. Squelch codes index the tone
 * and code tables by their distance from the first code of their range. An unknown column, or a
 * channel below 1, throws RuntimeError with ErrSubscriptOutOfRange.
 */
#include "channels/channel_record.h"

#include "channels/frequency_codec.h"
#include "platform/runtime_error.h"

// Indexed by code minus SquelchFirstTpl, so SquelchFirstTpl to SquelchLastTpl must span no more
// than these 42 entries.
const std::array<const char*, 42> TplToneTable{
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
    "186.2", "192.8", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8",
    "250.3", "254.1"};

// Indexed by code minus SquelchFirstDpl, so the DPL range must span no more than these 85 entries.
const std::array<const char*, 85> DplCodeTable{
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073", "074", "114",
    "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162", "165", "172", "174", "205",
    "223", "226", "243", "244", "245", "251", "261", "263", "265", "271", "306", "311", "315", "331", "343",
    "346", "351", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "525", "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654",
    "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

namespace {
QString OnOff(bool on) { return on ? QStringLiteral("On") : QStringLiteral("Off"); }
} // namespace

// Ranges are tried in order: CSQ, the tone table, the code table, then TPL1 to TPL3. For example,
// SquelchFirstTpl + 12 gives " TPL: 100.0 Hz". Every text starts with a space. A code in no range
// gives nullopt, which FillChannelGrid shows as an empty cell.
std::optional<QString> SquelchCodeText(int code, bool inverted)
{
    if (code == SquelchCsq)
        return QStringLiteral(" CSQ");
    if (code >= SquelchFirstTpl && code <= SquelchLastTpl)
        return QStringLiteral(" TPL: %1 Hz").arg(QLatin1String(TplToneTable[code - SquelchFirstTpl]));
    // The inverted flag only changes the label to IDPL; the code number is the same either way.
    if (code >= SquelchFirstDpl && code <= SquelchLastDpl)
        return (inverted ? QStringLiteral(" IDPL: ") : QStringLiteral(" DPL: "))
               + QLatin1String(DplCodeTable[code - SquelchFirstDpl]);
    if (code >= SquelchTpl1 && code <= SquelchTpl3)
        return QStringLiteral(" TPL%1").arg(code - SquelchTpl1 + 1);
    return std::nullopt;
}

QString SquelchLevelText(int flagsA) { return (flagsA & TightSquelchBit) ? QStringLiteral("Tight") : QStringLiteral("Normal"); }

QString MuteModeText(int flagsA)
{
    // Mode 0 is shown as mode 1.
    if ((flagsA & MuteModeMask) == 3)
        return QStringLiteral("3");
    // Any other masked value shows 2 when bit 0x02 is set and 1 otherwise.
    return (flagsA & 0x02) ? QStringLiteral("2") : QStringLiteral("1");
}

QString PowerText(int flagsA, int modelByte)
{
    // Model bytes 5 and 7 show 2W whatever the power bit holds.
    if (modelByte == 5 || modelByte == 7)
        return QStringLiteral("2W");
    return (flagsA & HighPowerBit) ? QStringLiteral("H") : QStringLiteral("L");
}

QString DplTurnOffText(int flagsA) { return OnOff(flagsA & DplTurnOffBit); }
QString RxOnlyText(int flagsA) { return OnOff(flagsA & RxOnlyBit); }

QString RevBurstText(int flagsA)
{
    // Bit 0x08 turns reverse burst on. Bit 0x04 then picks 240 over 180, and it is ignored while
    // 0x08 is clear.
    if (!(flagsA & 0x08))
        return QStringLiteral("None");
    return (flagsA & 0x04) ? QStringLiteral("240") : QStringLiteral("180");
}

QString BusyLockoutText(int flagsB) { return OnOff(flagsB & BusyLockoutBit); }
QString BandwidthText(int flagsB) { return (flagsB & WideBandBit) ? QStringLiteral("25") : QStringLiteral("12.5"); }
QString TalkaroundText(int flagsB) { return OnOff(flagsB & TalkaroundBit); }

std::optional<QString> DecodeChannelCell(const CodeplugImage& image, int channel, int column, bool addIF)
{
    // Only the lower bound is checked here, and the throw comes before any byte of the image is
    // read.
    if (channel < 1)
        throw RuntimeError(ErrSubscriptOutOfRange);
    const int rec = ChannelRecordOffset(channel);
    switch (column) {
    // Both frequency columns are handed to StoredFrequencyText; addIF is used only there.
    case ColRxFreq: return StoredFrequencyText(image, channel, FrequencySide::Rx, addIF);
    case ColTxFreq: return StoredFrequencyText(image, channel, FrequencySide::Tx, addIF);
    case ColRxPL: return SquelchCodeText(image[rec + RecRxSquelchCode], image[rec + RecFlagsB] & RxDplInvertBit);
    case ColTxPL: return SquelchCodeText(image[rec + RecTxSquelchCode], image[rec + RecFlagsB] & TxDplInvertBit);
    case ColSquelch: return SquelchLevelText(image[rec + RecFlagsA]);
    case ColMute: return MuteModeText(image[rec + RecFlagsA]);
    case ColPower: return PowerText(image[rec + RecFlagsA], image[ModelCode]);
    case ColTOC: return DplTurnOffText(image[rec + RecFlagsA]);
    case ColRxOnly: return RxOnlyText(image[rec + RecFlagsA]);
    case ColRevBurst: return RevBurstText(image[rec + RecFlagsA]);
    case ColBCLO: return BusyLockoutText(image[rec + RecFlagsB]);
    case ColBand: return BandwidthText(image[rec + RecFlagsB]);
    case ColTA: return TalkaroundText(image[rec + RecFlagsB]);
    default: throw RuntimeError(ErrSubscriptOutOfRange);
    }
}

ChannelRowTexts DecodeChannel(const CodeplugImage& image, int channel, bool addIF)
{
    ChannelRowTexts texts;
    for (const int column : ChannelFillOrder)
        texts[column] = DecodeChannelCell(image, channel, column, addIF);
    return texts;
}

// Mute looks only at the receive code and is grey for CSQ. The turn-off code and reverse burst
// cells return nullopt when the transmit code is in no known range, and ColorChannelGrid then
// paints them CellButtonText.
std::optional<std::uint32_t> OptionCellColor(int column, int rxSquelchCode, int txSquelchCode)
{
    const bool txDpl = txSquelchCode >= SquelchFirstDpl && txSquelchCode <= SquelchLastDpl;
    const bool txTone = (txSquelchCode >= SquelchFirstTpl && txSquelchCode <= SquelchLastTpl)
                        || (txSquelchCode >= SquelchTpl1 && txSquelchCode <= SquelchTpl3);
    // CSQ counts as known, so with a CSQ transmit code both the turn-off code and reverse burst
    // cells are grey.
    const bool txKnown = txSquelchCode == SquelchCsq || txDpl || txTone;
    switch (column) {
    case ColMute: // mute modes need a receive tone or code
        return rxSquelchCode == SquelchCsq ? CellGreyText : CellButtonText;
    case ColTOC: // the turn-off code follows a transmit DPL code
        if (!txKnown)
            return std::nullopt;
        return txDpl ? CellButtonText : CellGreyText;
    case ColRevBurst: // reverse burst follows a transmit tone
        if (!txKnown)
            return std::nullopt;
        return txTone ? CellButtonText : CellGreyText;
    default: throw RuntimeError(ErrSubscriptOutOfRange);
    }
}
