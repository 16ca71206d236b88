#include "entry_oracle.h"

#include "image_reader.h"

#include <QRegularExpression>
#include <cmath>

namespace oracle {
namespace {
using Bytes = CodeplugBytes;

std::uint8_t& At(Bytes& image, int offset) { return image[std::size_t(offset)]; }

void PutWord(Bytes& image, int offset, long value)
{
    At(image, offset) = std::uint8_t(value & 0xFF);
    At(image, offset + 1) = std::uint8_t((value >> 8) & 0xFF);
}

// The nearest integer, a tie to the even neighbour.
long Nearest(double x) { return std::lrint(x); }

// ---- Grid frequency cells -------------------------------------------------------------------

struct Cell {
    int channel;
    bool rx;
};

std::optional<Cell> FrequencyCell(const QString& control, int row, int col)
{
    if (control != QLatin1String("fgChannel") || row < 1 || row > 16 || (col != 1 && col != 5))
        return std::nullopt;
    return Cell{row, col == 1};
}

// What the cell editor holds when the text is typed onto a cell: a first digit opens it with that
// digit (any other first key opens it empty), then digits and the point up to nine characters.
QString CellEditorText(const QString& typed)
{
    QString text;
    for (int i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        if (c == QLatin1Char('\b'))
            text.chop(1);
        else if (i == 0)
            text = c.isDigit() ? QString(c) : QString();
        else if ((c.isDigit() || c == QLatin1Char('.')) && text.size() < 9)
            text += c;
    }
    return text;
}

bool Numeric(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(text).hasMatch();
}

// The sub-band of a receive frequency in MHz by the band code; none for codes above 4.
std::optional<int> SubBandOf(int bandCode, double f)
{
    struct Slice {
        double from;
        int index;
    };
    // Lower bounds, tested from the top down; a slice holds from its bound up to the next.
    static const std::vector<Slice> slices[5] = {
        {{425, 4}, {418, 3}, {413, 2}, {408, 1}},
        {{470, 4}, {465, 3}, {460, 2}, {455, 1}},
        {{147, 6}, {143, 4}, {140, 2}, {136, 1}},
        {{170, 6}, {165, 4}, {160, 3}, {155, 2}, {150, 1}},
        {{512, 4}, {505, 3}, {500, 2}, {495, 1}}};
    if (bandCode > 4)
        return std::nullopt;
    if ((bandCode == 2 && f > 150) || (bandCode == 3 && f > 174))
        return 7; // above the top slice, which holds its upper end
    for (const Slice& s : slices[bandCode])
        if (f >= s.from)
            return s.index;
    return 0;
}

void SetSubBand(Bytes& image, int channel, double f)
{
    if (const auto index = SubBandOf(image[at::Model] & 0x0F, f))
        At(image, at::SubBand + channel) = std::uint8_t(*index);
}

// The talkaround rule of a frequency commit: equal frequency texts with equal PL texts clear the
// bit, with different PL texts set it; different frequencies leave it.
void JudgeTalkaround(Bytes& image, int channel, const QString& rxText, const QString& txText)
{
    if (rxText != txText)
        return;
    const int record = at::Record(channel);
    const std::uint8_t b = image[std::size_t(record + 9)];
    const bool samePl = SquelchText(image[std::size_t(record + 6)], b & 0x20) ==
                        SquelchText(image[std::size_t(record + 7)], b & 0x40);
    At(image, record + 9) = samePl ? std::uint8_t(b & ~0x02) : std::uint8_t(b | 0x02);
}

bool AddIF(const Bytes& image) { return BandOf(image[at::Model]).value_or(Band{0, 0, false}).addIF; }

// The refusal's restore of the cell and the end of the commit.
Bytes Refused(const Cell& cell, Bytes image, bool afterDeletion)
{
    const int count = at::Record(cell.channel) + (cell.rx ? 0 : 3);
    // Any count whose high byte has its six top bits set is blank (as the cell shows it): no
    // frequency is stored, and no sub-band is filed for one.
    const bool blankCount = (image[std::size_t(count + 2)] & 0xFC) == 0xFC;
    if (cell.rx && !blankCount) {
        const long long n = image[std::size_t(count)] | image[std::size_t(count + 1)] << 8 | image[std::size_t(count + 2)] << 16;
        const long long hz = n * (image[std::size_t(at::RxStep + cell.channel)] ? 6250 : 5000) +
                             (AddIF(image) ? 45100000 : -45100000);
        SetSubBand(image, cell.channel, double(hz) / 1e6);
    }
    if (!afterDeletion)
        JudgeTalkaround(image, cell.channel, FrequencyText(image, cell.channel, true, AddIF(image)),
                        FrequencyText(image, cell.channel, false, AddIF(image)));
    return image;
}

// Deleting a side's frequency: the blank count, the receive sub-band 0, out of the scan list.
Bytes Deleted(const Cell& cell, Bytes image)
{
    const int n = cell.channel;
    if (cell.rx)
        SetSubBand(image, n, 0);
    const int count = at::Record(n) + (cell.rx ? 0 : 3);
    At(image, count) = 0;
    At(image, count + 1) = 0;
    At(image, count + 2) = 0xFC;
    bool listed = false;
    for (int k = 1; k <= ChannelsInUse(image); ++k)
        listed = listed || image[std::size_t(at::ScanMember + k)] == n;
    if (listed) {
        At(image, at::ScanMember + n) = 0;
        if (n <= 8)
            At(image, at::ScanMaskLo) &= std::uint8_t(~(1 << (n - 1)));
        else
            At(image, at::ScanMaskHi) &= std::uint8_t(~(1 << (n - 9)));
    }
    return image;
}

// The commit of a typed frequency: the image it leaves, and whether it took the value.
std::pair<bool, Bytes> CommitFrequency(const Cell& cell, const QString& typed, const Bytes& before, bool afterDeletion)
{
    const QString t = CellEditorText(typed);
    const Band band = BandOf(before[at::Model]).value_or(Band{0, 0, false});
    const bool prioGuarded = before[at::PrioChannel] == cell.channel && (before[at::Options] & 0x02);
    if (!Numeric(t)) {
        if (!t.isEmpty() || prioGuarded)
            return {false, Refused(cell, before, afterDeletion)};
        return {true, Deleted(cell, before)};
    }
    const double f = t.toDouble();
    if (f < band.low || f > band.high)
        return {false, Refused(cell, before, afterDeletion)};
    const double offset = cell.rx ? (band.addIF ? -45.1 : 45.1) : 0.0;
    const double hz = f * 1000000.0 + offset * 1000000.0;
    const long whole = Nearest(hz);
    int raster = 0;
    if (whole % 6250 == 0)
        raster = 6250;
    else if (whole % 5000 == 0)
        raster = 5000;
    else
        return {false, Refused(cell, before, afterDeletion)};
    Bytes image = before;
    At(image, (cell.rx ? at::RxStep : at::TxStep) + cell.channel) = raster == 6250 ? 1 : 0;
    if (cell.rx)
        SetSubBand(image, cell.channel, f);
    const long n = Nearest(hz / raster);
    const int count = at::Record(cell.channel) + (cell.rx ? 0 : 3);
    for (int i = 0; i < 3; ++i)
        At(image, count + i) = std::uint8_t((n >> (8 * i)) & 0xFF);
    // The cell shows the typed value (five decimals are exact within a band of nine characters).
    const QString shown = MhzText(std::llround(f * 1e5) * 10);
    const QString other = FrequencyText(image, cell.channel, !cell.rx, band.addIF);
    JudgeTalkaround(image, cell.channel, cell.rx ? shown : other, cell.rx ? other : shown);
    return {true, image};
}

// ---- User-tone boxes ------------------------------------------------------------------------

struct ToneBox {
    bool rx;
    int index;
};

std::optional<ToneBox> ToneBoxOf(const QString& control)
{
    static const QRegularExpression name(QStringLiteral("^txtTPL_(Rx|Tx)Frequency\\(([012])\\)$"));
    const auto m = name.match(control);
    if (!m.hasMatch())
        return std::nullopt;
    return ToneBox{m.captured(1) == QLatin1String("Rx"), m.captured(2).toInt()};
}

bool ToneNumeric(const QString& text) { return Numeric(text.trimmed()); }

// The box's text after the keys: digits, the point and codes 1 to 32 pass, five characters at
// most; a text that is not a number, above 255 or "0000" empties the box.
QString ToneBoxText(const QString& typed)
{
    QString text;
    for (const QChar c : typed) {
        if (c == QLatin1Char('\b')) {
            text.chop(1);
        } else if (c.isDigit() || c == QLatin1Char('.') || (c.unicode() >= 1 && c.unicode() <= 32)) {
            if (c.unicode() < 32 && c != QLatin1Char('\b'))
                continue; // a control key types nothing
            if (text.size() >= 5)
                continue;
            text += c;
        }
        if (!text.isEmpty() && (!ToneNumeric(text) || text.trimmed().toDouble() > 255 || text == QLatin1String("0000")))
            text.clear();
    }
    return text;
}

// "#.0" of a numeric text, as the text of tenths; none when the rounding is a tie.
std::optional<long> Tenths(const QString& text)
{
    const QString t = text.trimmed();
    const int point = t.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? t : t.left(point);
    QString decimals = point < 0 ? QString() : t.mid(point + 1);
    long tenths = whole.toLong() * 10 + (decimals.isEmpty() ? 0 : decimals[0].digitValue());
    const QString rest = decimals.mid(1);
    static const QRegularExpression tie(QStringLiteral("^50*$"));
    if (tie.match(rest).hasMatch())
        return std::nullopt;
    if (!rest.isEmpty() && rest[0].digitValue() >= 5)
        ++tenths;
    return tenths;
}

double ToneValue(long tenths) { return ToneText(int(tenths)).value_or(QStringLiteral("0")).toDouble(); }

// The encoders' arithmetic, each step one double operation in the order given.
void EncodeRx(Bytes& image, int i, double f)
{
    const double R = 1.0 / 57600, S = 1.0 / 921600;
    const int base = at::ToneGroups + at::ToneGroupSize * i;
    PutWord(image, at::UserToneRx + 2 * i, Nearest(f * 10));
    PutWord(image, base + 0, Nearest((1 / (f + f * 0.015)) / R));
    PutWord(image, base + 2, Nearest((1 / (f - f * 0.015)) / R));
    At(image, base + 4) = std::uint8_t(Nearest(0.07 / (1 / f) + 0.5));
    const double n = double(Nearest((1 / f) / R));
    const bool high = f >= 200;
    PutWord(image, base + 7, Nearest(((n + n / 2) + n / 12) + 2 * n));
    PutWord(image, base + 9, high ? Nearest(((n + n / 2) - (n / 12 + (n / 12) / 2)) + 2 * n) : Nearest(((n + n / 2) - n / 12) + 2 * n));
    PutWord(image, base + 13, Nearest(((n + n / 3) + n / 12) + 2 * n));
    PutWord(image, base + 15, high ? Nearest(((n + n / 3) - (n / 12 + (n / 12) / 2)) + 2 * n) : Nearest(((n + n / 3) - n / 12) + 2 * n));
    PutWord(image, at::UserToneRxStep + 2 * i, Nearest((((1 / f) / 1.5) / 8) / S));
}

void EncodeTx(Bytes& image, int i, double f)
{
    const double S = 1.0 / 921600;
    const int base = at::ToneGroups + at::ToneGroupSize * i;
    PutWord(image, at::UserToneTx + 2 * i, Nearest(f * 10));
    PutWord(image, base + 5, Nearest(((1 / f) / 16) / S));
    PutWord(image, base + 11, Nearest((((1 / f) / 2) / 8) / S));
    PutWord(image, base + 17, Nearest((((1 / f) / 1.5) / 8) / S));
}

// The flag bits of one side from the values of its three boxes.
void ToneFlagsOf(Bytes& image, bool rx, const double values[3])
{
    for (int k = 0; k < 3; ++k) {
        const int bit = rx ? 1 << (2 * k) : 1 << (2 * k + 1);
        const bool set = rx ? values[k] < 151.4 : values[k] <= 77.0;
        for (int byte : rx ? std::vector<int>{at::ToneFlags, at::ToneFlagsRx} : std::vector<int>{at::ToneFlags})
            At(image, byte) = set ? std::uint8_t(image[std::size_t(byte)] | bit) : std::uint8_t(image[std::size_t(byte)] & ~bit);
    }
}

std::optional<Bytes> CommitTone(const ToneBox& box, const QString& typed, const Bytes& before)
{
    const QString text = ToneBoxText(typed);
    if (text.isEmpty() || !ToneNumeric(text))
        return std::nullopt;
    const auto tenths = Tenths(text);
    if (!tenths)
        return std::nullopt;
    const double f = ToneValue(*tenths);
    if (!(f >= 67 && f <= 255))
        return std::nullopt;
    Bytes image = before;
    double values[3];
    for (int k = 0; k < 3; ++k)
        values[k] = k == box.index ? f : ToneValue(ToneWord(before, box.rx, k));
    if (box.rx)
        EncodeRx(image, box.index, f);
    else
        EncodeTx(image, box.index, f);
    ToneFlagsOf(image, box.rx, values);
    return image;
}

// ---- Values to type -------------------------------------------------------------------------

// A frequency in hertz as a technician types it: trailing zeros of the decimals left off.
QString Typed(long long hz)
{
    QString text = MhzText(hz);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
} // namespace

bool Judges(const QString& control, int row, int col)
{
    return FrequencyCell(control, row, col) || ToneBoxOf(control);
}

bool Judges(const TypedEntry& entry, const CodeplugBytes& before)
{
    if (const auto cell = FrequencyCell(entry.control, entry.row, entry.col)) {
        const int record = at::Record(cell->channel);
        return cell->channel <= before[at::ChannelCount] && BandOf(before[at::Model]) &&
               before[std::size_t(record + 6)] <= 130 && before[std::size_t(record + 7)] <= 130;
    }
    if (const auto box = ToneBoxOf(entry.control)) {
        for (int k = 0; k < 3; ++k)
            if (k != box->index && ToneWord(before, box->rx, k) == 0)
                return false;
        const QString text = ToneBoxText(entry.text);
        return text.isEmpty() || Tenths(text).has_value();
    }
    return false;
}

std::optional<CodeplugBytes> ExpectedAfterEntry(const TypedEntry& entry, const CodeplugBytes& before)
{
    if (const auto cell = FrequencyCell(entry.control, entry.row, entry.col)) {
        const auto [accepted, image] = CommitFrequency(*cell, entry.text, before, false);
        return accepted ? std::optional<CodeplugBytes>(image) : std::nullopt;
    }
    if (const auto box = ToneBoxOf(entry.control))
        return CommitTone(*box, entry.text, before);
    return std::nullopt;
}

CodeplugBytes ExpectedAfterRefusal(const TypedEntry& entry, const CodeplugBytes& before, bool afterDeletion)
{
    if (const auto cell = FrequencyCell(entry.control, entry.row, entry.col))
        return Refused(*cell, before, afterDeletion);
    return before;
}

QString SampleEntryText(const QString& control, int row, int col, unsigned pick, const CodeplugBytes& image)
{
    if (const auto cell = FrequencyCell(control, row, col)) {
        const auto band = BandOf(image[at::Model]);
        if (!band)
            return {};
        const long long low = band->low * 1000000LL, span = (band->high - band->low) * 1000000LL;
        const unsigned r = pick / 16;
        switch (pick % 16) {
        case 0: // the other side's frequency, for talkaround
            if (const QString other = FrequencyText(image, row, !cell->rx, band->addIF); !other.isEmpty())
                return Typed(std::llround(other.toDouble() * 1e6));
            [[fallthrough]];
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: return Typed(low + 6250LL * (r % (span / 6250 + 1)));
        case 6:
        case 7:
        case 8: return Typed(low + 5000LL * (r % (span / 5000 + 1)));
        case 9: return Typed(cell->rx ? low : low + span); // a band limit
        case 10: return Typed(low - 1000000LL * (1 + r % 40)); // below the band
        case 11: return Typed(low + span + 25000LL * (1 + r % 400)); // above it
        case 12: return Typed(low + 6250LL * (r % (span / 6250)) + 1000); // on neither raster
        case 13: return QStringLiteral("%1.1.5").arg(band->low + int(r % 10)); // two points
        case 14: return QStringLiteral("%1.%2").arg(band->low).arg(r % 100000, 5, 10, QLatin1Char('0')).left(9);
        default: return QStringLiteral("%1").arg(r % 1000); // a whole number, mostly out of band
        }
    }
    if (ToneBoxOf(control)) {
        const unsigned r = pick / 8;
        switch (pick % 8) {
        case 0:
        case 1:
        case 2: return QStringLiteral("%1.%2").arg(67 + r % 189).arg(r % 10);
        case 3: return QString::number(67 + r % 189);
        case 4: return QStringLiteral("%1.%2").arg(60 + r % 7).arg(r % 10); // below 67
        case 5: return QStringLiteral("255.%1").arg(1 + r % 9);              // just above 255
        case 6: return QStringLiteral("2%1").arg(56 + r % 44);               // refused while typed
        default: return QStringLiteral("1 2");                                 // a blank inside
        }
    }
    return {};
}

} // namespace oracle
