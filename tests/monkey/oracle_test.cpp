// The monkey's own reading of the image and its own encoding of typed values: the radio's worked
// values, and agreement with the program on the codeplugs the walk opens, typed through the window
// system.
#include "codeplug_set.h"
#include "display_checks.h"
#include "entry_oracle.h"
#include "image_reader.h"

#include "support/app_fixture.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "channels/grid_editing.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {
using oracle::TypedEntry;
namespace at = oracle::at;

// An image of blank channel records with this model byte and region.
CodeplugBytes Blank(int model, int region = 2)
{
    // Every record gets the high byte 0xFC at offsets 2 and 5, which the cases below read as blank
    // receive and transmit frequencies. Byte 8 is 0x81 and byte 9 is 0x80: the cases change these,
    // for example clearing byte 9 turns column 12 into "12.5". All 16 channels are counted, and
    // the region defaults to 2.
    CodeplugBytes image{};
    for (int n = 1; n <= 16; ++n) {
        const std::uint8_t record[10] = {0, 0, 0xFC, 0, 0, 0xFC, 0, 0, 0x81, 0x80};
        std::copy(record, record + 10, image.begin() + at::Record(n));
    }
    image[at::ChannelCount] = 16;
    image[at::Model] = std::uint8_t(model);
    image[at::Region] = std::uint8_t(region);
    return image;
}

// Writes the bytes to consecutive offsets starting at offset.
void Put(CodeplugBytes& image, int offset, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        image[std::size_t(offset++)] = std::uint8_t(b);
}

