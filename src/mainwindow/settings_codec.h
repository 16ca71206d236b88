#pragma once
// The radio-wide settings of the image as the settings tab shows them: the option switches of
// byte 5, the programmable-button function codes of bytes 240 to 243, the scan list of bytes 220
// to 235, 244 and 245, and the five timers of bytes 6 to 10. Pure logic: the handlers of the
// settings tab read and write the controls and call these for every byte they touch.
#include "codeplug/codeplug_image.h"

#include <QString>
#include <QStringList>
#include <vector>

// ---- Option switches (byte 5) ----
enum class OptionSwitch { QuickKey, PrioScan, TotEnable, ScanEnable, PowerSave, TalkbackScan };

// The bits a switch writes: 0x01, 0x02, 0x04, 0x08, 0x60 (battery save sets both bits), 0x80.
int OptionWriteMask(OptionSwitch option);
// The byte with the switch's bits set (ticked) or cleared; every other bit passes unchanged.
int WithOption(int flags, OptionSwitch option, bool ticked);
// Whether the byte shows the switch ticked. Battery save is read from bit 6 (0x40) alone.
bool OptionTicked(int flags, OptionSwitch option);

// ---- Programmable buttons (bytes 240 to 243) ----
// The function name of code 1 to 12 ("Hi/Low Power" .. "Button Lock"); empty for any other code.
QString ButtonFunctionName(int code);
// The models with one power level (model bytes 5 and 7) offer no "Hi/Low Power" (code 1).
bool SinglePowerModel(int modelCode);
// The short-press codes offered, in list order: 1 to 10, without 1 on a single-power model.
std::vector<int> ShortPressCodes(int modelCode);
// The long-press codes offered with short-press code 1 to 10, in list order, without 1 on a
// single-power model; empty for any other short-press code.
std::vector<int> LongPressCodes(int shortCode, int modelCode);
// The long-press code a short press chosen by hand selects: 8 "Unassigned".
constexpr int UnassignedFunction = 8;

// ---- Scan list (bytes 220 to 235, 244, 245) ----
// A channel as a list entry: three digits, "001" to "016".
QString ChannelEntryText(int channel);
// The two lists an image shows: the members (the stored membership values) and the channels
// outside the list, each in channel order, over the first `channels` channels (8 or 16).
struct ScanListView {
    QStringList members;
    QStringList others;
};
ScanListView ScanListOf(const CodeplugImage& image, int channels);
// The channel count the lists show for a region code: 8 for regions 4 and 9, else 16.
int ListedChannels(int regionCode);
// The channel whose membership byte a scan-list entry stands for: channel n for an entry of 1 to
// 16; for any other value (a damaged image), the first of the `channels` channels whose byte holds
// it, or 0 when none does.
int ScanMemberChannel(const CodeplugImage& image, int entry, int channels);
// Puts channel n (1 to 16) into the scan list: membership byte n, its mask bit set.
void PutIntoScanList(CodeplugImage& image, int channel);

// ---- Timer fields (bytes 6 to 10) ----
enum class TimerField { TotTime, TotPenaltyTime, ScanSpeedTime, ScanDelayTime, LookBackTime };
struct TimerScale {
    int byte;  // image byte
    int step;  // one image unit, in the shown unit; also the arrow step
    int min;   // shown range
    int max;
};
const TimerScale& ScaleOf(TimerField field);
// The text the Up (up = true) or Down key gives a field showing `shown`: one step, or the limit
// when the value is already at or beyond it.
int TimerKeyValue(TimerField field, double shown, bool up);
// The byte a shown value is stored as: value / step rounded to a whole number, half to even as
// the image's byte conversion rounds. Raises ErrOverflow outside 0 to 255.
int TimerByte(TimerField field, double shown);

// ---- Priority scan channel (byte 14) ----
// Whether the priority channel is among the channels outside the scan list (`others`, entries
// read as numbers). Only real entries count: nothing past the last entry matches.
bool PriorityChannelOutside(double channel, const QStringList& others);

// ---- Status-bar help ----
// The help text of a control of the editor form by its name ("txtTPL_RxFrequency(1)" shares its
// array's text); empty for a control without help. The priority channel's text is built from
// the channel count: PrioScanHelpText.
QString StatusHelpText(const QString& controlName);
QString PrioScanHelpText(int channelCount);
// The names of every control that has a help text of its own (the priority channel's two
// controls included).
QStringList StatusHelpControls();
