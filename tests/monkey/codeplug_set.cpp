/*
 * Builds the four codeplug images a walk opens and the image the simulated radio holds. BaseImage
 * overwrites all 16 channel records with the blank record and sets the shared header bytes.
 * FillChannels then writes frequencies, squelch codes and flag bits into the channels in use, and
 * SetOptions and PutIntoScanList tailor each variant. WalkCodeplugs builds the set once, in the
 * order priority, eight, plain, locked. RadioCodeplug copies the first of these and sets its
 * priority channel back to 1.
 */
#include "codeplug_set.h"

#include "channels/channel_record.h"
#include "channels/frequency_codec.h"
#include "mainwindow/settings_codec.h"

#include <cmath>

namespace {
// A radio of model 2 (136 to 150 MHz), receive counts with a 45.1 MHz offset.
CodeplugImage BaseImage(int channels, int region)
{
    // Every record from 1 to 16 gets the blank bytes, whatever the channel count, so channels past
    // the count read as blank.
    CodeplugImage image;
    for (int n = 1; n <= 16; ++n)
        for (int i = 0; i < ChannelRecordSize; ++i)
            image[ChannelRecordOffset(n) + i] = BlankChannelRecord[i];
    image[ChannelCount] = channels;
    image[StartMarker] = 165;
    image[ModelCode] = 2;
    image[RegionCode] = region;
    image[TotTime] = 18;
    image[ScanSpeedTime] = 10;
    image[ScanDelayTime] = 8;
    image[LookBackTime] = 16;
    image[TotPenaltyTime] = 5;
    image[Reserved13] = 10;
    image[PrioScanChannel] = 1;
    image[ToneFlagsRx] = 21;
    image[ToneFlags] = 63;
    image[ButtonS1] = 3;
    image[ButtonL1] = 8;
    image[ButtonS2] = 1;
    image[ButtonL2] = 8;
    image[SerialWriteFlag] = 1;
    image[CodeplugVersion + 3] = 20;
    // SerialNumberSize bytes are copied from the literal, character by character.
    const char serial[] = "SN00012345";
    for (int j = 0; j < SerialNumberSize; ++j)
        image[SerialNumber + j] = serial[j];
    // Each tone word is stored low byte first: 1318 is 0x0526, so it is stored as 0x26 and then
    // 0x05.
    const int rxWords[3] = {1318, 1622, 2035}, txWords[3] = {885, 1000, 2503};
    for (int k = 0; k < 3; ++k) {
        image[UserToneRx + 2 * k] = rxWords[k] & 0xFF;
        image[UserToneRx + 2 * k + 1] = rxWords[k] >> 8;
        image[UserToneTx + 2 * k] = txWords[k] & 0xFF;
        image[UserToneTx + 2 * k + 1] = txWords[k] >> 8;
    }
    return image;
}

// Stores a frequency; on the 5 kHz raster even where 6.25 kHz divides it, as older files hold it.
void PutFrequency(CodeplugImage& image, int channel, FrequencySide side, double mhz, bool fiveKilohertz)
{
    // The receive side is stored with the 45.1 MHz offset added; the transmit side is stored as it
    // is.
    const double offset = side == FrequencySide::Rx ? 45.1 : 0.0;
    long count = 0;
    int flag = 0;
    if (fiveKilohertz) {
        // For example, 146.025 MHz received becomes 191.125 MHz, and 191125000 / 5000 gives a
        // count of 38225 with step flag 0.
        count = std::lround((mhz + offset) * 1e6 / 5000.0);
    } else {
        const auto encoded = EncodeFrequency(mhz, offset);
        // When EncodeFrequency gives no result, that side keeps the bytes of the blank record.
        if (!encoded)
            return;
        count = encoded->count;
        flag = encoded->stepFlag;
    }
    // The count fills three bytes, least significant first.
    for (int i = 0; i < 3; ++i)
        image[CountOffset(channel, side) + i] = (count >> (8 * i)) & 0xFF;
    image[StepFlagOffset(channel, side)] = flag;
}

// Channels with every squelch kind (CSQ, TPL, DPL, inverted DPL, the user tones) and options.
void FillChannels(CodeplugImage& image, int channels)
{
    // These arrays are indexed by channel number minus one, so they serve at most 16 channels.
    const int rxCodes[16] = {0, 1, 13, 42, 43, 100, 127, 128, 129, 130, 5, 0, 60, 20, 129, 128};
    const int txCodes[16] = {0, 2, 13, 30, 50, 127, 43, 130, 128, 0, 129, 8, 60, 0, 40, 1};
    for (int n = 1; n <= channels; ++n) {
        // With more than four channels the last one is skipped, so the 8- and 16-channel images
        // each end in a blank channel.
        if (n == channels && n > 4)
            continue; // the last channel stays blank
        const int record = ChannelRecordOffset(n);
        // For example, channel 3 receives at 146.0 + 0.075 + 0.5 = 146.575 MHz and transmits 0.6
        // MHz above that, at 147.175 MHz.
        const double rx = 146.0 + 0.025 * n + (n % 3 == 0 ? 0.5 : 0.0);
        PutFrequency(image, n, FrequencySide::Rx, rx, n % 4 == 1);
        // Channel 6 gets no transmit frequency; its RxOnlyBit is set below.
        if (n != 6)
            PutFrequency(image, n, FrequencySide::Tx, rx + 0.6, n % 4 == 2);
        image[record + RecRxSquelchCode] = rxCodes[n - 1];
        image[record + RecTxSquelchCode] = txCodes[n - 1];
        const int revBurst[3] = {0x00, 0x0C, 0x08};
        // The low bits take n % 3 + 1, and revBurst adds 0x0C, 0x08 or nothing by the same n % 3.
        // Channel 4 meets none of the named conditions, so it gets 0x0C | 2.
        image[record + RecFlagsA] = (n % 2 ? HighPowerBit : 0) | (n == 6 ? RxOnlyBit : 0) |
                                    (n % 3 == 0 ? TightSquelchBit : 0) | (n % 4 == 1 ? DplTurnOffBit : 0) |
                                    revBurst[n % 3] | (n % 3 + 1);
        image[record + RecFlagsB] = (n % 2 == 0 ? WideBandBit : 0) | (n % 5 == 0 ? TxDplInvertBit : 0) |
                                    (n % 4 == 0 ? RxDplInvertBit : 0) | (n % 3 == 1 ? BusyLockoutBit : 0) |
                                    (n % 4 == 2 ? TalkaroundBit : 0);
    }
}

// The option byte is replaced rather than merged: it starts at zero, so any switch not listed ends
// up off.
void SetOptions(CodeplugImage& image, std::initializer_list<OptionSwitch> on)
{
    int options = 0;
    for (OptionSwitch o : on)
        options = WithOption(options, o, true);
    image[OptionFlags] = options;
}

// An empty password marks a codeplug that is not protected.
WalkCodeplug Make(const QString& name, const CodeplugImage& image, const QString& password = {})
{
    return {name, image.Bytes(), password};
}
} // namespace

