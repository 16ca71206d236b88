#pragma once
// The 384-byte codeplug image: the one copy of the radio's configuration that every part of the
// program reads and writes. Every index is checked (0 to 383) and every stored value passes a
// checked conversion (0 to 255); a failing access raises a RuntimeError and changes nothing.
// Only the core stores bytes: its decisions either write into an image they are given or return
// the writes (ImageWrite) that a handler applies with ApplyImageWrites.
#include <array>
#include <cstdint>
#include <vector>

constexpr int CodeplugSize = 384;
using CodeplugBytes = std::array<std::uint8_t, CodeplugSize>;

class CodeplugImage {
public:
    // A checked reference to one byte: reads convert to int, assignments check the value.
    class ByteRef {
    public:
        operator int() const { return image_.bytes_[index_]; }
        ByteRef& operator=(long long value);
        ByteRef& operator=(const ByteRef& other) { return *this = static_cast<long long>(int(other)); }

    private:
        friend class CodeplugImage;
        ByteRef(CodeplugImage& image, int index) : image_(image), index_(index) {}
        CodeplugImage& image_;
        int index_;
    };

    ByteRef operator[](int index);
    int operator[](int index) const;

    const CodeplugBytes& Bytes() const noexcept { return bytes_; }
    // Replaces all 384 bytes at once (a load that has been read completely).
    void Assign(const CodeplugBytes& bytes) noexcept { bytes_ = bytes; }
    void Clear() noexcept { bytes_.fill(0); }

private:
    static int checkIndex(int index);
    CodeplugBytes bytes_{};
};

// The image, zero-filled at program start.
extern CodeplugImage gCodeplug;

// One byte a decision stores into the image, in list order.
struct ImageWrite {
    int index;
    int value;
    bool operator==(const ImageWrite&) const = default;
};
// Stores the writes in list order with checked access: the first that fails raises its
// RuntimeError, and the writes after it are not made.
void ApplyImageWrites(CodeplugImage& image, const std::vector<ImageWrite>& writes);
// The writes that give every byte of the image its value in `bytes`, in index order, none for a
// byte that has it already: an edit taken back, or a whole image put in.
std::vector<ImageWrite> WritesRestoring(const CodeplugImage& image, const CodeplugBytes& bytes);

// Byte layout. Channel n (1 to 16) has its record at ChannelRecordBase + 10 * (n - 1) and one
// side entry at each per-channel base + n.
constexpr int ChannelCount = 2;
constexpr int StartMarker = 3;
constexpr int ModelCode = 4;
constexpr int OptionFlags = 5;
constexpr int TotTime = 6;
constexpr int ScanSpeedTime = 7;
constexpr int ScanDelayTime = 8;
constexpr int LookBackTime = 9;
constexpr int TotPenaltyTime = 10;
constexpr int Reserved11 = 11;
constexpr int Reserved12 = 12;
constexpr int Reserved13 = 13;
constexpr int PrioScanChannel = 14;
constexpr int ChannelRecordBase = 16;
constexpr int ChannelRecordSize = 10;
constexpr int RxStepFlagBase = 175;
constexpr int TxStepFlagBase = 191;
constexpr int UserToneRx = 208;
constexpr int UserToneTx = 214;
constexpr int ScanMemberBase = 219;
constexpr int PasswordLength = 236;
constexpr int RegionCode = 237;
constexpr int ToneFlagsRx = 238;
constexpr int ToneFlags = 239;
constexpr int ButtonS1 = 240;
constexpr int ButtonL1 = 241;
constexpr int ButtonS2 = 242;
constexpr int ButtonL2 = 243;
constexpr int ScanMaskLo = 244;
constexpr int ScanMaskHi = 245;
constexpr int ToneGenerator = 256;
constexpr int ToneGeneratorSize = 19;
constexpr int UserToneRxStep = 313;
constexpr int SubBandBase = 319;
constexpr int SerialNumber = 336;
constexpr int SerialNumberSize = 10;
constexpr int CodeplugVersion = 346;
constexpr int FirmwareVersion = 350;
constexpr int KitNumber = 354;
constexpr int KitNumberSize = 16;
constexpr int Password = 370;
constexpr int PasswordSize = 8;
constexpr int SerialWriteFlag = 378;
constexpr int PasswordLength2 = 379;

constexpr int ChannelRecordOffset(int channel) { return ChannelRecordBase + ChannelRecordSize * (channel - 1); }

// The blank channel record: both counts blank, carrier squelch, high power, mute mode 1, 25 kHz.
constexpr std::array<std::uint8_t, ChannelRecordSize> BlankChannelRecord{0x00, 0x00, 0xFC, 0x00, 0x00,
                                                                         0xFC, 0x00, 0x00, 0x81, 0x80};

// The number of channels in use (16, or 8 for region codes 4 and 9); set by the channel-count
// procedures of the band plan.
extern short gChannelCount;

// Writes the blank record into all sixteen channels and resets the tone flags and scan masks.
void SetDefaultChannels();
// ChannelCount = gChannelCount, PrioScanChannel = 1.
void InitChannelCount();
// The start-up timer values into bytes 6 to 13.
void SetDefaultTimers();
// Bytes 11 and 12 hold 60 and 20 in every image the program sets up, saves or writes to the
// radio: the two writes, in that order.
std::vector<ImageWrite> ReservedByteWrites();
// The serial write flag (byte 378) is 0 in an image read from the radio and in every saved file.
std::vector<ImageWrite> SerialWriteFlagOffWrites();
