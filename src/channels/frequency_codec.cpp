/*
 * Converts between the frequencies in MHz and the 24-bit little-endian counts stored for each side
 * of a channel, and judges frequencies typed into the grid. A transmit count is the frequency
 * itself, while a receive count is offset by 45.1 MHz, added or subtracted by the band state. A
 * per-channel step-flag byte picks the raster of 6250 or 5000 Hz. CommitFrequency parses,
 * range-checks and encodes a typed text, then returns messages, image writes and cell text for the
 * caller to apply. TakeOutOfScanList is the only function here that writes the image itself.
 */
#include "channels/frequency_codec.h"

#include "codeplug/band_plan.h"
#include "platform/runtime_error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
constexpr double HzPerMHz = 1000000.0;
constexpr double IFHz = 45100000.0;
constexpr double RasterWideHz = 6250.0;
constexpr double RasterNarrowHz = 5000.0;

// Little-endian assembly, for example bytes 10 20 03 give 0x10 + 0x20*256 + 3*65536 = 204816.
long ReadCount(const CodeplugImage& image, int offset)
{
    return image[offset] + 256L * image[offset + 1] + 65536L * image[offset + 2];
}

// A whole number of Hz as a signed 32-bit value; beyond that range is an overflow.
long WholeHz(double hz)
{
    // The bounds are checked on the rounded value, so a NaN or infinite sum also raises
    // ErrOverflow instead of reaching the cast.
    const double whole = std::nearbyint(hz);
    if (!std::isfinite(whole) || whole < std::numeric_limits<std::int32_t>::min()
        || whole > std::numeric_limits<std::int32_t>::max())
        throw RuntimeError(ErrOverflow);
    return static_cast<long>(whole);
}

// The low nibble of the model byte is the band code that SubBandIndex switches on.
int ImageBandCode(const CodeplugImage& image) { return image[ModelCode] & 0x0F; }

void AppendCountWrites(std::vector<ImageWrite>& writes, int offset, const std::array<std::uint8_t, 3>& bytes)
{
    for (int i = 0; i < 3; ++i)
        writes.push_back({offset + i, bytes[i]});
}
} // namespace

BandContext CurrentBandContext()
{
    return {gBandLowMHz, gBandHighMHz, gIFOffsetMHz.value_or(0.0), gAddIF != 0};
}

int CountOffset(int channel, FrequencySide side)
{
    if (channel < 1)
        throw RuntimeError(ErrSubscriptOutOfRange);
    // Receive bytes start the record and transmit bytes follow three bytes later; only a channel
    // below 1 is rejected here.
    return ChannelRecordOffset(channel) + (side == FrequencySide::Rx ? 0 : 3);
}

int StepFlagOffset(int channel, FrequencySide side)
{
    return (side == FrequencySide::Rx ? RxStepFlagBase : TxStepFlagBase) + channel;
}

// 12.8 MHz / 2048 = 6250 Hz and 12.8 MHz / 2560 = 5000 Hz.
double CountStepHz(int stepFlag) { return stepFlag != 0 ? 12800000.0 / 2048.0 : 12800000.0 / 2560.0; }

double CountToMHz(long count, int stepFlag, FrequencySide side, bool addIF)
{
    const double hz = static_cast<double>(count) * CountStepHz(stepFlag);
    if (side == FrequencySide::Tx)
        return hz / HzPerMHz;
    // For example, flag 1 and count 72432 give 452,700,000 Hz; subtracting the IF gives 407.6 MHz.
    return (addIF ? hz + IFHz : hz - IFHz) / HzPerMHz;
}