TEST(OracleReader, GivesTheTextsOfTheRadiosTables)
{
    // edit may be left empty to read the blank image as it is. col is the grid column, and the
    // expected text is that of channel 1's cell.
    struct Case {
        const char* what;
        int model;
        std::function<void(CodeplugBytes&)> edit;
        int col;
        const char* text; // of channel 1
    };
    // Worked receive example, band 2: count 0x0095B4 = 38324 steps of 5 kHz is 191.62 MHz, and
    // 45.1 below that is 146.52. Band 0 with the 6.25 kHz flag: 0x00DFB0 = 57264 steps is 357.9
    // MHz, and 45.1 above that is 403. A transmit count has no offset: 0x00FBE0 × 6.25 kHz = 403.
    // The count 0xFB0000 with flag 0 gives 16449536 × 5 kHz = 82247.68 MHz.
    const Case cases[] = {
        {"rx 6.25 kHz, band 0", 0, [](auto& i) { Put(i, at::Record(1), {0xB0, 0xDF, 0x00}); i[at::RxStep + 1] = 1; }, 1, "403.00000"},
        {"rx 5 kHz, band 2", 2, [](auto& i) { Put(i, at::Record(1), {0xB4, 0x95, 0x00}); }, 1, "146.52000"},
        {"tx 6.25 kHz", 0, [](auto& i) { Put(i, at::Record(1) + 3, {0xE0, 0xFB, 0x00}); i[at::TxStep + 1] = 1; }, 5, "403.00000"},
        {"any step flag is 6.25 kHz", 0, [](auto& i) { Put(i, at::Record(1) + 3, {0xE0, 0xFB, 0x00}); i[at::TxStep + 1] = 255; }, 5, "403.00000"},
        {"rx count 0, band 2", 2, [](auto& i) { Put(i, at::Record(1), {0, 0, 0}); }, 1, "-45.10000"},
        {"high byte FD is blank", 2, [](auto& i) { Put(i, at::Record(1), {1, 2, 0xFD}); }, 1, ""},
        {"high byte FB is not", 0, [](auto& i) { Put(i, at::Record(1) + 3, {0, 0, 0xFB}); }, 5, "82247.68000"},
        {"CSQ", 2, {}, 2, " CSQ"},
        {"first TPL tone", 2, [](auto& i) { i[at::Record(1) + 6] = 1; }, 2, " TPL: 67.0 Hz"},
        {"last TPL tone", 2, [](auto& i) { i[at::Record(1) + 7] = 42; }, 6, " TPL: 254.1 Hz"},
        {"first DPL code", 2, [](auto& i) { i[at::Record(1) + 6] = 43; }, 2, " DPL: 023"},
        {"inverted rx DPL", 2, [](auto& i) { i[at::Record(1) + 6] = 43; i[at::Record(1) + 9] |= 0x20; }, 2, " IDPL: 023"},
        {"last DPL code inverted tx", 2, [](auto& i) { i[at::Record(1) + 7] = 127; i[at::Record(1) + 9] |= 0x40; }, 6, " IDPL: 754"},
        {"invert bit with a TPL tone", 2, [](auto& i) { i[at::Record(1) + 7] = 5; i[at::Record(1) + 9] |= 0x40; }, 6, " TPL: 77.0 Hz"},
        {"user tone TPL3", 2, [](auto& i) { i[at::Record(1) + 6] = 130; }, 2, " TPL3"},
        {"blank SQ", 2, {}, 3, "Normal"},
        {"mute 0 shows 1", 2, [](auto& i) { i[at::Record(1) + 8] = 0x80; }, 4, "1"},
        {"mute 3", 2, [](auto& i) { i[at::Record(1) + 8] = 0x83; }, 4, "3"},
        {"blank power", 2, {}, 7, "H"},
        {"single-power model", 5, {}, 7, "2W"},
        {"rev burst bits 01", 2, [](auto& i) { i[at::Record(1) + 8] = 0x85; }, 10, "None"},
        {"rev burst 240", 2, [](auto& i) { i[at::Record(1) + 8] = 0x8D; }, 10, "240"},
        {"rev burst 180", 2, [](auto& i) { i[at::Record(1) + 8] = 0x89; }, 10, "180"},
        {"narrow band", 2, [](auto& i) { i[at::Record(1) + 9] = 0; }, 12, "12.5"},
        {"talkaround", 2, [](auto& i) { i[at::Record(1) + 9] = 0x82; }, 13, "On"},
    };
    // Every case names a band through its model byte, so the addIF of false passed below does not
    // decide any text here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodeplugBytes image = Blank(c.model);
        if (c.edit)
            c.edit(image);
        // A none result is turned into "(none)", so it fails against every expected text, the
        // empty one included.
        EXPECT_EQ(oracle::CellText(image, 1, c.col, false).value_or("(none)"), QString::fromLatin1(c.text));
    }
    // 131 is the lowest code of the 131–255 range that gets no text.
    EXPECT_FALSE(oracle::SquelchText(131, false)); // the cell keeps its text

    CodeplugBytes image = Blank(2);
    // The word is in tenths of hertz: 1200 gives "120.0", and 5 gives ".5" with no leading zero.
    EXPECT_EQ(oracle::ToneText(1200), "120.0");
    EXPECT_EQ(oracle::ToneText(5), ".5");
    // The member bytes of channels 1 to 3 are 1, 0, 3, so channels 1 and 3 are in the list and 2
    // is not.
    Put(image, at::ScanMember + 1, {1, 0, 3});
    EXPECT_EQ(oracle::ScanListsOf(image).members, QStringList({"001", "003"}));
    EXPECT_EQ(oracle::ScanListsOf(image).others.first(), "002");
    // Region 4 has only 8 channels in use, so the list of the others ends at "008".
    image[at::Region] = 4;
    EXPECT_EQ(oracle::ScanListsOf(image).others.last(), "008");
}

