/*
 * Turns the bytes of a codeplug image into the texts the editor shows for them: band limits,
 * channel-grid cells, squelch and user-tone texts, button choices, scan lists, and the serial,
 * kit, version, model and range labels. Every function reads the image it is given and keeps no
 * state beyond the constant tables here. CellText builds on FrequencyText and SquelchText, and
 * FrequencyText formats through MhzText. Most texts depend on the model byte (band, power) and the
 * region byte (channel count, model number).
 */
#include "image_reader.h"

#include <cstdlib>

namespace oracle {
namespace {
// Indexed by squelch code minus one, for codes 1 to 42 in SquelchText.
const char* const TplTones[42] = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
    "186.2", "192.8", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8",
    "250.3", "254.1"};
// Indexed by squelch code minus 43, so its 85 entries cover codes 43 to 127.
const char* const DplCodes[85] = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073", "074", "114",
    "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162", "165", "172", "174", "205",
    "223", "226", "243", "244", "245", "251", "261", "263", "265", "271", "306", "311", "315", "331", "343",
    "346", "351", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
    "503", "506", "516", "525", "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654",
    "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};
// Indexed by button code minus one; ButtonName returns empty for any code outside 1 to 12.
const char* const ButtonNames[12] = {"Hi/Low Power", "Volume Set", "Monitor", "Sticky Monitor",
                                     "Scan", "Repeater/Talkaround", "PL/DPL", "Unassigned",
                                     "Battery Save Mode", "Squelch", "Nuisance Channel Delete", "Button Lock"};

struct ModelRow {
    int region, model;
    const char* number;
};
// ModelText returns the number of the first row whose region and exact model byte both match.
const ModelRow ModelRows[] = {
    {1, 3, "TQM01XR70000"},  {1, 2, "TQM02XR70000"},  {2, 3, "TQM03XR70000"},  {2, 2, "TQM04XR70000"},
    {3, 3, "TQM05XR70000"},  {3, 2, "TQM06XR70000"},  {4, 3, "TQM07XR70000"},  {4, 7, "TQM08XR70000"},
    {5, 3, "TQM09XR70000"},  {5, 7, "TQM10XR70000"},  {6, 1, "TQM11XR70000"},  {6, 0, "TQM12XR70000"},
    {7, 1, "TQM13XR70000"},  {7, 0, "TQM14XR70000"},  {8, 1, "TQM15XR70000"},  {8, 0, "TQM16XR70000"},
    {8, 4, "TQM17XR70000"},  {9, 1, "TQM18XR70000"},  {9, 5, "TQM19XR70000"},  {10, 1, "TQM20XR70000"},
    {10, 5, "TQM21XR70000"}};

// Single-power models show "2W" in the power column and lose code 1 from both short- and
// long-press choices.
bool SinglePower(int modelByte) { return modelByte == 5 || modelByte == 7; }

QString OnOff(bool on) { return on ? QStringLiteral("On") : QStringLiteral("Off"); }

// Characters of a zero-padded text field, up to its first zero byte.
QString FieldText(const CodeplugBytes& image, int offset, int size)
{
    QString text;
    // Each byte becomes one character by its code value; a field with no zero byte is read to its
    // full size.
    for (int i = 0; i < size && image[std::size_t(offset + i)] != 0; ++i)
        text += QChar(image[std::size_t(offset + i)]);
    return text;
}
} // namespace

std::optional<Band> BandOf(int modelByte)
{
    // Only the low nibble selects the band, so 0x13 reads as code 3, 148 to 174 MHz.
    switch (modelByte & 0x0F) {
    case 0: return Band{403, 425, true};
    case 1: return Band{450, 470, true};
    case 2: return Band{136, 150, false};
    case 3: return Band{148, 174, false};
    case 4: return Band{490, 512, true};
    default: return std::nullopt;
    }
}

int ChannelsInUse(const CodeplugBytes& image)
{
    // Regions 4 and 9 use 8 channels, all others 16.
    const int region = image[at::Region];
    return region == 4 || region == 9 ? 8 : 16;
}

// The decimals are five digits of 10 Hz, so any remainder below 10 Hz is dropped, and a zero whole
// part is left off: 146520000 gives "146.52000", 500000 gives ".50000".
QString MhzText(long long hz)
{
    const QString sign = hz < 0 ? QStringLiteral("-") : QString();
    const long long a = std::llabs(hz);
    const long long whole = a / 1000000;
    return sign + (whole ? QString::number(whole) : QString()) + QLatin1Char('.') +
           QStringLiteral("%1").arg(a % 1000000 / 10, 5, 10, QLatin1Char('0'));
}

