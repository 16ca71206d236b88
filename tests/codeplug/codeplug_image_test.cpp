// The image's checked access, the writes decisions return, and the blank-image procedures.
#include "codeplug/codeplug_image.h"
#include "platform/runtime_error.h"
#include "support/image_builders.h"

#include <gtest/gtest.h>

namespace {

// Clears the shared image and count around every test, so that each test starts from zeros.
class BlankImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gCodeplug.Clear();
        gChannelCount = 0;
    }
    void TearDown() override
    {
        gCodeplug.Clear();
        gChannelCount = 0;
    }
};

TEST_F(BlankImageTest, SetDefaultChannelsBlanksEveryRecordAndResetsFlagsAndMasks)
{
    CodeplugBytes filled;
    // A 0x5A fill tells the bytes SetDefaultChannels writes apart from those it leaves alone.
    filled.fill(0x5A);
    gCodeplug.Assign(filled);

    SetDefaultChannels();

    for (int n = 1; n <= 16; ++n)
        for (int i = 0; i < ChannelRecordSize; ++i)
            EXPECT_EQ(gCodeplug[ChannelRecordOffset(n) + i], BlankChannelRecord[i]) << "channel " << n << " byte " << i;
    // Besides the records, it writes 21 and 63 to the two tone flag bytes and clears both scan
    // mask bytes.
    EXPECT_EQ(gCodeplug[ToneFlagsRx], 21);
    EXPECT_EQ(gCodeplug[ToneFlags], 63);
    EXPECT_EQ(gCodeplug[ScanMaskLo], 0);
    EXPECT_EQ(gCodeplug[ScanMaskHi], 0);
    // The per-channel side entries and everything else stay as they were.
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(gCodeplug[RxStepFlagBase + n], 0x5A);
        EXPECT_EQ(gCodeplug[TxStepFlagBase + n], 0x5A);
        EXPECT_EQ(gCodeplug[ScanMemberBase + n], 0x5A);
        EXPECT_EQ(gCodeplug[SubBandBase + n], 0x5A);
    }
    // The byte just before the first record would change if the writes started one byte early.
    EXPECT_EQ(gCodeplug[ChannelRecordBase - 1], 0x5A);
    EXPECT_EQ(gCodeplug[UserToneRx], 0x5A);
}

TEST_F(BlankImageTest, InitChannelCountWritesTheCountAndFirstPriorityChannel)
{
    // In both runs the priority channel is reset to 1 whatever it held (7, then 5), and the count
    // byte copies gChannelCount, first 0 and then 8.
    gCodeplug[PrioScanChannel] = 7;
    InitChannelCount();
    EXPECT_EQ(gCodeplug[ChannelCount], 0); // before any channel count was set
    EXPECT_EQ(gCodeplug[PrioScanChannel], 1);

    gChannelCount = 8;
    gCodeplug[PrioScanChannel] = 5;
    InitChannelCount();
    EXPECT_EQ(gCodeplug[ChannelCount], 8);
    EXPECT_EQ(gCodeplug[PrioScanChannel], 1);
}

TEST_F(BlankImageTest, SetDefaultTimersWritesBytesSixToThirteenOnly)
{
    SetDefaultTimers();
    // The eight timer bytes from TotTime on, in order. OptionFlags and PrioScanChannel stay 0 in
    // the cleared image.
    const int expected[] = {18, 10, 8, 16, 5, 60, 20, 10};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(gCodeplug[TotTime + i], expected[i]) << "byte " << TotTime + i;
    EXPECT_EQ(gCodeplug[OptionFlags], 0);
    EXPECT_EQ(gCodeplug[PrioScanChannel], 0);
}

// A write that must fail: the index, the value, and the RuntimeError number expected.
struct BadAccess {
    int index;
    long long value;
    int error;
};

// Parameterised over BadAccess; it derives from BlankImageTest, so the image is cleared around
// each case.
class CheckedAccessTest : public BlankImageTest, public ::testing::WithParamInterface<BadAccess> {};

