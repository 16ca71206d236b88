/*
 * Turns a user tone frequency in hertz into the words and tone-generator counts the image stores,
 * and writes them into tone group k, the frequency words and the range flag bytes. ComputeRxTone
 * and ComputeTxTone only calculate; the Store functions call them and lay each 16-bit value low
 * byte first through PutWord. SetBit changes one bit of a byte and keeps the others, so the flag
 * writers rewrite only their own bits. ToneWord reads a word back in the same byte order, and
 * ToneWordText turns it into box text.
 */
#include "channels/user_tone_codec.h"

#include "platform/text_rules.h"

#include <cmath>

namespace {
// One step of 1/57600 s and of 1/921600 s (7372800 Hz divided by 128 and by 8).
const double R = 1.0 / 57600.0;
const double S = 1.0 / 921600.0;

int Nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

// Low byte at offset, high byte at offset + 1: 1200 stores 176 then 4.
void PutWord(CodeplugImage& image, int offset, int value)
{
    image[offset] = value & 0xFF;
    image[offset + 1] = (value & 0xFF00) / 256;
}

void SetBit(CodeplugImage& image, int offset, int mask, bool on)
{
    // Clearing masks the result with 0xFF so the stored byte stays in 0 to 255 after ~mask.
    image[offset] = on ? (image[offset] | mask) : (image[offset] & ~mask & 0xFF);
}

// The W words: ((N + N/d) op N/12) + 2N, where the f >= 200 forms take away N/12 and its half.
double AddTwelfth(double n, double d) { return ((n + n / d) + n / 12.0) + 2.0 * n; }
// At 200 Hz N = 288, so the cut is 24 + 12 = 36 and W2 = (288 + 144) - 36 + 576 = 972.
double SubtractTwelfth(double n, double d, bool high)
{
    const double cut = high ? (n / 12.0 + (n / 12.0) / 2.0) : n / 12.0;
    return ((n + n / d) - cut) + 2.0 * n;
}
} // namespace

RxToneValues ComputeRxTone(double f)
{
    RxToneValues v{};
    // Tenths of a hertz: 120 Hz gives 1200.
    v.word = Nearest(f * 10.0);
    v.a = Nearest((1.0 / (f + f * 0.015)) / R);
    v.b = Nearest((1.0 / (f - f * 0.015)) / R);
    // At 120 Hz: 0.07 × 120 = 8.4, plus 0.5 is 8.9, stored as 9.
    v.c = Nearest(0.07 / (1.0 / f) + 0.5);
    // N stays the rounded double, so the W words are built on the whole count, not on the exact
    // period.
    const double n = std::nearbyint((1.0 / f) / R);
    v.n = static_cast<int>(n);
    const bool high = f >= 200.0;
    v.w1 = Nearest(AddTwelfth(n, 2.0));
    v.w2 = Nearest(SubtractTwelfth(n, 2.0, high));
    v.w3 = Nearest(AddTwelfth(n, 3.0));
    v.w4 = Nearest(SubtractTwelfth(n, 3.0, high));
    // At 200 Hz: 921600 / (200 × 1.5 × 8) = 384; the transmit M uses the same chain.
    v.m = Nearest((((1.0 / f) / 1.5) / 8.0) / S);
    return v;
}

TxToneValues ComputeTxTone(double f)
{
    TxToneValues v{};
    v.word = Nearest(f * 10.0);
    // N and N2 are both 921600 / (16f), 288 at 200 Hz, reached by different orders of operations.
    v.n = Nearest(((1.0 / f) / 16.0) / S);
    v.n2 = Nearest((((1.0 / f) / 2.0) / 8.0) / S);
    v.m = Nearest((((1.0 / f) / 1.5) / 8.0) / S);
    return v;
}

void StoreRxTone(CodeplugImage& image, int k, double hz)
{
    const RxToneValues v = ComputeRxTone(hz);
    const int base = ToneGroupOffset(k);
    PutWord(image, RxToneWordOffset(k), v.word);
    PutWord(image, base + 0, v.a);
    PutWord(image, base + 2, v.b);
    // The receive side fills bytes 0 to 4, 7 to 10 and 13 to 16 of the group; StoreTxTone fills 5,
    // 6, 11, 12, 17 and 18, so neither side overwrites the other.
    image[base + 4] = v.c;
    PutWord(image, base + 7, v.w1);
    PutWord(image, base + 9, v.w2);
    PutWord(image, base + 13, v.w3);
    PutWord(image, base + 15, v.w4);
    PutWord(image, RxToneStepOffset(k), v.m);
}

void StoreTxTone(CodeplugImage& image, int k, double hz)
{
    const TxToneValues v = ComputeTxTone(hz);
    const int base = ToneGroupOffset(k);
    PutWord(image, TxToneWordOffset(k), v.word);
    PutWord(image, base + 5, v.n);
    PutWord(image, base + 11, v.n2);
    PutWord(image, base + 17, v.m);
}

void StoreRxToneFlags(CodeplugImage& image, const std::array<double, 3>& rxHz)
{
    // Tone k owns bit 2k for receive and bit 2k + 1 for transmit in ToneFlags; the receive bit
    // goes into ToneFlagsRx as well.
    for (int k = 0; k < 3; ++k) {
        const bool below = rxHz[std::size_t(k)] < RxToneFlagBelowHz;
        SetBit(image, ToneFlags, 1 << (2 * k), below);
        SetBit(image, ToneFlagsRx, 1 << (2 * k), below);
    }
}

void StoreTxToneFlags(CodeplugImage& image, const std::array<double, 3>& txHz)
{
    // At most, not below: 77.0 Hz sets the transmit bit, while 151.4 Hz leaves the receive bit
    // clear.
    for (int k = 0; k < 3; ++k)
        SetBit(image, ToneFlags, 1 << (2 * k + 1), txHz[std::size_t(k)] <= TxToneFlagAtMostHz);
}

void StoreDefaultRxGroup(CodeplugImage& image, int k)
{
    const int base = ToneGroupOffset(k);
    // Each pair is an offset in the group and the byte written there, covering the same group
    // bytes the receive encoder writes.
    const int bytes[][2] = {{0, 79}, {1, 3}, {2, 105}, {3, 3}, {4, 5}, {7, 82}, {8, 5}, {9, 194},
                            {10, 4}, {13, 225}, {14, 5}, {15, 82}, {16, 5}};
    for (const auto& [offset, value] : bytes)
        image[base + offset] = value;
}

void StoreDefaultTxGroup(CodeplugImage& image, int k)
{
    const int base = ToneGroupOffset(k);
    const int bytes[][2] = {{5, 92}, {6, 3}, {11, 92}, {12, 3}, {17, 123}, {18, 4}};
    for (const auto& [offset, value] : bytes)
        image[base + offset] = value;
}

int ToneWord(const CodeplugImage& image, bool tx, int k)
{
    const int offset = tx ? TxToneWordOffset(k) : RxToneWordOffset(k);
    // Read back low byte first, matching PutWord.
    return image[offset + 1] * 256 + image[offset];
}

// Ten tenths to a hertz: 1205 gives 120.5, shown as "120.5".
QString ToneWordText(int word) { return FormatNumber(double(word) / 10.0, QStringLiteral("#.0")); }