TEST(OracleReader, GivesTheIdentityLabels)
{
    struct Case {
        int model, region;
        std::initializer_list<int> codeplug, firmware;
        char variant;
        const char *codeplugText, *firmwareText, *range, *modelNumber;
    };
    // Pairs of model and region, chosen so that ModelText finds a model number for the first four
    // and an empty text for region 11. Model 5 in region 9 gets an empty range. An all-zero
    // version still prints as "R00.00".
    const Case cases[] = {
        {2, 2, {1, 2, 10, 5}, {1, 2, 3, 4}, 'A', "R12.A0", "R12.34.UV1", "136.00000 ~ 150.00000 MHz", "TQM04XR70000"},
        {3, 18, {1, 2, 10, 5}, {1, 2, 3, 4}, 'B', "R12.A1", "R12.34.UV2", "148.00000 ~ 174.00000 MHz", "TQM03XR70000"},
        {3, 1, {1, 2, 10, 31}, {17, 2, 3, 4}, 'A', "D12.A1F", "R12.34", "150.00000 ~ 174.00000 MHz", "TQM01XR70000"},
        {5, 9, {1, 2, 10, 5}, {1, 2, 3, 28}, 'A', "R12.A0", "D12.3C", "", "TQM19XR70000"},
        {2, 11, {0, 0, 0, 0}, {0, 0, 0, 0}, 'A', "R00.00", "R00.00.UV1", "136.00000 ~ 150.00000 MHz", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeplugText);
        CodeplugBytes image = Blank(c.model, c.region);
        Put(image, at::CodeplugVersion, c.codeplug);
        Put(image, at::FirmwareVersion, c.firmware);
        // The variant letter is the ninth byte of the kit field.
        image[at::Kit + 8] = std::uint8_t(c.variant);
        EXPECT_EQ(oracle::CodeplugVersionText(image), c.codeplugText);
        EXPECT_EQ(oracle::FirmwareVersionText(image), c.firmwareText);
        EXPECT_EQ(oracle::RangeText(image), c.range);
        EXPECT_EQ(oracle::ModelText(image), QString::fromLatin1(c.modelNumber));
    }
}

// A typed entry's outcome: the count bytes of the side and its step flag, or a refusal.
TEST(OracleEntry, EncodesTheWorkedFrequencies)
{
    // A count of none means the oracle must refuse the entry. flag is the step flag expected for
    // the side, and subBand -1 skips the sub-band check.
    struct Case {
        int model, col;
        const char* text;
        std::optional<std::array<int, 3>> count;
        int flag, subBand;
    };
    // Worked examples. Model 1 receive: 0x00FDB1 = 64945 steps of 6.25 kHz is 405.90625 MHz, plus
    // 45.1 is 451.00625, with flag 1. 0x013D1D = 81181 steps of 5 kHz is 405.905, plus 45.1 is
    // 451.005, with flag 0. "451.0062" leaves 405.9062, which is a whole number of neither step,
    // so it is refused. Model 1 transmit: 0x0119E2 = 72162 steps of 6.25 kHz is 451.0125 MHz.
    const Case cases[] = {
        {1, 1, "451.00625", {{0xB1, 0xFD, 0x00}}, 1, -1},
        {1, 1, "451.005", {{0x1D, 0x3D, 0x01}}, 0, -1},
        {1, 1, "451.0062", std::nullopt, 0, -1},
        {2, 1, "146.52", {{0xB4, 0x95, 0x00}}, 0, 4},
        {2, 5, "146.52", {{0x78, 0x72, 0x00}}, 0, -1},
        {1, 5, "451.0125", {{0xE2, 0x19, 0x01}}, 1, -1},
        {2, 1, "150", {{0xF0, 0x79, 0x00}}, 1, 6},
        {3, 1, "174", {{0xF0, 0x88, 0x00}}, 1, 6},
        {0, 1, "425", {{0x70, 0xED, 0x00}}, 1, 4},
        {0, 1, "408", {{0xD0, 0xE2, 0x00}}, 1, 1},
        {2, 1, "136", {{0x30, 0x71, 0x00}}, 1, 1},
        {0, 1, "402.99375", std::nullopt, 0, -1},
        {1, 5, "470.00001", std::nullopt, 0, -1},
        {2, 1, "14.6.5", std::nullopt, 0, -1},
        {2, 1, "136.006250", {{0x31, 0x71, 0x00}}, 1, 1}, // nine characters reach the cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CodeplugBytes before = Blank(c.model);
        // The fields are control, row (the channel), column and typed text; the entries all go to
        // channel 3.
        const TypedEntry entry{QStringLiteral("fgChannel"), 3, c.col, QString::fromLatin1(c.text)};
        // The oracle must be able to decide every case here; in the agreement test below, entries
        // it cannot decide are skipped.
        ASSERT_TRUE(oracle::Judges(entry, before));
        const auto after = oracle::ExpectedAfterEntry(entry, before);
        // The receive count starts at byte 0 of the record and the transmit count at byte 3. The
        // step flags are at RxStep or TxStep plus the channel number.
        const int count = at::Record(3) + (c.col == 1 ? 0 : 3);
        if (!c.count) {
            EXPECT_FALSE(after);
            continue;
        }
        ASSERT_TRUE(after);
        EXPECT_EQ((std::array<int, 3>{(*after)[count], (*after)[count + 1], (*after)[count + 2]}), *c.count);
        EXPECT_EQ((*after)[std::size_t((c.col == 1 ? at::RxStep : at::TxStep) + 3)], c.flag);
        if (c.subBand >= 0) {
            EXPECT_EQ((*after)[at::SubBand + 3], c.subBand);
        }
    }
}