QString FrequencyText(const CodeplugBytes& image, int channel, bool rx, bool addIF)
{
    const int count = at::Record(channel) + (rx ? 0 : 3);
    // Any third byte with its six top bits set is the blank marker and shows as an empty cell.
    if ((image[std::size_t(count + 2)] & 0xFC) == 0xFC)
        return {};
    // A little-endian 24-bit count of steps; the side's step flag picks 6250 or 5000 Hz. A count
    // of 23443 at 6250 is 146518750 Hz, then 45.1 MHz is added or subtracted on the receive side.
    const long long n = image[std::size_t(count)] | image[std::size_t(count + 1)] << 8 | image[std::size_t(count + 2)] << 16;
    const int flag = image[std::size_t((rx ? at::RxStep : at::TxStep) + channel)];
    long long hz = n * (flag ? 6250 : 5000);
    if (rx)
        hz += addIF ? 45100000 : -45100000;
    return MhzText(hz);
}

std::optional<QString> SquelchText(int code, bool inverted)
{
    // Each text starts with a space; the inverted flag matters only for the DPL range, choosing "
    // IDPL: " over " DPL: ".
    if (code == 0)
        return QStringLiteral(" CSQ");
    if (code <= 42)
        return QStringLiteral(" TPL: %1 Hz").arg(QLatin1String(TplTones[code - 1]));
    if (code <= 127)
        return (inverted ? QStringLiteral(" IDPL: ") : QStringLiteral(" DPL: ")) + QLatin1String(DplCodes[code - 43]);
    if (code <= 130)
        return QStringLiteral(" TPL%1").arg(code - 127);
    return std::nullopt;
}

std::optional<QString> CellText(const CodeplugBytes& image, int channel, int col, bool addIF)
{
    const int record = at::Record(channel);
    // Record bytes 8 and 9 hold the flag bits read by the columns below.
    const int a = image[std::size_t(record + 8)], b = image[std::size_t(record + 9)];
    // A known band overrides the addIF argument, which is used only when the model byte has no
    // band.
    if (const auto band = BandOf(image[at::Model]))
        addIF = band->addIF;
    switch (col) {
    case 1: return FrequencyText(image, channel, true, addIF);
    case 2: return SquelchText(image[std::size_t(record + 6)], b & 0x20);
    case 3: return a & 0x20 ? QStringLiteral("Tight") : QStringLiteral("Normal");
    // Both low bits set show "3", bit 1 alone "2", otherwise "1".
    case 4: return (a & 3) == 3 ? QStringLiteral("3") : a & 2 ? QStringLiteral("2") : QStringLiteral("1");
    case 5: return FrequencyText(image, channel, false, addIF);
    case 6: return SquelchText(image[std::size_t(record + 7)], b & 0x40);
    case 7:
        return SinglePower(image[at::Model]) ? QStringLiteral("2W") : a & 0x80 ? QStringLiteral("H") : QStringLiteral("L");
    case 8: return OnOff(a & 0x10);
    case 9: return OnOff(a & 0x40);
    // Bit 3 off shows "None"; with it on, bit 2 chooses "240" over "180".
    case 10: return !(a & 8) ? QStringLiteral("None") : a & 4 ? QStringLiteral("240") : QStringLiteral("180");
    case 11: return OnOff(b & 0x10);
    case 12: return b & 0x80 ? QStringLiteral("25") : QStringLiteral("12.5");
    case 13: return OnOff(b & 0x02);
    default: return std::nullopt;
    }
}

std::optional<QString> ToneText(int word)
{
    // The word is in tenths and a whole part of zero is left off: 885 gives "88.5", 5 gives ".5".
    if (word == 0)
        return std::nullopt;
    return (word >= 10 ? QString::number(word / 10) : QString()) + QLatin1Char('.') + QString::number(word % 10);
}

int ToneWord(const CodeplugBytes& image, bool rx, int index)
{
    // Three little-endian 16-bit words per side, two bytes apart, index 0 to 2.
    const int offset = (rx ? at::UserToneRx : at::UserToneTx) + 2 * index;
    return image[std::size_t(offset)] | image[std::size_t(offset + 1)] << 8;
}

const TimerShown Timers[5] = {{"txtTotTime", at::TotTime, 10, 10, 600},
                              {"txtTotPenaltyTime", at::TotPenalty, 1, 1, 10},
                              {"txtScanSpeedTime", at::ScanSpeed, 10, 50, 500},
                              {"txtScanDelayTime", at::ScanDelay, 500, 500, 9500},
                              {"txtLookBackTime", at::LookBack, 250, 250, 5000}};

QString ButtonName(int code)
{
    return code >= 1 && code <= 12 ? QLatin1String(ButtonNames[code - 1]) : QString();
}

