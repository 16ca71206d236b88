/*
 * Converts the settings tab's values to and from image bytes without touching any control: option
 * bits, programmable-button codes and the lists that offer them, scan-list membership and mask
 * bits, timer steps, and the status-bar help texts. Handlers call one function for each byte they
 * change. The only shared state is the help table, built once on first use.
 */
#include "mainwindow/settings_codec.h"

#include "platform/runtime_error.h"
#include "platform/text_rules.h"

#include <QHash>
#include <algorithm>

// ---- Option switches ----
int OptionWriteMask(OptionSwitch option)
{
    switch (option) {
    case OptionSwitch::QuickKey: return 0x01;
    case OptionSwitch::PrioScan: return 0x02;
    case OptionSwitch::TotEnable: return 0x04;
    case OptionSwitch::ScanEnable: return 0x08;
    case OptionSwitch::PowerSave: return 0x60;
    case OptionSwitch::TalkbackScan: return 0x80;
    }
    // Reached only by a value outside the enumeration; a mask of 0 makes WithOption return the
    // byte unchanged and OptionTicked return false.
    return 0;
}

int WithOption(int flags, OptionSwitch option, bool ticked)
{
    const int mask = OptionWriteMask(option);
    // The & 0xFF keeps a byte, since ~mask sets every high bit: flags 0x6F with PowerSave unticked
    // give 0x6F & ~0x60 = 0x0F.
    return (ticked ? flags | mask : flags & ~mask) & 0xFF;
}

bool OptionTicked(int flags, OptionSwitch option)
{
    // Battery save writes two bits but reads only 0x40, so a byte holding 0x20 alone reads as
    // unticked.
    const int mask = option == OptionSwitch::PowerSave ? 0x40 : OptionWriteMask(option);
    return (flags & mask) != 0;
}

// ---- Programmable buttons ----
QString ButtonFunctionName(int code)
{
    static const char* const names[] = {"Hi/Low Power", "Volume Set", "Monitor", "Sticky Monitor",
                                        "Scan", "Repeater/Talkaround", "PL/DPL", "Unassigned",
                                        "Battery Save Mode", "Squelch", "Nuisance Channel Delete", "Button Lock"};
    // Guards the array index: code 0 would read before the table and code 13 past its end.
    if (code < 1 || code > 12)
        return QString();
    return QString::fromLatin1(names[code - 1]);
}

bool SinglePowerModel(int modelCode) { return modelCode == 5 || modelCode == 7; }

namespace {
std::vector<int> WithoutHiLowPower(std::vector<int> codes, int modelCode)
{
    // Erase-remove drops code 1 and keeps the other codes in order, so on models 5 and 7 the lists
    // begin at code 2.
    if (SinglePowerModel(modelCode))
        codes.erase(std::remove(codes.begin(), codes.end(), 1), codes.end());
    return codes;
}
} // namespace