TEST(OracleEntry, DeletesAndJudgesTalkaround)
{
    // Channels 8 and 9 hold frequencies, scan membership and sub-band 1. Bit 7 of the low mask
    // byte stands for channel 8 and bit 0 of the high byte for channel 9, which is why deleting
    // channel 9 clears only the high byte.
    CodeplugBytes before = Blank(1);
    for (int n : {8, 9}) {
        Put(before, at::Record(n), {0xD0, 0x00, 0x01, 0xD0, 0x00, 0x01});
        before[std::size_t(at::ScanMember + n)] = std::uint8_t(n);
        before[std::size_t(at::SubBand + n)] = 1;
    }
    before[at::ScanMaskLo] = 0x80;
    before[at::ScanMaskHi] = 0x01;
    // The editor opened by a point is empty: committing it deletes.
    auto after = oracle::ExpectedAfterEntry({QStringLiteral("fgChannel"), 9, 1, QStringLiteral(".")}, before);
    ASSERT_TRUE(after);
    // The deleted receive side gets back the blank high byte 0xFC, and channel 9's sub-band and
    // member bytes go to 0.
    EXPECT_EQ((*after)[at::Record(9) + 2], 0xFC);
    EXPECT_EQ((*after)[at::SubBand + 9], 0);
    EXPECT_EQ((*after)[at::ScanMember + 9], 0);
    EXPECT_EQ((*after)[at::ScanMaskHi], 0);
    EXPECT_EQ((*after)[at::ScanMaskLo], 0x80);
    // Not on the priority channel while priority scan is on.
    before[at::PrioChannel] = 8;
    before[at::Options] = 0x02;
    EXPECT_FALSE(oracle::ExpectedAfterEntry({QStringLiteral("fgChannel"), 8, 5, QStringLiteral(".")}, before));

    // Channel 2 receives 450 MHz; typing it as its transmit frequency: same PL clears TA, another sets it.
    CodeplugBytes ta = Blank(1);
    // Channel 2 receives 0x00FD10 = 64784 steps of 6.25 kHz = 404.9 MHz, plus 45.1 = 450. Bit 0x02
    // of byte 9 is talkaround.
    Put(ta, at::Record(2), {0x10, 0xFD, 0x00});
    ta[at::RxStep + 2] = 1;
    ta[at::Record(2) + 9] |= 0x02;
    after = oracle::ExpectedAfterEntry({QStringLiteral("fgChannel"), 2, 5, QStringLiteral("450")}, ta);
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)[at::Record(2) + 9] & 0x02, 0);
    ta[at::Record(2) + 9] &= 0xFD;
    // A transmit tone byte of 5 against a receive tone byte of 0 makes the PL differ.
    ta[at::Record(2) + 7] = 5;
    after = oracle::ExpectedAfterEntry({QStringLiteral("fgChannel"), 2, 5, QStringLiteral("450")}, ta);
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)[at::Record(2) + 9] & 0x02, 0x02);
    // A refusal judges talkaround again from the stored frequencies, unless a deletion came last.
    Put(ta, at::Record(2) + 3, {0x40, 0x19, 0x01});
    ta[at::TxStep + 2] = 1;
    const TypedEntry refused{QStringLiteral("fgChannel"), 2, 1, QStringLiteral("1")};
    EXPECT_FALSE(oracle::ExpectedAfterEntry(refused, ta));
    EXPECT_EQ(oracle::ExpectedAfterRefusal(refused, ta, false)[at::Record(2) + 9] & 0x02, 0x02);
    EXPECT_EQ(oracle::ExpectedAfterRefusal(refused, ta, true), ta);
    EXPECT_EQ(oracle::ExpectedAfterRefusal(refused, ta, false)[at::SubBand + 2], 0);
    // A receive count that is blank though not the blank record's (any high byte FC to FF) holds
    // no frequency: its refusal files no sub-band.
    for (const std::uint8_t high : {0xFC, 0xFD, 0xFF}) {
        CodeplugBytes blank = Blank(1);
        Put(blank, at::Record(3), {0xFF, 0xFF, high});
        const TypedEntry outOfBand{QStringLiteral("fgChannel"), 3, 1, QStringLiteral("222")};
        EXPECT_FALSE(oracle::ExpectedAfterEntry(outOfBand, blank));
        // The high byte is streamed into the message to show which case failed.
        EXPECT_EQ(oracle::ExpectedAfterRefusal(outOfBand, blank, false), blank) << int(high);
    }
}

