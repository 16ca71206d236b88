// The read against the simulated radio: the exact bytes on the wire, the image handed back, and
// every way the radio can fail it.
#include "link/read_transfer.h"
#include "link_fixture.h"
#include "platform/runtime_error.h"

namespace {

using radio_sim::Faults;
using radio_sim::Step;

// Captions the read is expected to put on the view: the wait caption when the blocks begin, then
// the done caption on success or the communication-error caption after a mid-transfer failure.
const QString ReadWait = "Please wait a moment......";
const QString ReadDone = "Successfully Reading End.";
const QString CommError = "Communication Error.";
constexpr unsigned GreenLit = 0x00FF00, GreenPale = 0xC0FFC0;

// A run of count acknowledgements as they appear on the wire, each byte padded, so Acks(48) is 96
// bytes.
Bytes Acks(int count) { return Repeated(Padded({0x4F}), count); }

using ReadTest = SimLinkTest;

TEST_F(ReadTest, GoodReadSendsHundredBytesAndReturnsTheRadiosImage)
{
    const ReadResult result = ReadTransfer(link, view);

    ASSERT_EQ(result.outcome, TransferOutcome::Succeeded);
    EXPECT_FALSE(result.aborted);
    EXPECT_EQ(result.image, radioImage);
    // Two request bytes plus 48 acknowledgements make 50 bytes; with one pad after each, that is
    // the 100 asserted on the next line.
    const Bytes expected = Concat({Padded({0x52, 0x0B}), Acks(48)});
    ASSERT_EQ(expected.size(), 100u);
    EXPECT_EQ(ReceivedWhenQuiet(), expected);
    // From the radio: one identity byte, a 10-byte first reply that carries block 0, then 47
    // blocks of 9 bytes each, 434 bytes in all.
    EXPECT_EQ(sim.Sent().size(), 1u + 10u + 47u * 9u);

    EXPECT_EQ(view.captions, QStringList({ReadWait, ReadDone}));
    EXPECT_TRUE(view.captionColours.empty());
    EXPECT_EQ(view.focusClose, 0);
    // Progress counts 8 image bytes per block, so 48 blocks report 1 through 384, one step per
    // byte.
    ASSERT_EQ(view.progress.size(), 384u);
    for (int i = 0; i < 384; ++i)
        EXPECT_EQ(view.progress[i], i + 1);
    // The pauses: 10 ms before the data request, 2 ms before each acknowledge.
    using namespace std::chrono_literals;
    using radio_sim::Direction;
    const auto log = sim.Log();
    // Index 2 of the padded bytes sent to the radio is the data request, since indexes 0 and 1 are
    // the request and its pad; index 0 from the radio is the identity byte.
    EXPECT_GE(TimeOf(log, Direction::ToRadio, 2) - TimeOf(log, Direction::FromRadio, 0), 10ms);
    for (int block = 0; block < 48; ++block) {
        // Block 0 ends on radio byte 10, the last byte of the first reply. Block b ends 9 bytes
        // per block later, so block 1 ends on byte 19 and block 47 on byte 433.
        const int lastByte = block == 0 ? 10 : 10 + 9 * block;
        // The acknowledgement of block b is byte 4 + 2b sent, because every byte sent is followed
        // by a pad. Block 0 is acknowledged at index 4 and block 1 at index 6.
        EXPECT_GE(TimeOf(log, Direction::ToRadio, 4 + 2 * block) - TimeOf(log, Direction::FromRadio, lastByte), 2ms);
    }
    // The lamp blinks from lit: the first tick makes it pale, then it alternates.
    ASSERT_FALSE(view.lamps.empty());
    // Even entries are pale and odd entries lit, so index 0 is the first tick's pale.
    for (std::size_t i = 0; i < view.lamps.size(); ++i)
        EXPECT_EQ(view.lamps[i], i % 2 == 0 ? GreenPale : GreenLit);
}

TEST_F(ReadTest, OnThePacedLineAReadSleepsThroughEachReplyAndKeepsEveryPause)
{
    // The link leaves the line unwatched until a block's last byte is nearly due, then waits for
    // that byte: every block still arrives whole, and each acknowledgement still follows its
    // block's last byte by at least 2 ms.
    sim.SetPacing(true);

    const ReadResult result = ReadTransfer(link, view);

    ASSERT_EQ(result.outcome, TransferOutcome::Succeeded);
    EXPECT_EQ(result.image, radioImage);
    EXPECT_EQ(ReceivedWhenQuiet(), Concat({Padded({0x52, 0x0B}), Acks(48)}));
    using namespace std::chrono_literals;
    using radio_sim::Direction;
    const auto log = sim.Log();
    for (int block = 0; block < 48; ++block) {
        const int lastByte = block == 0 ? 10 : 10 + 9 * block;
        EXPECT_GE(TimeOf(log, Direction::ToRadio, 4 + 2 * block) - TimeOf(log, Direction::FromRadio, lastByte), 2ms)
            << block;
    }
}

TEST_F(ReadTest, RepeatAnswersRepeatTheRequestAndJunkIsDropped)
{
    // Three repeat answers make the request go out four times in all, as the expected bytes below
    // show. The junk after the identity never shows up in the returned image.
    sim.SetFaults({.repeatF = 3, .junkAfterIdentity = {0x4F, 0x00, 0x4F, 0x11, 0x22, 0x33}});

    const ReadResult result = ReadTransfer(link, view);

    ASSERT_EQ(result.outcome, TransferOutcome::Succeeded);
    EXPECT_EQ(result.image, radioImage);
    EXPECT_EQ(ReceivedWhenQuiet(), Concat({Padded({0x52, 0x52, 0x52, 0x52, 0x0B}), Acks(48)}));
    EXPECT_EQ(view.captions, QStringList({ReadWait, ReadDone}));
}

// One identity-stage failure: a name for the generated test, the faults to inject, the single
// caption expected, and the exact padded bytes the radio should have received.
struct IdentityFailure {
    const char* name;
    Faults faults;
    QString caption;
    Bytes sent;
};

class ReadIdentityFailure : public SimLinkTest, public ::testing::WithParamInterface<IdentityFailure> {};

TEST_P(ReadIdentityFailure, ShowsCaptionPalesLampAndSendsOnlyWhatIsDue)
{
    const IdentityFailure& c = GetParam();
    sim.SetFaults(c.faults);
    QElapsedTimer clock;
    clock.start();

    const ReadResult result = ReadTransfer(link, view);

    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_FALSE(result.inBlockTransfer);
    EXPECT_FALSE(result.aborted);
    EXPECT_EQ(ReceivedWhenQuiet(), c.sent);
    EXPECT_EQ(view.captions, QStringList{c.caption});
    EXPECT_EQ(view.lamps, std::vector<unsigned>{GreenPale});
    EXPECT_EQ(view.focusClose, 1);
    EXPECT_TRUE(view.progress.empty());
    // Only silence at the identity makes the read wait out its whole countdown; the other cases
    // fail on a reply that does arrive.
    if (c.faults.silentAt == Step::Identity) {
        EXPECT_GE(clock.elapsed(), 1250 - 5); // the 10-second budget, scaled by 1/8
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIdentityFailure,
    ::testing::Values(
        IdentityFailure{"Unsupported", {.identity = 0x24}, "Communication Error. Unsupported radio codeplug region.",
                        Padded({0x52, 0x46})},
        IdentityFailure{"SilentIdentity", {.silentAt = Step::Identity},
                        "Communication Error. Please check Programming mode.", Padded({0x52})},
        IdentityFailure{"SilentFirstReply", {.silentAt = Step::FirstReply},
                        "Communication Error. Please check codeplug version.", Padded({0x52, 0x0B})},
        IdentityFailure{"FirstReplyNotPositive", {.firstReplyLead = 0x46},
                        "Communication Error. Please check codeplug version.", Padded({0x52, 0x0B})}),
    [](const auto& info) { return std::string(info.param.name); });

// The block that gets bad checksums, how many times in a row it gets them, and whether the read
// should still succeed.
struct BadChecksums {
    int block;
    int count;
    bool succeeds;
};

class ReadBadChecksums : public SimLinkTest, public ::testing::WithParamInterface<BadChecksums> {};

TEST_P(ReadBadChecksums, ThreeRepeatsOfABlockAreTakenTheFourthFails)
{
    const BadChecksums& c = GetParam();
    sim.SetFaults({.badBlock = c.block, .badCount = c.count});

    const ReadResult result = ReadTransfer(link, view);

    // No more than four refusals ever go out. In case {17, 3, true} the radio receives 17
    // acknowledgements, three refusals, then 31 acknowledgements.
    const Bytes refusals = Repeated(Padded({0x46}), std::min(c.count, 4));
    if (c.succeeds) {
        ASSERT_EQ(result.outcome, TransferOutcome::Succeeded);
        EXPECT_EQ(result.image, radioImage);
        EXPECT_EQ(ReceivedWhenQuiet(), Concat({Padded({0x52, 0x0B}), Acks(c.block), refusals, Acks(48 - c.block)}));
        EXPECT_EQ(view.captions, QStringList({ReadWait, ReadDone}));
    } else {
        EXPECT_EQ(result.outcome, TransferOutcome::Failed);
        EXPECT_TRUE(result.inBlockTransfer);
        EXPECT_EQ(ReceivedWhenQuiet(), Concat({Padded({0x52, 0x0B}), Acks(c.block), refusals}));
        EXPECT_EQ(view.captions, QStringList({ReadWait, CommError}));
        EXPECT_EQ(view.captionColours, std::vector<unsigned>{0x80000008});
        EXPECT_EQ(view.focusClose, 1); // the keys go to Cancel after every failure
        // Progress counts the failing block's 8 bytes too, so failing at block 30 ends at 248.
        EXPECT_EQ(view.progress.back(), 8 * c.block + 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadBadChecksums,
                         ::testing::Values(BadChecksums{0, 1, true}, BadChecksums{0, 3, true}, BadChecksums{17, 3, true},
                                           BadChecksums{47, 3, true}, BadChecksums{0, 4, false},
                                           BadChecksums{30, 4, false}));

TEST_F(ReadTest, RadioFallingSilentMidwayFailsAtTheCountdown)
{
    sim.SetFaults({.silentAt = Step::Block, .silentBlock = 20});

    const ReadResult result = ReadTransfer(link, view);

    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_TRUE(result.inBlockTransfer);
    EXPECT_EQ(ReceivedWhenQuiet(), Concat({Padded({0x52, 0x0B}), Acks(20)}));
    EXPECT_EQ(view.captions, QStringList({ReadWait, CommError}));
    // Twenty blocks were acknowledged before the silence, so progress ends at 20 × 8 = 160.
    EXPECT_EQ(view.progress.back(), 160);
}

TEST_F(ReadTest, FailingDialogCallsAreSkipped)
{
    struct ThrowingView : RecordingView {
        void SetProgress(int bytesDone) override
        {
            // Every progress update past 310 throws. The read must still finish with the radio's
            // image and the done caption, so progress never records a value above 310.
            if (bytesDone > 310)
                throw RuntimeError(ErrInvalidPropertyValue);
            RecordingView::SetProgress(bytesDone);
        }
    } throwing;

    const ReadResult result = ReadTransfer(link, throwing);

    ASSERT_EQ(result.outcome, TransferOutcome::Succeeded);
    EXPECT_EQ(result.image, radioImage);
    EXPECT_EQ(throwing.progress.back(), 310);
    EXPECT_EQ(throwing.captions.back(), ReadDone);
}

} // namespace