std::vector<int> ShortPressCodes(int modelCode)
{
    return WithoutHiLowPower({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, modelCode);
}

std::vector<int> LongPressCodes(int shortCode, int modelCode)
{
    switch (shortCode) {
    case 2:
    // Volume Set and Sticky Monitor allow only Unassigned on a long press; Monitor also allows
    // Sticky Monitor.
    case 4: return {8};
    case 3: return {4, 8};
    // "Nuisance Channel Delete" only goes with a short press on "Scan".
    case 5: return WithoutHiLowPower({1, 2, 6, 7, 8, 9, 10, 11, 12}, modelCode);
    case 1:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: return WithoutHiLowPower({1, 2, 6, 7, 8, 9, 10, 12}, modelCode);
    // Short-press code 0 (nothing chosen) or any code above 10 offers no long-press entries.
    default: return {};
    }
}

// ---- Scan list ----
QString ChannelEntryText(int channel) { return FormatNumber(channel, QStringLiteral("000")); }

int ListedChannels(int regionCode) { return regionCode == 4 || regionCode == 9 ? 8 : 16; }

ScanListView ScanListOf(const CodeplugImage& image, int channels)
{
    ScanListView view;
    for (int i = 0; i < channels; ++i) {
        // A nonzero membership byte is listed by its stored value, not by its position, so a byte
        // holding 20 shows as "020".
        const int member = image[ScanMemberBase + 1 + i];
        if (member != 0)
            view.members << ChannelEntryText(member);
        else
            view.others << ChannelEntryText(i + 1);
    }
    return view;
}

int ScanMemberChannel(const CodeplugImage& image, int entry, int channels)
{
    // A valid entry already names its channel; only other values are searched by byte content,
    // e.g. entry 20 found in byte ScanMemberBase + 3 gives channel 3.
    if (entry >= 1 && entry <= 16)
        return entry;
    for (int n = 1; n <= channels; ++n)
        if (image[ScanMemberBase + n] == entry)
            return n;
    return 0;
}

void PutIntoScanList(CodeplugImage& image, int channel)
{
    // Raises instead of writing outside the sixteen membership bytes and their two mask bytes.
    if (channel < 1 || channel > 16)
        throw RuntimeError(ErrSubscriptOutOfRange);
    image[ScanMemberBase + channel] = channel;
    // Channels 1 to 8 set bits 0 to 7 of ScanMaskLo and 9 to 16 those of ScanMaskHi: channel 10
    // sets 1 << 1 = 0x02 in the high byte.
    if (channel <= 8)
        image[ScanMaskLo] = image[ScanMaskLo] | (1 << (channel - 1));
    else
        image[ScanMaskHi] = image[ScanMaskHi] | (1 << (channel - 9));
}

// ---- Timer fields ----
const TimerScale& ScaleOf(TimerField field)
{
    // Indexed by the TimerField value, so the rows must stay in the enumeration's order; each row
    // is byte, step, min, max.
    static const TimerScale scales[] = {
        {TotTime, 10, 10, 600},        {TotPenaltyTime, 1, 1, 10},     {ScanSpeedTime, 10, 50, 500},
        {ScanDelayTime, 500, 500, 9500}, {LookBackTime, 250, 250, 5000},
    };
    return scales[int(field)];
}

int TimerKeyValue(TimerField field, double shown, bool up)
{
    const TimerScale& scale = ScaleOf(field);
    // Scan speed showing 490 with Up gives 500; showing 500 or more it stays at 500.
    if (up)
        return shown >= scale.max ? scale.max : int(shown) + scale.step;
    return shown <= scale.min ? scale.min : int(shown) - scale.step;
}

// Stored in steps: a scan hang time of 2000 ms with step 500 becomes byte 4, CByte doing the
// rounding and the range check.
int TimerByte(TimerField field, double shown) { return CByte(shown / ScaleOf(field).step); }

// ---- Priority scan channel ----
bool PriorityChannelOutside(double channel, const QStringList& others)
{
    // Entries compare as numbers, so "005" matches channel 5.
    return std::any_of(others.begin(), others.end(), [channel](const QString& entry) { return Val(entry) == channel; });
}

// ---- Status-bar help ----
namespace {
const QHash<QString, QString>& HelpTable()
{
    // The lambda runs once, on the first call; add lets several controls share one text, such as a
    // timer's box and its up-down.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const auto add = [&t](std::initializer_list<const char*> controls, const char* text) {
            for (const char* control : controls)
                t.insert(QString::fromLatin1(control), QString::fromLatin1(text));
        };
        add({"Frame1"}, "Scan List");
        add({"Frame2"}, "User Defined TPL ");
        add({"Frame3"}, "Programmable Button Selection");
        add({"fraScan"}, "Scan Type Selection");
        add({"fraTot"}, "Time Out Timer (TOT) Selection");
        add({"chkPowerSaveEnable"}, "Battery Save Mode Enable Option");
        add({"chkPrioScanEnable"}, "Priority Scan Enable Option");
        add({"chkQuickKey"}, "Quick Key Override Enable Option");
        add({"chkScanEnable"}, "Normal Scan Enable Option");
        add({"chkTotEnable"}, "TOT (Time Out Timer) Enable Option");
        add({"chkTalkbakScan"}, "Talkback Scan Enable Option ");
        add({"CmdAdd"}, "Scan List Add Button");
        add({"CmdRemove"}, "Scan List Remove Button");
        add({"LstChannel"}, "Channel List");
        add({"LstScan"}, "Scan List Channel");
        add({"Label1"}, "Channel");
        add({"Label21"}, "Scan List");
        add({"Label2"}, "Programmable Button 1 Short Press");
        add({"Label3"}, "Programmable Button 1 Long Press");
        add({"Label4"}, "Programmable Button 2 Short Press");
        add({"Label5"}, "Programmable Button 2 Long Press");
        add({"lblTPL1"}, "TPL1 (Hz)");
        add({"lblTPL2"}, "TPL2 (Hz)");
        add({"lblTPL3"}, "TPL3 (Hz)");
        add({"txtTPL_RxFrequency", "txtTPL_TxFrequency"}, "TPL Frequency : 67 to 255Hz");
        add({"lblScanSpeedTime"}, "Scan Speed (msec)");
        add({"txtScanSpeedTime", "udScanSpeedTime"}, "Scan Speed Time : 50 to 500msec");
        add({"lblScanDelayTime"}, "Scan Hang Time (msec)");
        add({"txtScanDelayTime", "udScanDelayTime"}, "Scan Hang Time : 500 to 9500msec");
        add({"lblLookBackTime"}, "Scan Interval Time (msec)");
        add({"txtLookBackTime", "udLookBackTime"}, "Scan Interval Time : 250 to 5000msec");
        add({"lblPrioScanChNo"}, "Prio. Scan Ch. No.");
        add({"lblTotTime"}, "TX Time Out Time (sec)");
        add({"txtTotTime", "udTotTime"}, "TX Time Out Time : 10 to 600sec");
        add({"lblTotPenaltyTime"}, "TOT Warning Time (sec)");
        add({"txtTotPenaltyTime", "udTotPenaltyTime"}, "TOT Warning Time : 1 to 10sec");
        add({"Label10", "lblPassWord", "txtPassword"}, "Input Password 8 Characters");
        add({"lblSuper", "txtSuper"}, "Input Regional Super Verodo Number 16 Characters");
        add({"lblSerial", "lblSerial_Num", "txtSerial"}, "Serial Number (Read Only)");
        add({"lblModel", "lblModel_Num"}, "Model Number (Read Only)");
        add({"lblFreqRange", "lblfrequency_range"}, "Frequency Range [MHz] (Read Only)");
        add({"Label18", "lblCodeplug"}, "Codeplug Version (Read Only)");
        add({"lblFirmware", "lblVersion"}, "Firmware Version (Read Only)");
        add({"sstMain"}, "Status");
        return t;
    }();
    return table;
}
} // namespace

QString PrioScanHelpText(int channelCount)
{
    // No space precedes "Ch": 16 channels give "Priority Scan Channel Number : 1 to 16Ch".
    return QStringLiteral("Priority Scan Channel Number : 1 to ") + QString::number(channelCount) + QStringLiteral("Ch");
}

QString StatusHelpText(const QString& controlName)
{
    // An element of a control array, "name(index)", has its array's text.
    const qsizetype paren = controlName.indexOf(QLatin1Char('('));
    // "txtTPL_TxFrequency(2)" is looked up as "txtTPL_TxFrequency"; a name missing from the table
    // gives an empty string.
    return HelpTable().value(paren < 0 ? controlName : controlName.left(paren));
}

QStringList StatusHelpControls()
{
    QStringList names = HelpTable().keys();
    // The priority channel's two controls have no table entry, since their text depends on the
    // channel count, so they are added here by hand.
    names << QStringLiteral("txtPrioScanChNo") << QStringLiteral("udPrioScanChNo");
    // Sorting gives a fixed alphabetical order, which the hash's keys do not have.
    names.sort();
    return names;
}