QString FormatFrequencyText(double mhz)
{
    char buffer[64];
    // std::to_chars is locale-independent, so the decimal point is always '.'.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, mhz, std::chars_format::fixed, 5);
    std::string text(buffer, result.ptr);
    // The integer part has no forced digit: 0.5 shows as ".50000".
    if (text.starts_with("0."))
        text.erase(0, 1);
    else if (text.starts_with("-0."))
        text.erase(1, 1);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString StoredFrequencyText(const CodeplugImage& image, int channel, FrequencySide side, bool addIF)
{
    const int offset = CountOffset(channel, side);
    // Only the high byte decides blankness; the two low bytes are ignored.
    if (IsBlankCountHighByte(image[offset + 2]))
        return QString();
    const long count = ReadCount(image, offset);
    return FormatFrequencyText(CountToMHz(count, image[StepFlagOffset(channel, side)], side, addIF));
}

std::optional<double> ParseFrequencyText(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    int digits = 0;
    int points = 0;
    // The pre-scan rejects the signs and exponents that from_chars would otherwise accept; an
    // empty text has no digits and gives nullopt.
    for (const char c : s) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    // Requiring every character to be consumed rejects a text such as "1.2.3" that the scan alone
    // lets through.
    if (result.ec != std::errc() || result.ptr != s.data() + s.size())
        return std::nullopt;
    return value;
}

std::optional<EncodedFrequency> EncodeFrequency(double mhz, double offsetMHz)
{
    // Each step is one double operation, in this order.
    const double typedHz = mhz * HzPerMHz;
    const double offsetHz = offsetMHz * HzPerMHz;
    const double hz = typedHz + offsetHz;
    const long whole = WholeHz(hz);

    EncodedFrequency encoded;
    double raster = 0.0;
    // The 6250 raster is tested first, so a multiple of 25 kHz, which fits both rasters, always
    // gets flag 1.
    if (whole % 6250 == 0) {
        raster = RasterWideHz;
        encoded.stepFlag = 1;
    } else if (whole % 5000 == 0) {
        raster = RasterNarrowHz;
        encoded.stepFlag = 0;
    } else {
        return std::nullopt;
    }
    // The count comes from the unrounded hz.
    const double n = std::nearbyint(hz / raster);
    // A negative sum, such as an offset below the typed frequency, or a count beyond 24 bits
    // raises ErrOverflow.
    if (!(n >= 0.0 && n <= 0xFFFFFF))
        throw RuntimeError(ErrOverflow);
    encoded.count = static_cast<long>(n);
    encoded.countBytes = {static_cast<std::uint8_t>(encoded.count & 0xFF),
                          static_cast<std::uint8_t>((encoded.count >> 8) & 0xFF),
                          static_cast<std::uint8_t>((encoded.count >> 16) & 0xFF)};
    return encoded;
}

std::optional<int> SubBandIndex(int bandCode, double f)
{
    // Slices tested from the bottom up against whole-MHz bounds.
    switch (bandCode) {
    case 0:
        return f < 408 ? 0 : f < 413 ? 1 : f < 418 ? 2 : f < 425 ? 3 : 4;
    case 1:
        return f < 455 ? 0 : f < 460 ? 1 : f < 465 ? 2 : f < 470 ? 3 : 4;
    case 2: // no index 3; the top slice includes 150
        return f < 136 ? 0 : f < 140 ? 1 : f < 143 ? 2 : f < 147 ? 4 : f <= 150 ? 6 : 7;
    case 3: // the top slice includes 174
        return f < 150 ? 0 : f < 155 ? 1 : f < 160 ? 2 : f < 165 ? 3 : f < 170 ? 4 : f <= 174 ? 6 : 7;
    case 4:
        return f < 495 ? 0 : f < 500 ? 1 : f < 505 ? 2 : f < 512 ? 3 : 4;
    default:
        // Unknown band codes give nullopt, so SetSubBand appends nothing for them.
        return std::nullopt;
    }
}

void SetSubBand(std::vector<ImageWrite>& writes, int row, double frequency, int bandCode)
{
    if (const auto index = SubBandIndex(bandCode, frequency))
        writes.push_back({SubBandBase + row, *index});
}

FrequencyCommit CommitFrequency(const CodeplugImage& image, int channel, FrequencySide side, const QString& text,
                                const BandContext& band, bool priorityLocked)
{
    FrequencyCommit commit;
    const bool rx = side == FrequencySide::Rx;
    const int countOffset = CountOffset(channel, side);

    // A refusal rewrites the cell from the stored count. Every blank count gives an empty cell and
    // writes nothing; a stored receive frequency re-files the channel's sub-band byte.
    const auto refuse = [&] {
        commit.action = FrequencyAction::Refuse;
        commit.cellText = StoredFrequencyText(image, channel, side, band.addIF);
        if (rx && !IsBlankCountHighByte(image[countOffset + 2])) {
            const double mhz = CountToMHz(ReadCount(image, countOffset), image[StepFlagOffset(channel, side)], side,
                                          band.addIF);
            SetSubBand(commit.writes, channel, mhz, ImageBandCode(image));
        }
        return commit;
    };

    const std::optional<double> value = ParseFrequencyText(text);
    if (!value) {
        if (!text.isEmpty())
            commit.messages << MsgInvalidFrequency;
        // A priority-locked channel is refused even for an empty text, so its frequency cannot be
        // deleted.
        if (priorityLocked) {
            commit.messages << MsgPriorityFrequency;
            return refuse();
        }
        if (!text.isEmpty())
            return refuse();
        commit.action = FrequencyAction::Delete;
        // With band code 0, f = 0.0 falls in the first slice and writes sub-band index 0; band
        // codes above 4 write nothing.
        if (rx)
            SetSubBand(commit.writes, channel, 0.0, ImageBandCode(image));
        AppendCountWrites(commit.writes, countOffset, BlankCountBytes);
        return commit;
    }

    const double mhz = *value;
    // The inclusive limits apply to the typed value, before any IF offset is added.
    if (mhz < static_cast<double>(band.lowMHz) || mhz > static_cast<double>(band.highMHz)) {
        commit.messages << MsgOutOfRange;
        return refuse();
    }
    const std::optional<EncodedFrequency> encoded = EncodeFrequency(mhz, rx ? band.ifOffsetMHz : 0.0);
    if (!encoded) {
        commit.messages << MsgFrequencyNotValid;
        if (priorityLocked)
            commit.messages << MsgPriorityFrequency;
        return refuse();
    }

    commit.action = FrequencyAction::Store;
    // The writes run in the order step flag, sub-band, count. The cell shows the typed value
    // reformatted, not one decoded back from the count.
    commit.writes.push_back({StepFlagOffset(channel, side), encoded->stepFlag});
    if (rx)
        SetSubBand(commit.writes, channel, mhz, ImageBandCode(image));
    AppendCountWrites(commit.writes, countOffset, encoded->countBytes);
    commit.cellText = FormatFrequencyText(mhz);
    return commit;
}

ScanMaskCopies TakeOutOfScanList(CodeplugImage& image, int channel)
{
    if (channel < 1 || channel > 16)
        throw RuntimeError(ErrSubscriptOutOfRange);
    image[ScanMemberBase + channel] = 0;
    // The masks are copied before one is cleared, so the caller receives the prior values.
    const ScanMaskCopies copies{image[ScanMaskLo], image[ScanMaskHi]};
    if (channel <= 8)
        image[ScanMaskLo] = copies.low & ~(1 << (channel - 1)) & 0xFF;
    else
        image[ScanMaskHi] = copies.high & ~(1 << (channel - 9)) & 0xFF;
    return copies;
}