// A little-endian 16-bit word: the low byte first.
int Word(const CodeplugBytes& image, int offset) { return image[std::size_t(offset)] | image[std::size_t(offset + 1)] << 8; }

TEST(OracleEntry, EncodesTheWorkedUserTones)
{
    struct Case {
        const char* typed;
        int word, a, b, c, n, w1, w2, w3, w4, m;
    };
    const Case cases[] = {
        {"67", 670, 847, 873, 5, 860, 3082, 2938, 2938, 2795, 1146},
        {"67.1", 671, 846, 871, 5, 858, 3074, 2932, 2932, 2788, 1145},
        {"102.4", 1024, 554, 571, 8, 562, 2014, 1920, 1920, 1826, 750},
        {"151.4", 1514, 375, 386, 11, 380, 1362, 1298, 1298, 1235, 507},
        {"199.9", 1999, 284, 293, 14, 288, 1032, 984, 984, 936, 384},
        {"200", 2000, 284, 292, 15, 288, 1032, 972, 984, 924, 384},
        {"255.0", 2550, 223, 229, 18, 226, 810, 763, 772, 725, 301},
    };
    // All three tones of both sides start at 0x04B0 = 1200, that is 120.0 Hz. Typing into box (1)
    // writes word index 1 and tone group 1, which begins at ToneGroups + 19.
    CodeplugBytes before = Blank(2);
    for (int k = 0; k < 3; ++k) {
        Put(before, at::UserToneRx + 2 * k, {0xB0, 0x04});
        Put(before, at::UserToneTx + 2 * k, {0xB0, 0x04});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto rx = oracle::ExpectedAfterEntry({QStringLiteral("txtTPL_RxFrequency(1)"), -1, -1, c.typed}, before);
        const auto tx = oracle::ExpectedAfterEntry({QStringLiteral("txtTPL_TxFrequency(1)"), -1, -1, c.typed}, before);
        ASSERT_TRUE(rx && tx);
        const int g = at::ToneGroups + at::ToneGroupSize;
        EXPECT_EQ(Word(*rx, at::UserToneRx + 2), c.word);
        // A receive entry fills words at offsets 0, 2, 7, 9, 13 and 15 of the group and byte 4; a
        // transmit entry fills offsets 5, 11 and 17. The two sides share one 19-byte group.
        EXPECT_EQ((std::array<int, 7>{Word(*rx, g), Word(*rx, g + 2), (*rx)[g + 4], Word(*rx, g + 7), Word(*rx, g + 9),
                                      Word(*rx, g + 13), Word(*rx, g + 15)}),
                  (std::array<int, 7>{c.a, c.b, c.c, c.w1, c.w2, c.w3, c.w4}));
        EXPECT_EQ(Word(*rx, at::UserToneRxStep + 2), c.m);
        EXPECT_EQ(Word(*tx, at::UserToneTx + 2), c.word);
        EXPECT_EQ((std::array<int, 3>{Word(*tx, g + 5), Word(*tx, g + 11), Word(*tx, g + 17)}), (std::array<int, 3>{c.n, c.n, c.m}));
    }
    // The flags of all three tones of a side, the others from their stored 120.0 Hz.
    const auto flags = [&](const char* box, const char* typed) {
        const auto after = oracle::ExpectedAfterEntry({QString::fromLatin1(box), -1, -1, typed}, before);
        // A refusal gives (-1, -1), which no case expects.
        return after ? std::pair<int, int>{(*after)[at::ToneFlagsRx], (*after)[at::ToneFlags]} : std::pair<int, int>{-1, -1};
    };
    // Tone 2 typed as 151.3 rather than 151.4 changes bit 0x10 in both flag bytes; the other two
    // tones keep the values taken from their stored 120.0 Hz.
    EXPECT_EQ(flags("txtTPL_RxFrequency(2)", "151.3"), (std::pair<int, int>{0x15, 0x15}));
    EXPECT_EQ(flags("txtTPL_RxFrequency(2)", "151.4"), (std::pair<int, int>{0x05, 0x05}));
    EXPECT_EQ(flags("txtTPL_TxFrequency(0)", "77"), (std::pair<int, int>{0x00, 0x02}));
    EXPECT_EQ(flags("txtTPL_TxFrequency(0)", "77.1"), (std::pair<int, int>{0x00, 0x00}));
    // Tones below 67.0 or above 255.0 are refused, and so are a space inside the text, a zero
    // value and a lone point.
    for (const char* refused : {"66.9", "255.1", "256", "0", "6 7", "0000", "."}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(oracle::ExpectedAfterEntry({QStringLiteral("txtTPL_RxFrequency(0)"), -1, -1, refused}, before));
    }
}

