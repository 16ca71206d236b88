#pragma once
// Channel frequencies: the 24-bit synthesizer counts of the channel record, their display text,
// and the checks and encoding of a frequency typed into the channel grid. Pure logic: the grid
// handlers show the messages and apply the image writes this file computes.
#include "codeplug/codeplug_image.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

enum class FrequencySide { Rx, Tx };

// The band state a frequency is checked and decoded against (set from the model byte's band code).
struct BandContext {
    int lowMHz = 0;           // lower band limit, inclusive
    int highMHz = 0;          // upper band limit, inclusive
    double ifOffsetMHz = 0.0; // added to a typed receive frequency before it becomes a count
    bool addIF = false;       // a stored receive count decodes by adding (true) or subtracting 45.1 MHz
};

// The band state the band plan holds now (gBandLowMHz, gBandHighMHz, gIFOffsetMHz, gAddIF); an
// IF offset not yet set counts as 0.
BandContext CurrentBandContext();

// ---- Counts and their display text ----

// The count bytes 00 00 FC, least significant first, of a frequency that is not programmed.
constexpr std::array<std::uint8_t, 3> BlankCountBytes{0x00, 0x00, 0xFC};

// A side is blank when the top six bits of its count's high byte are all set (FC to FF).
constexpr bool IsBlankCountHighByte(int highByte) { return (highByte & 0xFC) == 0xFC; }

// Image offset of the first count byte of one side of channel n.
int CountOffset(int channel, FrequencySide side);
// Image offset of the raster flag of one side of channel n.
int StepFlagOffset(int channel, FrequencySide side);

// Raster of a stored count: 6250 Hz for any non-zero flag, 5000 Hz for 0.
double CountStepHz(int stepFlag);
// Count to MHz: the transmit count is the frequency itself; the receive count is offset by the IF.
double CountToMHz(long count, int stepFlag, FrequencySide side, bool addIF);
// "###.####0": no leading zeros, exactly five decimals ("403.00000", ".50000", "-45.10000").
QString FormatFrequencyText(double mhz);

// The stored frequency of one side of channel n as the grid shows it; empty when blank.
// Reads the image with checked access (a RuntimeError for a channel beyond the image).
QString StoredFrequencyText(const CodeplugImage& image, int channel, FrequencySide side, bool addIF);

// ---- Typed text ----

// A typed frequency counts as numeric when, blanks around it aside, it is digits with at most one
// decimal point and at least one digit. The value is read in the C locale.
std::optional<double> ParseFrequencyText(const QString& text);

struct EncodedFrequency {
    long count = 0;                             // synthesizer count N
    std::array<std::uint8_t, 3> countBytes{};   // N little-endian
    std::uint8_t stepFlag = 0;                  // 1: 6.25 kHz raster, 0: 5 kHz raster
};

// Encodes a frequency in MHz on a raster: hz = mhz x 1e6 + offset x 1e6, rounded to a whole Hz that
// must be a multiple of 6250 (preferred) or 5000; N = hz / raster rounded, ties to even. The offset
// is the IF offset on the receive side and 0 on the transmit side. nullopt when on neither raster.
std::optional<EncodedFrequency> EncodeFrequency(double mhz, double offsetMHz);

// SubBandTable: the sub-band index of a receive frequency for band codes 0 to 4; nullopt for
// other band codes (nothing is written for them).
std::optional<int> SubBandIndex(int bandCode, double mhz);

// ---- Committing a typed frequency ----

// Files the receive frequency of channel `row` (MHz) under its sub-band: appends the write of
// SubBand (image byte 319 + row) from SubBandTable; band codes above 4 append nothing.
void SetSubBand(std::vector<ImageWrite>& writes, int row, double frequency, int bandCode);

inline const QString MsgOutOfRange = QStringLiteral("Out of Frequency Range");
inline const QString MsgFrequencyNotValid = QStringLiteral("Frequency is not valid");
inline const QString MsgInvalidFrequency = QStringLiteral("Invalid Frequency");
inline const QString MsgPriorityFrequency = QStringLiteral("Not Allowed To Delete Priority Channel Frequency  ");

enum class FrequencyAction {
    Store,  // a valid frequency: the caller clears gFreqDeleted and sets gDataChanged
    Delete, // an empty text: the caller sets gFreqDeleted, takes the channel out of the scan list
            // when LstScan lists it, and sets gDataChanged
    Refuse, // a refused text: the cell is restored from the stored count
};

struct FrequencyCommit {
    FrequencyAction action = FrequencyAction::Refuse;
    QStringList messages;             // message boxes to show first, in order (OK, no icon)
    std::vector<ImageWrite> writes;   // then these image writes, in order
    QString cellText;                 // then this text into the frequency cell
};

// Judges the text typed into a frequency cell of channel n and computes what to write.
// priorityLocked: channel n is PrioScanChannel and priority scan is ticked.
// Store writes the step flag, (receive) the sub-band byte, and the count. Delete writes (receive)
// the sub-band byte 0 and the blank count. Refuse writes (receive, stored count not blank) the
// sub-band byte re-filed from the stored frequency. Every blank count restores to an empty cell.
FrequencyCommit CommitFrequency(const CodeplugImage& image, int channel, FrequencySide side, const QString& text,
                                const BandContext& band, bool priorityLocked);

// Working copies of the scan masks taken just before one is rewritten (gScanMaskLow/High).
struct ScanMaskCopies {
    int low = 0;
    int high = 0;
};

// Takes channel n out of the scan list in the image: ScanMember 0 and its mask bit cleared.
// Called when the scan list box lists the channel.
ScanMaskCopies TakeOutOfScanList(CodeplugImage& image, int channel);
