// The write against the simulated radio: the exact bytes on the wire, the radio's image after it,
// the serial number rule, the password, the model check and the radio's refusals.
#include "link/write_transfer.h"
#include "link_fixture.h"

namespace {

using radio_sim::Faults;
using radio_sim::Step;

const QString WriteWait = "Please wait a moment.......";
const QString WriteDone = "Successfully Writing End.";
const QString CommError = "Communication Error.";
constexpr unsigned RedLit = 0x0000FF, RedPale = 0xC0C0FF;

// Padded puts 0x00 after each byte, so these five request bytes go out as ten; with 48 frames of
// 18 bytes that makes 10 + 864 = 874 bytes for a whole write.
const Bytes Preamble = Padded({0x50, 0x0B, 0x54, 0x0B, 0x52});

// The frame of one block as it goes out: each byte then 0x00, then the checksum and its 0x00.
Bytes BlockOnWire(const CodeplugBytes& image, int block)
{
    Bytes out;
    // The sum is kept in an int and cut to its low byte only at the end, so eight bytes of 0xFF
    // (2040) give a checksum of 2040 % 256 = 248.
    int sum = 0;
    for (int j = 0; j < 8; ++j) {
        out.push_back(image[8 * block + j]);
        out.push_back(0x00);
        sum += image[8 * block + j];
    }
    out.push_back(std::uint8_t(sum % 256));
    out.push_back(0x00);
    return out;
}

// Frames run from fromBlock up to but not including toBlock; the default of 48 blocks of 8 bytes
// covers all 384 bytes of the image.
Bytes ImageOnWire(const CodeplugBytes& image, int fromBlock = 0, int toBlock = 48)
{
    Bytes out;
    for (int b = fromBlock; b < toBlock; ++b) {
        const Bytes frame = BlockOnWire(image, b);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

// Each test starts the simulated radio from a blank image and loads the program's image with
// PatternImage(2). The failure cases compare the radio against that blank image to show nothing
// was written.
class WriteTest : public SimLinkTest {
protected:
    void SetUp() override
    {
        SimLinkTest::SetUp();
        sim.SetImage(blankRadio);
        image.Assign(programImage);
    }
    // Only the model and region bytes are set; every other byte of the radio's image is zero.
    CodeplugBytes blankRadio = [] {
        CodeplugBytes b{};
        b[ModelCode] = 3;
        b[RegionCode] = 2;
        return b;
    }();
    CodeplugBytes programImage = PatternImage(2);
    CodeplugImage image;
};

// serialWriteFlag is the value put into the image before the write; serialBecomesFF says whether
// the serial bytes must then go out as 0xFF.
struct SerialCase {
    int serialWriteFlag;
    bool serialBecomesFF;
};

class WriteSerialRule : public WriteTest, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(WriteSerialRule, GoodWriteSendsTheImageAndClearsSerialWriteFlag)
{
    programImage[SerialWriteFlag] = std::uint8_t(GetParam().serialWriteFlag);
    image.Assign(programImage);
    // sentImage is what the radio should hold afterwards. With the flag at 0, every serial byte is
    // replaced by 0xFF; with the flag at 1, the serial goes out unchanged.
    CodeplugBytes sentImage = programImage;
    if (GetParam().serialBecomesFF) {
        for (int i = SerialNumber; i < SerialNumber + SerialNumberSize; ++i)
            sentImage[i] = 0xFF;
    }

    const WriteResult result = WriteTransfer(link, image, view);
    // Taken straight after the call, so the final check measures the whole pause up to the write's
    // return.
    const auto returnedAt = sim.Elapsed();

    ASSERT_EQ(result.outcome, TransferOutcome::Succeeded);
    const Bytes expected = Concat({Preamble, ImageOnWire(sentImage)});
    // 10 preamble bytes plus 48 frames × 18 bytes = 874.
    ASSERT_EQ(expected.size(), 874u);
    EXPECT_EQ(ReceivedWhenQuiet(), expected);
    EXPECT_TRUE(sim.WriteComplete());
    EXPECT_EQ(sim.GetImage(), sentImage);

    CodeplugBytes after = sentImage; // the image keeps the 0xFF serial bytes; the flag is 0
    after[SerialWriteFlag] = 0;
    EXPECT_EQ(image.Bytes(), after);
    EXPECT_EQ(view.captions, QStringList({WriteWait, WriteDone}));
    EXPECT_EQ(view.focusClose, 0);

    // The pauses, each measured from a radio byte to the computer's next byte: 200 + 10 ms
    // before the first data request, 10 ms after the model byte, 10 ms after the go answer,
    // 2 ms after each acknowledge, and 500 + 500 ms around the success caption.
    using namespace std::chrono_literals;
    using radio_sim::Direction;
    const auto log = sim.Log();
    // The radio's first byte is its reply to the identity request, and computer byte 2 is the 0x0B
    // that follows the padded 0x50.
    EXPECT_GE(TimeOf(log, Direction::ToRadio, 2) - TimeOf(log, Direction::FromRadio, 0), 210ms);
    EXPECT_GE(TimeOf(log, Direction::ToRadio, 6) - TimeOf(log, Direction::FromRadio, 11), 10ms);
    EXPECT_GE(TimeOf(log, Direction::ToRadio, 10) - TimeOf(log, Direction::FromRadio, 12), 10ms);
    // Frame b starts at computer byte 10 + 18·b, after the 10 preamble bytes. It must wait on
    // radio byte 12 + b; block 1, for example, starts at computer byte 28 after radio byte 13.
    for (int block = 1; block < 48; ++block)
        EXPECT_GE(TimeOf(log, Direction::ToRadio, 10 + 18 * block) - TimeOf(log, Direction::FromRadio, 12 + block), 2ms);
    // Radio byte 60 answers the last frame (block 47); the write must not return until the 500 +
    // 500 ms pause has passed.
    EXPECT_GE(returnedAt - TimeOf(log, Direction::FromRadio, 12 + 48), 1000ms);

    // One progress step for each of the 384 image bytes, with the last step reporting the full
    // count.
    ASSERT_EQ(view.progress.size(), 384u);
    EXPECT_EQ(view.progress.back(), 384);
    ASSERT_FALSE(view.lamps.empty());
    // The lamp starts pale and alternates with lit on every change.
    for (std::size_t i = 0; i < view.lamps.size(); ++i)
        EXPECT_EQ(view.lamps[i], i % 2 == 0 ? RedPale : RedLit);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteSerialRule, ::testing::Values(SerialCase{0, true}, SerialCase{1, false}));

TEST_F(WriteTest, RepeatAnswersRepeatRequestAndTypeRequest)
{
    // The simulator asks twice for a repeat of the identity byte and twice for a repeat of the
    // model byte. Each request is answered by sending the byte again, so 0x50 and 0x54 each go out
    // three times before the exchange moves on.
    sim.SetFaults({.repeatF = 2, .modelRepeatF = 2});

    const WriteResult result = WriteTransfer(link, image, view);

    ASSERT_EQ(result.outcome, TransferOutcome::Succeeded);
    EXPECT_EQ(ReceivedWhenQuiet(),
              Concat({Padded({0x50, 0x50, 0x50, 0x0B, 0x54, 0x54, 0x54, 0x0B, 0x52}), ImageOnWire(programImage)}));
}

TEST_F(WriteTest, PasswordAndUserTonesAreStoredAtTheirMoments)
{
    // The number of bytes the radio has received at the moment each callback runs shows where in
    // the exchange that callback is made.
    std::size_t sentAtStorePassword = 0, sentAtSaveUserTones = 0;
    view.onStorePassword = [&] { sentAtStorePassword = sim.Received().size(); };
    view.onSaveUserTones = [&] {
        sentAtSaveUserTones = sim.Received().size();
        image[UserToneRx] = 0x99; // a tone encoded now goes out with this write
    };

    const WriteResult result = WriteTransfer(link, image, view);

    ASSERT_EQ(result.outcome, TransferOutcome::Succeeded);
    EXPECT_EQ(view.prompts, 0);
    EXPECT_EQ(view.storePassword, 1);
    EXPECT_EQ(sentAtStorePassword, 4u);  // after 50 00 0B 00, before the type request
    EXPECT_EQ(sentAtSaveUserTones, 10u); // after the go byte, before the first frame
    EXPECT_EQ(sim.GetImage()[UserToneRx], 0x99);
}

struct WriteFailure {
    const char* name;
    Faults faults;
    QString caption;
    Bytes sent;
    std::vector<unsigned> lamps;
};

class WriteIdentityFailure : public WriteTest, public ::testing::WithParamInterface<WriteFailure> {};

// Each case stops the exchange before any frame, so the radio keeps its blank image and the
// program keeps its own. The bytes sent show how far the exchange got.
TEST_P(WriteIdentityFailure, ShowsCaptionAndWritesNothing)
{
    const WriteFailure& c = GetParam();
    sim.SetFaults(c.faults);

    const WriteResult result = WriteTransfer(link, image, view);

    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_EQ(ReceivedWhenQuiet(), c.sent);
    EXPECT_EQ(view.captions, QStringList{c.caption});
    EXPECT_EQ(view.lamps, c.lamps);
    EXPECT_EQ(view.focusClose, 1);
    EXPECT_TRUE(view.progress.empty());
    // Nothing was written, so the radio still holds exactly the fixture's blank image.
    EXPECT_EQ(sim.GetImage(), blankRadio);
    EXPECT_EQ(image.Bytes(), programImage);
}

const QString ProgMode = "Communication Error. Please check Programming mode.";
const QString Unsupported = "Communication Error. Unsupported radio codeplug region.";
const QString Version = "Communication Error. Please check codeplug version.";

// Each case names its test by its name field. The lamp list is empty for the cases that stop
// before the model request 0x54 and holds one pale entry for those that stop after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteIdentityFailure,
    ::testing::Values(
        WriteFailure{"Unsupported", {.identity = 0x24}, Unsupported, Padded({0x50, 0x46}), {}},
        WriteFailure{"SilentIdentity", {.silentAt = Step::Identity}, ProgMode, Padded({0x50}), {}},
        WriteFailure{"SilentFirstReply", {.silentAt = Step::FirstReply}, Version, Padded({0x50, 0x0B}), {}},
        WriteFailure{"FirstReplyNotPositive", {.firstReplyLead = 0x00}, Version, Padded({0x50, 0x0B}), {}},
        WriteFailure{"ModelMismatch", {.modelIdentity = 0x22}, Unsupported, Padded({0x50, 0x0B, 0x54, 0x46}), {RedPale}},
        WriteFailure{"SilentModelReply", {.silentAt = Step::ModelReply}, ProgMode, Padded({0x50, 0x0B, 0x54}), {RedPale}},
        WriteFailure{"SilentGoReply", {.silentAt = Step::GoReply}, Version, Preamble, {RedPale}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WriteTest, PasswordWithoutPromptEndsTheWriteBeforeAnythingIsWritten)
{
    // The default view has no prompt handler, so the prompt is counted but never answered. The
    // write ends after 50 0B with the plain communication error.
    sim.SetFaults({.password = "1234"});

    const WriteResult result = WriteTransfer(link, image, view);

    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_EQ(view.prompts, 1);
    EXPECT_EQ(view.promptPassword, "1234");
    EXPECT_EQ(view.captions, QStringList{CommError});
    EXPECT_EQ(view.storePassword, 0);
    EXPECT_EQ(ReceivedWhenQuiet(), Padded({0x50, 0x0B}));
    EXPECT_EQ(image.Bytes(), programImage);
}

TEST_F(WriteTest, PasswordPromptAcceptedGoesOnCancelledEnds)
{
    // Both passes share the fixture's link and image, so the simulator is reset, its log cleared
    // and the blank image reloaded before each pass.
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        sim.Reset();
        sim.ClearLog();
        sim.SetImage(blankRadio);
        sim.SetFaults({.password = "secret"});
        RecordingView prompting;
        prompting.onPrompt = [&] {
            // The prompt handler returns at once and the answer comes 30 ms later from a timer.
            // WriteTransfer must therefore keep the event loop running while it waits for the
            // user's answer.
            QTimer::singleShot(30, [&] { accept ? link.PasswordAccepted() : link.PasswordCancelled(); });
            return true;
        };

        const WriteResult result = WriteTransfer(link, image, prompting);

        EXPECT_EQ(prompting.promptPassword, "secret");
        if (accept) {
            EXPECT_EQ(result.outcome, TransferOutcome::Succeeded);
            EXPECT_EQ(prompting.storePassword, 1);
            EXPECT_EQ(ReceivedWhenQuiet(), Concat({Preamble, ImageOnWire(programImage)}));
        } else {
            EXPECT_EQ(result.outcome, TransferOutcome::Failed);
            EXPECT_EQ(prompting.captions, QStringList{CommError});
            EXPECT_EQ(prompting.storePassword, 0);
            EXPECT_EQ(ReceivedWhenQuiet(), Padded({0x50, 0x0B}));
        }
    }
}

TEST_F(WriteTest, PasswordByteOf255AsksForNothing)
{
    // A password made of 0xFF bytes counts as no password: no prompt is shown, the write goes on,
    // and the password is still stored once.
    sim.SetFaults({.password = "\xFF\xFF"});

    const WriteResult result = WriteTransfer(link, image, view);

    EXPECT_EQ(result.outcome, TransferOutcome::Succeeded);
    EXPECT_EQ(view.prompts, 0);
    EXPECT_EQ(view.storePassword, 1);
}

// block is the frame the radio refuses, count is how many times in a row it refuses it, and
// succeeds is whether the write should still finish.
struct Refusals {
    int block;
    int count;
    bool succeeds;
};

class WriteRefusals : public WriteTest, public ::testing::WithParamInterface<Refusals> {};

TEST_P(WriteRefusals, ThreeRefusalsOfAFrameAreRepeatedTheFourthFails)
{
    const Refusals& c = GetParam();
    sim.SetFaults({.badBlock = c.block, .badCount = c.count});

    const WriteResult result = WriteTransfer(link, image, view);

    // The refused frame is sent count + 1 times, capped at 4. For example, {0, 3} gives three
    // refusals and then an accepted fourth try, while {7, 4} stops after four refused tries with
    // no fifth.
    const Bytes tries = Repeated(BlockOnWire(programImage, c.block), std::min(c.count + 1, 4));
    if (c.succeeds) {
        ASSERT_EQ(result.outcome, TransferOutcome::Succeeded);
        EXPECT_EQ(ReceivedWhenQuiet(), Concat({Preamble, ImageOnWire(programImage, 0, c.block), tries,
                                               ImageOnWire(programImage, c.block + 1)}));
        EXPECT_EQ(sim.GetImage(), programImage);
    } else {
        EXPECT_EQ(result.outcome, TransferOutcome::Failed);
        EXPECT_EQ(ReceivedWhenQuiet(), Concat({Preamble, ImageOnWire(programImage, 0, c.block), tries}));
        EXPECT_EQ(view.captions, QStringList({WriteWait, CommError}));
        EXPECT_EQ(view.focusClose, 1); // the keys go to Cancel after every failure
        // A failed write leaves the serial write flag set in the program's image.
        EXPECT_EQ(image[SerialWriteFlag], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteRefusals,
                         ::testing::Values(Refusals{0, 3, true}, Refusals{45, 3, true}, Refusals{7, 4, false}));

// The serial goes out as not set over two frames: a write that stops between them leaves the whole
// serial marked, not eight bytes of it.
TEST_F(WriteTest, WriteStoppedBetweenTheSerialFramesLeavesTheWholeSerialMarked)
{
    programImage[SerialWriteFlag] = 0;
    image.Assign(programImage);
    // The radio stays silent after the frame that holds the first eight serial bytes. With the
    // flag at 0, those bytes went out as 0xFF.
    sim.SetFaults({.silentAt = Step::Block, .silentBlock = SerialNumber / 8}); // the frame with the first eight

    const WriteResult result = WriteTransfer(link, image, view);

    ASSERT_EQ(result.outcome, TransferOutcome::Failed);
    // Every serial byte reads 0xFF afterwards, including those in the frame that was never sent.
    for (int i = SerialNumber; i < SerialNumber + SerialNumberSize; ++i)
        EXPECT_EQ(image[i], 0xFF) << "byte " << i;
}

TEST_F(WriteTest, UnacknowledgedFrameFailsAtTheCountdown)
{
    // Frames 0 to 10 go out (11 frames), and the write fails waiting for an acknowledge that never
    // comes instead of sending frame 11.
    sim.SetFaults({.silentAt = Step::Block, .silentBlock = 10});

    const WriteResult result = WriteTransfer(link, image, view);

    EXPECT_EQ(result.outcome, TransferOutcome::Failed);
    EXPECT_EQ(ReceivedWhenQuiet(), Concat({Preamble, ImageOnWire(programImage, 0, 11)}));
    EXPECT_EQ(view.captions, QStringList({WriteWait, CommError}));
}

} // namespace