// The program started on the walk's codeplugs: what it shows and what typed values store.
class OracleAgreement : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        StartProgram();
    }

    // The file dialog that mnuFileOpen_Click opens is answered with the written file. The window
    // is then made active and the test waits for it, because keys typed through the window system
    // go to the active window. An ASSERT failing here returns only from Open.
    void Open(const CodeplugBytes& bytes)
    {
        // A tone box left encodes its text: leave it before the next image comes in.
        Key(Qt::Key_Tab);
        gDataChanged = false; // no question about saving the entries typed into the last one
        DialogScript::AnswerFile(WriteProgramFile(QStringLiteral("walk.cpg"), WriteCpg(bytes)));
        MDIFormMain::Get().mnuFileOpen_Click();
        QWidget* window = Editor().Widget()->window();
        window->show();
        QApplication::setActiveWindow(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        DoEvents();
    }

    static frmMain& Editor() { return frmMain::Get(); }
    static QWindow* Window() { return Editor().Widget()->window()->windowHandle(); }

    // Types through the window system, a key at a time, as the keyboard does.
    static void Type(const QString& text)
    {
        for (const QChar c : text) {
            QTest::keyClick(Window(), c.toLatin1());
            DoEvents();
        }
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Window(), key, modifiers);
        DoEvents();
    }
    static void Click(QWidget* w)
    {
        // QTest::mouseClick on a QWindow takes a point in that window's coordinates, so the
        // widget's centre is mapped to its top-level window.
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, w->mapTo(w->window(), w->rect().center()));
        DoEvents();
    }

    // Entries the program took and refused: the walk of the test must see both.
    inline static int accepted = 0, refused = 0;

    // Types the entry and compares the image with the oracle's.
    static void Enter(const TypedEntry& entry)
    {
        // The image and the deletion flag are read before typing, because the entry changes both.
        // Only the first differing byte is reported, followed by the check of the displayed texts.
        const CodeplugBytes before = gCodeplug.Bytes();
        const bool afterDeletion = gFreqDeleted != 0;
        Type(entry.text);
        Key(Qt::Key_Return);
        const auto expected = oracle::ExpectedAfterEntry(entry, before);
        const CodeplugBytes want = expected ? *expected : oracle::ExpectedAfterRefusal(entry, before, afterDeletion);
        ++(expected ? accepted : refused);
        for (int k = 0; k < CodeplugSize; ++k)
            if (gCodeplug[k] != want[std::size_t(k)]) {
                ADD_FAILURE() << entry.control.toStdString() << " (" << entry.row << "," << entry.col << ") \""
                              << entry.text.toStdString() << "\" " << (expected ? "accepted" : "refused") << ": byte "
                              << k << " is " << int(gCodeplug[k]) << ", the oracle gives " << int(want[std::size_t(k)]);
                break;
            }
        const auto mismatch = DisplayMismatch();
        EXPECT_FALSE(mismatch) << mismatch.value_or(QString()).toStdString();
    }
};