const std::vector<WalkCodeplug>& WalkCodeplugs()
{
    // The lambda runs on the first call only; every later call returns the same vector.
    static const std::vector<WalkCodeplug> set = [] {
        std::vector<WalkCodeplug> s;
        // 16 channels, priority scan on channel 4 at the end of a scan list of 1 to 4.
        CodeplugImage prio = BaseImage(16, 2);
        FillChannels(prio, 16);
        SetOptions(prio, {OptionSwitch::PrioScan, OptionSwitch::TotEnable, OptionSwitch::PowerSave});
        for (int n : {1, 2, 3, 4})
            PutIntoScanList(prio, n);
        // This is set after the scan list is filled, so channel 4 is both a scan member and the
        // priority channel.
        prio[PrioScanChannel] = 4;
        s.push_back(Make(QStringLiteral("priority.cpg"), prio));
        // 8 channels (region 4), normal scan, every channel in the scan list.
        CodeplugImage eight = BaseImage(8, 4);
        FillChannels(eight, 8);
        SetOptions(eight, {OptionSwitch::ScanEnable, OptionSwitch::QuickKey, OptionSwitch::TalkbackScan});
        for (int n = 1; n <= 8; ++n)
            PutIntoScanList(eight, n);
        s.push_back(Make(QStringLiteral("eight.cpg"), eight));
        // 16 channels, an empty scan list, nothing switched on.
        CodeplugImage plain = BaseImage(16, 2);
        FillChannels(plain, 16);
        s.push_back(Make(QStringLiteral("plain.cpg"), plain));
        // Protected by a password, every channel in the scan list.
        CodeplugImage locked = BaseImage(16, 2);
        FillChannels(locked, 16);
        SetOptions(locked, {OptionSwitch::ScanEnable, OptionSwitch::TotEnable});
        for (int n = 1; n <= 16; ++n)
            PutIntoScanList(locked, n);
        // The three characters go in at Password with no terminator, and both length bytes say 3.
        // The same text goes into the entry so that a walk can type it.
        const char password[] = "Ab1";
        for (int i = 0; password[i]; ++i)
            locked[Password + i] = password[i];
        locked[PasswordLength] = 3;
        locked[PasswordLength2] = 3;
        s.push_back(Make(QStringLiteral("locked.cpg"), locked, QStringLiteral("Ab1")));
        return s;
    }();
    return set;
}

CodeplugBytes RadioCodeplug()
{
    // The radio's copy differs from priority.cpg only in its priority channel, which is 1, the
    // value BaseImage sets.
    CodeplugBytes bytes = WalkCodeplugs()[0].bytes;
    bytes[PrioScanChannel] = 1;
    return bytes;
}
