#pragma once
// The user-defined tones TPL1 to TPL3 in the image: per tone and side a frequency word in tenths
// of a hertz, the tone generator's counts derived from it, and the range flags. Pure logic: the
// tone boxes' handlers judge the box texts, show the messages and call these to write the image.
//
// Every count is computed as a chain of IEEE double operations in the order written in the .cpp
// (this file is compiled without contraction into fused multiply-adds), and rounded to the
// nearest integer with ties to even: the order decides the ties (102.4 Hz gives N = 562).
#include "codeplug/codeplug_image.h"

#include <QString>
#include <array>

// Tones the radio can generate, in Hz, both limits inclusive.
constexpr double MinUserToneHz = 67.0;
constexpr double MaxUserToneHz = 255.0;
constexpr bool UserToneInRange(double hz) { return hz >= MinUserToneHz && hz <= MaxUserToneHz; }

// Rx flag of a tone: set below 151.4 Hz. Tx flag: set at 77.0 Hz and below.
constexpr double RxToneFlagBelowHz = 151.4;
constexpr double TxToneFlagAtMostHz = 77.0;

// The values a receive tone of f Hz stores (16-bit values but C, one byte).
struct RxToneValues {
    int word; // f x 10
    int a;    // steps of 1/57600 s in one period of a tone 1.5 % above f
    int b;    // the same 1.5 % below f
    int c;    // tone periods in 70 ms, plus one half
    int n;    // steps of 1/57600 s in one period of f
    int w1, w2, w3, w4;
    int m;    // steps of 1/921600 s in one twelfth of a period; stored at 313 + 2k
    bool operator==(const RxToneValues&) const = default;
};
// The values a transmit tone of f Hz stores: the word, N (twice) and M.
struct TxToneValues {
    int word;
    int n;
    int n2; // the same count by a second chain of operations
    int m;
    bool operator==(const TxToneValues&) const = default;
};

RxToneValues ComputeRxTone(double hz);
TxToneValues ComputeTxTone(double hz);

// Image offsets of tone k (0 to 2: TPL1 to TPL3).
constexpr int RxToneWordOffset(int k) { return UserToneRx + 2 * k; }
constexpr int TxToneWordOffset(int k) { return UserToneTx + 2 * k; }
constexpr int ToneGroupOffset(int k) { return ToneGenerator + ToneGeneratorSize * k; }
constexpr int RxToneStepOffset(int k) { return UserToneRxStep + 2 * k; }

// Writes the receive word, the receive counts of group k and the word at 313 + 2k.
void StoreRxTone(CodeplugImage& image, int k, double hz);
// Writes the transmit word and the transmit counts of group k.
void StoreTxTone(CodeplugImage& image, int k, double hz);
// Rewrites the three Rx flag bits (bit 2k of byte 239, then of byte 238) from the three Rx values
// (an empty box counts as 0 Hz); no other bit changes.
void StoreRxToneFlags(CodeplugImage& image, const std::array<double, 3>& rxHz);
// Rewrites the three Tx flag bits (bit 2k+1 of byte 239) from the three Tx values.
void StoreTxToneFlags(CodeplugImage& image, const std::array<double, 3>& txHz);

// The fixed default bytes of one side of group k, written for a zero frequency word. They are
// not the encoders' 67.0 Hz values: the receive words and the transmit M differ.
void StoreDefaultRxGroup(CodeplugImage& image, int k);
void StoreDefaultTxGroup(CodeplugImage& image, int k);

// The stored frequency word of tone k on one side (tenths of a hertz).
int ToneWord(const CodeplugImage& image, bool tx, int k);
// The box text of a non-zero word: its hertz with "#.0" (1200 -> "120.0", 5 -> ".5").
QString ToneWordText(int word);
