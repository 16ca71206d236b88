// Control of a running transfer: an abort ends it at once and nothing more goes out, a second
// start is refused, and the simulated line runs at its real rate when paced, or hands its bytes
// over in packets like a USB adapter.
#include "link/read_transfer.h"
#include "link/write_transfer.h"
#include "link_fixture.h"

namespace {

using radio_sim::Direction;
using radio_sim::Step;

// An abort ends the wait at once: well before the 1.8 to 2 s the countdown would take, however
// busy the machine is.
constexpr qint64 AtOnce = 1000;

class AbortTest : public SimLinkTest {
protected:
    void SetUp() override
    {
        SimLinkTest::SetUp();
        link.SetTiming(LinkTiming::Production()); // only the abort can end the waits quickly
    }
    void AbortWhen(std::function<bool()> condition)
    {
        When(std::move(condition), [this] {
            abortClock.start();
            link.Abort();
        });
    }
    QElapsedTimer abortClock;
};

TEST_F(AbortTest, AbortDuringTheBlocksOfAReadEndsItAndSendsNothingMore)
{
    sim.SetFaults({.silentAt = Step::Block, .silentBlock = 10});
    AbortWhen([&] { return sim.Received().size() >= 4 + 2 * 10; });

    const ReadResult result = ReadTransfer(link, view);

    EXPECT_LT(abortClock.elapsed(), AtOnce);
    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(ReceivedWhenQuiet(), Concat({Padded({0x52, 0x0B}), Repeated(Padded({0x4F}), 10)}));
    EXPECT_EQ(view.captions, QStringList{"Please wait a moment......"}); // nothing shown after the abort
    EXPECT_FALSE(link.TransferRunning());
}

TEST_F(AbortTest, AbortDuringAPauseOfTheWriteSendsNothingMore)
{
    // The write pauses 200 ms after the identity byte, then would send 0x0B.
    AbortWhen([&] { return !sim.Sent().empty(); });
    CodeplugImage image;
    image.Assign(PatternImage());

    const WriteResult result = WriteTransfer(link, image, view);

    EXPECT_LT(abortClock.elapsed(), AtOnce);
    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(ReceivedWhenQuiet(), Padded({0x50}));
    EXPECT_TRUE(view.captions.isEmpty());
    EXPECT_EQ(view.focusClose, 0);
}

TEST_F(AbortTest, AbortDuringThePasswordWaitEndsTheWrite)
{
    sim.SetFaults({.password = "pw"});
    view.onPrompt = [] { return true; }; // the prompt never answers
    AbortWhen([&] { return view.prompts == 1; });
    CodeplugImage image;
    image.Assign(PatternImage());

    const WriteResult result = WriteTransfer(link, image, view);

    EXPECT_LT(abortClock.elapsed(), AtOnce);
    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(view.storePassword, 0);
    EXPECT_TRUE(view.captions.isEmpty());
    EXPECT_EQ(ReceivedWhenQuiet(), Padded({0x50, 0x0B}));
}

TEST_F(AbortTest, SecondStartWhileOneRunsIsRefused)
{
    sim.SetFaults({.silentAt = Step::Identity});
    RecordingView secondView;
    ReadResult secondRead;
    WriteResult secondWrite;
    CodeplugImage image;
    image.Assign(PatternImage());
    When([&] { return sim.Received().size() >= 2; },
         [&] {
             secondRead = ReadTransfer(link, secondView);
             secondWrite = WriteTransfer(link, image, secondView);
             link.Abort();
         });

    const ReadResult first = ReadTransfer(link, view);

    EXPECT_EQ(secondRead.outcome, TransferOutcome::Refused);
    EXPECT_EQ(secondWrite.outcome, TransferOutcome::Refused);
    EXPECT_TRUE(secondView.captions.isEmpty());
    EXPECT_TRUE(secondView.lamps.empty());
    EXPECT_EQ(first.outcome, TransferOutcome::Failed);
    EXPECT_TRUE(first.aborted);
    EXPECT_EQ(ReceivedWhenQuiet(), Padded({0x52}));

    // Once the first has ended, a new transfer runs.
    sim.SetFaults({});
    sim.Reset();
    sim.ClearLog();
    EXPECT_EQ(ReadTransfer(link, secondView).outcome, TransferOutcome::Succeeded);
}

TEST_F(SimLinkTest, WaitForAReplyWakesOnceTheWholeReplyHasArrived)
{
    // On the paced line every byte of a reply arrives on its own (46 here); the program hears of
    // a reply once, when all of it is there: the identity byte, the first reply and four blocks.
    // A machine too busy to set the threshold before a reply starts hears its first byte early,
    // and the rest once: never more than two deliveries a reply.
    sim.SetPacing(true);
    sim.SetFaults({.silentAt = Step::Block, .silentBlock = 5});
    int arrivals = 0;
    QObject::connect(&link.Port(), &QSerialPort::readyRead, [&] { ++arrivals; });

    const ReadResult result = ReadTransfer(link, view);

    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_EQ(sim.Sent().size(), 1u + 10u + 4 * 9u);
    EXPECT_GE(arrivals, 1 + 1 + 4);
    EXPECT_LE(arrivals, 1 + 2 * (1 + 4));
}

TEST_F(SimLinkTest, PacedLineCarriesOneByteEvery11BitTimes)
{
    sim.SetPacing(true);
    sim.SetFaults({.silentAt = Step::Block, .silentBlock = 1});

    const ReadResult result = ReadTransfer(link, view);
    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_EQ(ReceivedWhenQuiet(), Padded({0x52, 0x0B, 0x4F}));

    // The log is on the line's clock. Bytes going the same way are never closer than one byte
    // time, and the radio's first reply goes out back to back: one byte time apart.
    const auto log = sim.Log();
    ASSERT_EQ(log.size(), 6u + 1u + 10u);
    const auto byteTime = radio_sim::ByteTime;
    int backToBack = 0;
    for (std::size_t i = 1; i < log.size(); ++i) {
        if (log[i].direction != log[i - 1].direction)
            continue;
        const auto gap = log[i].time - log[i - 1].time;
        EXPECT_GE(gap, byteTime) << i;
        if (log[i].direction == Direction::FromRadio && gap == byteTime)
            ++backToBack;
    }
    EXPECT_EQ(backToBack, 9);
    // The whole exchange cannot beat the line: 17 bytes of 11 bits at 1200 baud.
    EXPECT_GE(log.back().time - log.front().time, 16 * byteTime);
}

TEST_F(SimLinkTest, UsbDeliveryHandsEachReplyOverInOnePacketAndTheReadIsTheSame)
{
    // Unpaced, a reply is in the adapter at once and leaves it when the latency timer ends.
    sim.SetDelivery(radio_sim::Delivery::UsbPackets);
    int arrivals = 0;
    QObject::connect(&link.Port(), &QSerialPort::readyRead, [&] { ++arrivals; });
    QElapsedTimer clock;
    clock.start();

    const ReadResult result = ReadTransfer(link, view);

    ASSERT_EQ(result.outcome, TransferOutcome::Succeeded);
    EXPECT_EQ(result.image, radioImage);
    EXPECT_EQ(arrivals, 1 + 1 + 47); // the identity byte, the first reply, 47 blocks
    EXPECT_GE(clock.elapsed(), 49 * radio_sim::UsbLatency.count());
}

} // namespace