TEST_F(OracleAgreement, TheProgramShowsAndStoresWhatTheOracleReads)
{
    // The radio's codeplug with settings the walk's files do not hold: battery save in bit 6 alone,
    // "Nuisance Channel Delete" after "Scan", versions of a development build.
    CodeplugBytes odd = RadioCodeplug();
    odd[at::Options] = 0x45;
    Put(odd, at::Buttons, {5, 11, 10, 12});
    Put(odd, at::CodeplugVersion, {1, 2, 10, 31, 1, 2, 3, 28});
    // Codeplugs from the walk are added only when their password is empty.
    std::vector<CodeplugBytes> images{RadioCodeplug(), odd};
    for (const WalkCodeplug& c : WalkCodeplugs())
        if (c.password.isEmpty())
            images.push_back(c.bytes);
    // Advanced by 7 for each grid attempt and by 5 for each tone attempt, so SampleEntryText gets
    // a different choice on every try and in every image.
    unsigned pick = 0;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const CodeplugBytes& bytes = images[i];
        SCOPED_TRACE(QStringLiteral("image %1").arg(i).toStdString());
        Open(bytes);
        // Showing a codeplug keeps its bytes, but for the channel count, the variant byte of the
        // codeplug version and the battery-save bit 5, which a ticked box sets beside bit 6.
        for (int k = 0; k < CodeplugSize; ++k) {
            // Byte Options is compared without bit 5 (mask 0xDF); ChannelCount and the variant
            // byte at CodeplugVersion + 3 are not compared at all.
            const int mask = k == at::Options ? 0xDF : k == at::ChannelCount || k == at::CodeplugVersion + 3 ? 0 : 0xFF;
            EXPECT_EQ(gCodeplug[k] & mask, bytes[std::size_t(k)] & mask) << "byte " << k << " after the load";
        }
        auto mismatch = DisplayMismatch();
        EXPECT_FALSE(mismatch) << "on the settings tab: " << mismatch.value_or(QString()).toStdString();
        Editor().sstMain.SetTab(1);
        DoEvents();
        mismatch = DisplayMismatch();
        EXPECT_FALSE(mismatch) << "on the channel tab: " << mismatch.value_or(QString()).toStdString();

        FlexGrid& grid = Editor().fgChannel;
        // The row index is used as the channel number of the entry. Each row gets three samples in
        // column 1 (receive) and three in column 5 (transmit), and an entry the oracle cannot
        // decide is skipped.
        for (int row = 1; row < grid.Rows(); ++row)
            for (int col : {1, 5})
                for (int i = 0; i < 3; ++i, pick += 7) {
                    const QString text = oracle::SampleEntryText(QStringLiteral("fgChannel"), row, col, pick, gCodeplug.Bytes());
                    const TypedEntry entry{QStringLiteral("fgChannel"), row, col, text};
                    if (!oracle::Judges(entry, gCodeplug.Bytes()))
                        continue;
                    // The cell is selected and the grid focused before typing, so the keys land in
                    // that cell.
                    grid.SetCol(col);
                    grid.SetRow(row);
                    grid.SetFocus();
                    DoEvents();
                    Enter(entry);
                }

        Editor().sstMain.SetTab(0);
        DoEvents();
        for (const bool rx : {true, false})
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 4; ++i, pick += 5) {
                    const QString name = QStringLiteral("txtTPL_%1Frequency(%2)").arg(rx ? "Rx" : "Tx").arg(k);
                    TextBox& box = rx ? Editor().txtTPL_RxFrequency(k) : Editor().txtTPL_TxFrequency(k);
                    const TypedEntry entry{name, -1, -1, oracle::SampleEntryText(name, -1, -1, pick, gCodeplug.Bytes())};
                    if (!oracle::Judges(entry, gCodeplug.Bytes()))
                        continue;
                    // The box is clicked only when it does not already have the focus. End and
                    // then Shift+Home select the whole text, so the typed text replaces it.
                    if (QApplication::focusWidget() != box.Widget())
                        Click(box.Widget());
                    Key(Qt::Key_End);
                    Key(Qt::Key_Home, Qt::ShiftModifier); // the whole text selected
                    Enter(entry);
                    if (box.Text().isEmpty()) // refused: the box keeps the keys until it holds a tone
                        Enter({name, -1, -1, QStringLiteral("100")});
                }
    }
    // The thresholds make sure the samples reached both the accepted and the refused outcome many
    // times.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 50);
}
} // namespace
