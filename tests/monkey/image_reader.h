#pragma once
// The monkey's own reading of the 384-byte image: the texts the editor's controls must show, from
// the radio's tables (layout, band plan, channel record, squelch codes, buttons, scan list,
// identity). Written for the checks without the program's decoders, so a decoder fault disagrees.
#include "codeplug/codeplug_image.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace oracle {

// Where the fields lie in the image.
namespace at {
constexpr int ChannelCount = 2, Model = 4, Options = 5, TotTime = 6, ScanSpeed = 7, ScanDelay = 8,
              LookBack = 9, TotPenalty = 10, PrioChannel = 14;
constexpr int Records = 16, RecordSize = 10;
constexpr int RxStep = 175, TxStep = 191;       // + channel number
constexpr int UserToneRx = 208, UserToneTx = 214; // + 2 x tone index
constexpr int ScanMember = 219;                 // + channel number
constexpr int Region = 237, ToneFlagsRx = 238, ToneFlags = 239, Buttons = 240;
constexpr int ScanMaskLo = 244, ScanMaskHi = 245;
constexpr int ToneGroups = 256, ToneGroupSize = 19, UserToneRxStep = 313;
constexpr int SubBand = 319;                    // + channel number
constexpr int Serial = 336, CodeplugVersion = 346, FirmwareVersion = 350, Kit = 354;
constexpr int Record(int channel) { return Records + RecordSize * (channel - 1); }
} // namespace at

// The band of a model byte (its low four bits), limits in whole MHz; none for codes above 4.
struct Band {
    int low, high;
    bool addIF; // the receive count lies 45.1 MHz below the receive frequency
};
std::optional<Band> BandOf(int modelByte);

int ChannelsInUse(const CodeplugBytes& image); // 8 in regions 4 and 9, else 16

// "###.####0" of a frequency given in hertz (five decimals, no leading zero).
QString MhzText(long long hz);
// One side's frequency cell: empty when blank. `addIF` decides the receive side.
QString FrequencyText(const CodeplugBytes& image, int channel, bool rx, bool addIF);
// A PL Option cell; none for the codes 131 to 255, whose cell keeps what it showed.
std::optional<QString> SquelchText(int code, bool inverted);
// Grid cell (row = channel, column 1 to 13); none where the image does not decide it. `addIF` is
// used when the image's band code names no band (the program keeps the previous image's then).
std::optional<QString> CellText(const CodeplugBytes& image, int channel, int col, bool addIF);

// A user-tone box ("#.0" of the tenths-of-hertz word); none for a zero word (the box keeps its text).
std::optional<QString> ToneText(int word);
int ToneWord(const CodeplugBytes& image, bool rx, int index);

// Timers as shown, in the order TotTime, TotPenaltyTime, ScanSpeedTime, ScanDelayTime, LookBackTime,
// with the least and greatest value the radio takes.
struct TimerShown {
    const char* box;
    int byte, step;
    int min, max;
};
extern const TimerShown Timers[5];

// The programmable buttons: function names by code, the short-press and long-press offers.
QString ButtonName(int code);
QList<int> ShortPressCodes(int modelByte);
QList<int> LongPressCodes(int shortCode, int modelByte);

// The scan list as the two list boxes show it ("001" to "016").
struct ScanLists {
    QStringList members, others;
};
ScanLists ScanListsOf(const CodeplugBytes& image);

// Identity texts: the serial field (empty when all ten bytes are 255), the kit field, the labels.
QString SerialText(const CodeplugBytes& image);
QString KitText(const CodeplugBytes& image);
QString CodeplugVersionText(const CodeplugBytes& image);
QString FirmwareVersionText(const CodeplugBytes& image);
// The model label; none when a known region has no row for the model byte (the label stays).
std::optional<QString> ModelText(const CodeplugBytes& image);
QString RangeText(const CodeplugBytes& image);

} // namespace oracle
