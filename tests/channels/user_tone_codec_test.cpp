/*
 * Tests the user-tone codec. It turns a frequency in hertz into a tone word (tenths of a hertz,
 * nearest tenth) and the derived receive and transmit values. It stores them in a codeplug image:
 * the word, a 19-byte group and a step word for each of the three tones, plus per-tone flag bits.
 * It also covers default groups, word-to-text conversion and the 67 to 255 Hz range.
 */
#include "channels/user_tone_codec.h"

#include "channel_test_image.h"

#include <gtest/gtest.h>

namespace {

// Reads a little-endian 16-bit word: low byte plus 256 times the next byte, so bytes 158 and 2
// give 670.
int Word(const CodeplugImage& image, int offset) { return image[offset] + 256 * image[offset + 1]; }

TEST(UserToneCodec, WorkedValuesOfBothSides)
{
    struct Case {
        double hz;
        RxToneValues rx;
    };
    // word, A, B, C, N, W1, W2, W3, W4, M
    const Case cases[] = {
        {67.0, {670, 847, 873, 5, 860, 3082, 2938, 2938, 2795, 1146}},
        {67.1, {671, 846, 871, 5, 858, 3074, 2932, 2932, 2788, 1145}}, // W1 3074.5 and W4 2788.5 go to even
        {102.4, {1024, 554, 571, 8, 562, 2014, 1920, 1920, 1826, 750}}, // N 562.5 goes to even
        {151.4, {1514, 375, 386, 11, 380, 1362, 1298, 1298, 1235, 507}},
        {199.9, {1999, 284, 293, 14, 288, 1032, 984, 984, 936, 384}}, // below 200: the short forms
        {200.0, {2000, 284, 292, 15, 288, 1032, 972, 984, 924, 384}}, // from 200: the long forms
        {255.0, {2550, 223, 229, 18, 226, 810, 763, 772, 725, 301}},
    };
    // The transmit side is checked against the receive table: word, N twice and M, so both sides
    // must derive N and M the same way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        EXPECT_EQ(ComputeRxTone(c.hz), c.rx);
        EXPECT_EQ(ComputeTxTone(c.hz), (TxToneValues{c.rx.word, c.rx.n, c.rx.n, c.rx.m}));
    }
}

TEST(UserToneCodec, ReceiveToneGoesToItsWordGroupAndStepWord)
{
    CodeplugImage image;
    // Tone 0 receive: word 670 lands at 208/209, the group at 256 (A, B at +2, C at +4, W1 at +7,
    // W2 at +9, W3 at +13, W4 at +15) and M at 313. For example, A 847 is bytes 79 and 3.
    StoreRxTone(image, 0, 67.0);
    EXPECT_EQ(image[208], 158);
    EXPECT_EQ(image[209], 2);
    EXPECT_EQ(image[256], 79);
    EXPECT_EQ(image[257], 3);
    EXPECT_EQ(Word(image, 258), 873);
    EXPECT_EQ(image[260], 5);
    EXPECT_EQ(Word(image, 263), 3082);
    EXPECT_EQ(Word(image, 265), 2938);
    EXPECT_EQ(Word(image, 269), 2938);
    EXPECT_EQ(Word(image, 271), 2795);
    EXPECT_EQ(Word(image, 313), 1146);
    // The transmit bytes of the group, the other tones and the flags stay.
    for (int k : {261, 262, 267, 268, 273, 274, 210, 214, 238, 239, 275, 315})
        EXPECT_EQ(image[k], 0) << k;

    CodeplugImage tpl3;
    // For tone 2 everything shifts: the word to 208 + 2·2 = 212, the group to 256 + 19·2 = 294 and
    // M to 313 + 2·2 = 317.
    StoreRxTone(tpl3, 2, 255.0);
    EXPECT_EQ(Word(tpl3, 212), 2550);
    EXPECT_EQ(Word(tpl3, 294), 223);
    EXPECT_EQ(Word(tpl3, 317), 301);
}

TEST(UserToneCodec, TransmitToneGoesToItsWordAndGroup)
{
    CodeplugImage image;
    // Tone 1 transmit: word 1000 (0x03E8) at 216, N at group 275 + 5 and + 11, M at + 17.
    StoreTxTone(image, 1, 100.0);
    EXPECT_EQ(image[216], 0xE8);
    EXPECT_EQ(image[217], 0x03);
    const TxToneValues v = ComputeTxTone(100.0);
    EXPECT_EQ(Word(image, 275 + 5), v.n);
    EXPECT_EQ(Word(image, 275 + 11), v.n);
    EXPECT_EQ(Word(image, 275 + 17), v.m);
    EXPECT_EQ(Word(image, 275), 0); // receive side untouched
    EXPECT_EQ(Word(image, 315), 0);
}