TEST_P(CheckedAccessTest, RaisesTheErrorAndChangesNothing)
{
    const BadAccess bad = GetParam();
    CodeplugBytes before;
    // Each byte holds k*7 cut to a byte; byte 40, for example, holds 280 - 256 = 24, so any stray
    // write shows.
    for (int k = 0; k < CodeplugSize; ++k)
        before[k] = static_cast<std::uint8_t>(k * 7);
    gCodeplug.Assign(before);

    try {
        // The index and the value are both checked before anything is stored. Indexes -1 and 384
        // give ErrSubscriptOutOfRange, so the valid range is 0 to 383; values 256, -1 and 70000
        // give ErrOverflow.
        gCodeplug[bad.index] = bad.value;
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), bad.error);
    }
    // A failing write leaves every byte as it was.
    EXPECT_EQ(gCodeplug.Bytes(), before);
}

// Index errors at both ends of 0..383, and overflow just above 255, just below 0, and far above at
// the last valid index.
INSTANTIATE_TEST_SUITE_P(, CheckedAccessTest,
                         ::testing::Values(BadAccess{-1, 0, ErrSubscriptOutOfRange},
                                           BadAccess{384, 0, ErrSubscriptOutOfRange},
                                           BadAccess{10, 256, ErrOverflow},
                                           BadAccess{10, -1, ErrOverflow},
                                           BadAccess{383, 70000, ErrOverflow}));

TEST_F(BlankImageTest, ReadingOutsideTheImageRaisesSubscriptOutOfRange)
{
    const CodeplugImage& image = gCodeplug;
    // Reads through the const reference and through the non-const proxy converted to int both
    // check the index.
    for (const int index : {-1, 384}) {
        try {
            (void)image[index];
            FAIL() << "no error at " << index;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), ErrSubscriptOutOfRange);
        }
        EXPECT_THROW((void)int(gCodeplug[index]), RuntimeError);
    }
    // 0 and 383 are the first and last valid indexes; 255 is the largest byte value.
    gCodeplug[0] = 255;
    gCodeplug[383] = 0;
    EXPECT_EQ(image[0], 255);
    EXPECT_EQ(image[383], 0);
}

TEST(ImageWrites, AreMadeInOrderUntilOneFails)
{
    CodeplugImage image;
    // The writes are made in list order, so the second write to byte 5 leaves 2.
    ApplyImageWrites(image, {{5, 1}, {5, 2}, {383, 255}});
    EXPECT_EQ(image[5], 2); // the later write of a byte wins
    EXPECT_EQ(image[383], 255);

    const struct {
        std::vector<ImageWrite> writes;
        int error;
    } failing[] = {{{{6, 7}, {7, 256}, {8, 9}}, ErrOverflow}, {{{6, 7}, {384, 1}, {8, 9}}, ErrSubscriptOutOfRange}};
    for (const auto& c : failing) {
        CodeplugImage target;
        try {
            ApplyImageWrites(target, c.writes);
            FAIL() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.error);
        }
        EXPECT_EQ(target[6], 7); // made before the failing one
        EXPECT_EQ(target[7], 0);
        EXPECT_EQ(target[8], 0); // never made
    }
}

TEST(ImageWrites, RestoringWritesOnlyTheBytesThatDiffer)
{
    // WritesRestoring gives one write for each byte that differs from the given bytes, carrying
    // the old value. The expected list shows that PatternImage holds index mod 256 at these bytes,
    // so byte 383 gives 127.
    const CodeplugBytes before = PatternImage();
    CodeplugImage image;
    image.Assign(before);
    EXPECT_TRUE(WritesRestoring(image, before).empty());

    image[10] = 0;
    image[200] = 1;
    image[383] = 0;
    const std::vector<ImageWrite> writes = WritesRestoring(image, before);
    EXPECT_EQ(writes, (std::vector<ImageWrite>{{10, 10}, {200, 200}, {383, 383 % 256}}));
    ApplyImageWrites(image, writes);
    EXPECT_EQ(image.Bytes(), before);
}

} // namespace