QList<int> ShortPressCodes(int modelByte)
{
    QList<int> codes;
    // Short-press codes run up to 10; single-power models start at 2.
    for (int c = SinglePower(modelByte) ? 2 : 1; c <= 10; ++c)
        codes << c;
    return codes;
}

QList<int> LongPressCodes(int shortCode, int modelByte)
{
    QList<int> codes;
    // Codes 11, 12 and any unlisted short code offer no long-press choice.
    switch (shortCode) {
    case 2:
    case 4: codes = {8}; break;
    case 3: codes = {4, 8}; break;
    case 5: codes = {1, 2, 6, 7, 8, 9, 10, 11, 12}; break;
    case 1:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: codes = {1, 2, 6, 7, 8, 9, 10, 12}; break;
    default: return {};
    }
    if (SinglePower(modelByte))
        codes.removeAll(1);
    return codes;
}

ScanLists ScanListsOf(const CodeplugBytes& image)
{
    ScanLists lists;
    QList<int> members;
    for (int n = 1; n <= ChannelsInUse(image); ++n) {
        // A zero byte means the channel is not in the list and its own number goes to the other
        // list; a member adds its stored value, and both are written as three zero-padded digits.
        if (const int value = image[std::size_t(at::ScanMember + n)])
            members << value;
        else
            lists.others << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    }
    std::sort(members.begin(), members.end()); // the list box keeps its entries sorted
    for (int value : members)
        lists.members << QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
    return lists;
}

QString SerialText(const CodeplugBytes& image)
{
    // A serial whose ten bytes are all 255 shows as empty.
    for (int i = 0; i < 10; ++i)
        if (image[std::size_t(at::Serial + i)] < 255)
            return FieldText(image, at::Serial, 10);
    return {};
}

QString KitText(const CodeplugBytes& image) { return FieldText(image, at::Kit, 16); }

QString CodeplugVersionText(const CodeplugBytes& image)
{
    const int model = image[at::Model];
    int last = image[at::CodeplugVersion + 3];
    // A last byte of 10 or more marks a development version shown with its own digit; otherwise
    // the digit comes from the kit, so bytes 1, 2, 0x0A, 3 on model 0 show "R12.A0".
    const bool development = last >= 10;
    if (!development) // shown (and stored) as the kit's variant: 1 for a B kit of models 1 and 3
        last = (model == 1 || model == 3) && image[at::Kit + 8] == 'B' ? 1 : 0;
    return (development ? QStringLiteral("D") : QStringLiteral("R")) + QString::number(image[at::CodeplugVersion]) +
           QString::number(image[at::CodeplugVersion + 1]) + QLatin1Char('.') +
           QString::number(image[at::CodeplugVersion + 2], 16).toUpper() + QString::number(last, 16).toUpper();
}

QString FirmwareVersionText(const CodeplugBytes& image)
{
    // Only the low nibble of each byte is used.
    const int a = image[at::FirmwareVersion] & 15, b = image[at::FirmwareVersion + 1] & 15,
              c = image[at::FirmwareVersion + 2] & 15, d = image[at::FirmwareVersion + 3] & 15;
    const int model = image[at::Model];
    QString suffix;
    // Models 0 and 2 always take ".UV1"; models 1 and 3 take ".UV2" unless kit byte 8 is 'A'.
    if (model == 0 || model == 2)
        suffix = QStringLiteral(".UV1");
    else if ((model == 1 || model == 3) && image[at::Kit + 8] != 'A')
        suffix = QStringLiteral(".UV2");
    return (d <= 10 ? QStringLiteral("R") : QStringLiteral("D")) + QString::number(a) + QString::number(b) +
           QLatin1Char('.') + QString::number(c) + QString::number(d, 16).toUpper() + suffix;
}

std::optional<QString> ModelText(const CodeplugBytes& image)
{
    int region = image[at::Region];
    // Region 18 reads as region 2; a region outside 1 to 10 gives an empty text, while a known
    // region with no matching row gives no value.
    if (region == 18)
        region = 2;
    if (region < 1 || region > 10)
        return QString();
    for (const ModelRow& row : ModelRows)
        if (row.region == region && row.model == image[at::Model])
            return QLatin1String(row.number);
    return std::nullopt;
}

QString RangeText(const CodeplugBytes& image)
{
    const auto band = BandOf(image[at::Model]);
    if (!band)
        return {};
    // Band code 3 shows its low end as 150 unless the region is 18, e.g. "150.00000 ~ 174.00000
    // MHz".
    const int low = (image[at::Model] & 0x0F) == 3 && image[at::Region] != 18 ? 150 : band->low;
    return QStringLiteral("%1.00000 ~ %2.00000 MHz").arg(low).arg(band->high);
}

} // namespace oracle