TEST(UserToneCodec, FlagsFollowAllThreeValuesOfASideAndKeepOtherBits)
{
    CodeplugImage image;
    // Tone k uses bit 1 << 2k for receive in both bytes, and bit 1 << (2k + 1) for transmit in
    // ToneFlags. The preset bits must survive every store.
    image[ToneFlagsRx] = 0xEA; // bits 1, 3, 5, 6, 7 belong to others
    image[ToneFlags] = 0xC0;
    // 151.3 sets, 151.4 clears, an empty box (0 Hz) sets.
    StoreRxToneFlags(image, {151.3, 151.4, 0.0});
    EXPECT_EQ(image[ToneFlagsRx], 0xEA | 0x01 | 0x10);
    EXPECT_EQ(image[ToneFlags], 0xC0 | 0x01 | 0x10);
    // 77.0 sets, 77.1 clears, 0 sets; the Rx bits stay and byte 238 is not touched.
    StoreTxToneFlags(image, {77.0, 77.1, 0.0});
    EXPECT_EQ(image[ToneFlags], 0xC0 | 0x01 | 0x10 | 0x02 | 0x20);
    EXPECT_EQ(image[ToneFlagsRx], 0xEA | 0x01 | 0x10);
    // Tones at or above the thresholds clear all three bits of each side, which leaves only the
    // preset bits.
    StoreRxToneFlags(image, {200.0, 200.0, 200.0});
    StoreTxToneFlags(image, {200.0, 200.0, 200.0});
    EXPECT_EQ(image[ToneFlags], 0xC0);
    EXPECT_EQ(image[ToneFlagsRx], 0xEA);
}

TEST(UserToneCodec, DefaultGroupBytesForEveryTone)
{
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        CodeplugImage image;
        StoreDefaultTxGroup(image, k);
        const int base = 256 + 19 * k;
        const int tx[][2] = {{5, 92}, {6, 3}, {11, 92}, {12, 3}, {17, 123}, {18, 4}};
        int written = 0;
        for (const auto& [offset, value] : tx)
            EXPECT_EQ(image[base + offset], value);
        // Counting every nonzero byte in the image proves the transmit default writes its six
        // bytes and nothing else.
        for (int i = 0; i < CodeplugSize; ++i)
            written += image[i] != 0;
        EXPECT_EQ(written, 6);

        StoreDefaultRxGroup(image, k);
        // The receive defaults fill the whole group and repeat the transmit defaults at offsets 5,
        // 6, 11, 12, 17 and 18.
        const int rx[] = {79, 3, 105, 3, 5, 92, 3, 82, 5, 194, 4, 92, 3, 225, 5, 82, 5, 123, 4};
        for (int i = 0; i < 19; ++i)
            EXPECT_EQ(image[base + i], rx[i]) << i;
        EXPECT_EQ(Word(image, 313 + 2 * k), 0); // the step word and the frequency word stay 0
        EXPECT_EQ(ToneWord(image, false, k), 0);
    }
    // TPL2's transmit defaults land at 280, 281, 286, 287, 292, 293.
    CodeplugImage image;
    StoreDefaultTxGroup(image, 1);
    EXPECT_EQ(image[280], 92);
    EXPECT_EQ(image[293], 4);
}

TEST(UserToneCodec, WordsAndTheirBoxTexts)
{
    CodeplugImage image;
    // 0x04B0 is 1200 at the tone 0 receive word, and 0x0A28 is 2600 at 218, the tone 2 transmit
    // word.
    PutBytes(image, 208, {0xB0, 0x04});
    PutBytes(image, 218, {0x28, 0x0A});
    EXPECT_EQ(ToneWord(image, false, 0), 1200);
    EXPECT_EQ(ToneWord(image, true, 2), 2600);
    const struct {
        int word;
        const char* text;
    } cases[] = {{1200, "120.0"}, {670, "67.0"}, {5, ".5"}, {2600, "260.0"}, {2550, "255.0"}, {1999, "199.9"}};
    for (const auto& c : cases)
        EXPECT_EQ(ToneWordText(c.word), QString::fromLatin1(c.text)) << c.word;
}

// A tone with two decimals is stored as its nearest tenth, never cut to the tenth below.
TEST(UserToneCodec, WordIsTheNearestTenth)
{
    const struct {
        double hz;
        int word;
    } cases[] = {{67.16, 672}, {254.99, 2550}, {100.04, 1000}, {151.46, 1515}, {88.51, 885}};
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeRxTone(c.hz).word, c.word) << c.hz;
        EXPECT_EQ(ComputeTxTone(c.hz).word, c.word) << c.hz;
    }
}

TEST(UserToneCodec, Range)
{
    // Both ends, 67.0 and 255.0, are inside the range, and a zero tone is outside it.
    EXPECT_TRUE(UserToneInRange(67.0));
    EXPECT_TRUE(UserToneInRange(255.0));
    EXPECT_FALSE(UserToneInRange(66.9));
    EXPECT_FALSE(UserToneInRange(255.1));
    EXPECT_FALSE(UserToneInRange(0.0));
}

} // namespace
