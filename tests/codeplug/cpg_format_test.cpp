// The data-file format on bytes: writer, reader, the save's serial rule, templates, 8-bit text.
#include "codeplug/cpg_format.h"
#include "support/image_builders.h"

#include <QByteArrayList>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ramp's values as text items joined by sep, after the header line.
QByteArray rampFile(const QByteArray& sep, int count = CodeplugSize, const QByteArray& head = "Ostrelo programmer data file\r\n")
{
    // Starts from the header line and puts sep only between items, never after the last one, so
    // the result has no final line end. For example, rampFile(",", 3) gives the header followed by
    // "0,1,2".
    QByteArray out = head;
    for (int k = 0; k < count; ++k) {
        if (k > 0)
            out += sep;
        // Taking k % 256 keeps every item a byte value. The accepted cases compare the parse with
        // PatternImage, so the ramp must spell the same bytes.
        out += QByteArray::number(k % 256);
    }
    return out;
}

TEST(CpgWriter, WritesHeaderThenOneBlankedValuePerCrLfLine)
{
    const QByteArray file = WriteCpg(PatternImage());

    // The size works out as follows: a 30-byte header plus 384 items of " v \r\n" (each the digit
    // count plus 4 bytes). The values 0-255 take 50 + 540 + 1092 bytes and the values 0-127 take
    // 50 + 540 + 196, which sums to 2498.
    EXPECT_EQ(file.size(), 2498);
    EXPECT_TRUE(file.startsWith("Ostrelo programmer data file\r\n"));
    EXPECT_TRUE(file.endsWith(" 127 \r\n"));
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_EQ(lines.size(), 386); // 385 lines and the empty rest after the last line end
    EXPECT_EQ(lines[1], " 0 \r");
    EXPECT_EQ(lines[166], " 165 \r");
    EXPECT_EQ(lines[384], " 127 \r");
    EXPECT_EQ(lines[385], "");
    // No doubled CR means each line ends in exactly one CR LF.
    EXPECT_FALSE(file.contains("\r\r"));
}

TEST(CpgReader, ReadsBackWhatTheWriterWrote)
{
    // The second image adds the extremes 255 and 0 at byte 0 and the first serial byte, so
    // three-digit and single-digit items both round-trip.
    CodeplugBytes varied = PatternImage();
    varied[0] = 255;
    varied[SerialNumber] = 0;
    for (const CodeplugBytes& image : {PatternImage(), varied}) {
        const CpgReadResult result = ParseCpg(WriteCpg(image));
        ASSERT_EQ(result.status, CpgReadStatus::Ok);
        EXPECT_EQ(result.bytes, image);
        // A successful parse reports index -1, the same value a header failure reports.
        EXPECT_EQ(result.index, -1);
    }
}

struct AcceptedFile {
    const char* name;
    QByteArray data;
};

class CpgReaderAccepts : public ::testing::TestWithParam<AcceptedFile> {};

// The index is streamed so a failing spelling shows where the reader stopped.
TEST_P(CpgReaderAccepts, OtherSpellingsOfTheSameValues)
{
    const CpgReadResult result = ParseCpg(GetParam().data);
    ASSERT_EQ(result.status, CpgReadStatus::Ok) << "stopped at " << result.index;
    EXPECT_EQ(result.bytes, PatternImage());
}

// The empty prefix and the name generator make each case's name field its test name, so names must
// be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    , CpgReaderAccepts,
    ::testing::Values(
        AcceptedFile{"OneLineWithCommas", rampFile(",")},
        AcceptedFile{"CommasAndBlanks", rampFile(" ,  ")},
        AcceptedFile{"BlanksOnOneLine", rampFile(" ")},
        AcceptedFile{"LfLineEnds", rampFile("\n", CodeplugSize, "Ostrelo programmer data file\n")},
        AcceptedFile{"CrLineEnds", rampFile("\r", CodeplugSize, "Ostrelo programmer data file\r")},
        AcceptedFile{"ValuesAfterAHeaderComma", rampFile(",", CodeplugSize, "Ostrelo programmer data file,")},
        AcceptedFile{"LeadingBlanksAndZeros", "  Ostrelo programmer data file\r\n" + rampFile("\r\n 00", CodeplugSize, "")},
        AcceptedFile{"ExtraLinesIgnored", WriteCpg(PatternImage()) + " 9 \r\n 999 \r\njunk\r\n"},
        AcceptedFile{"ExtraValuesOnTheLastLine", rampFile("\r\n") + " 1000,x"},
        AcceptedFile{"NoLineEndAtTheEnd", rampFile("\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

// For header failures index is -1; otherwise it is the zero-based value at which the reader
// stopped.
struct RejectedFile {
    const char* name;
    QByteArray data;
    CpgReadStatus status;
    int index;
};

class CpgReaderRejects : public ::testing::TestWithParam<RejectedFile> {};

TEST_P(CpgReaderRejects, WithTheStatusAndPlace)
{
    const CpgReadResult result = ParseCpg(GetParam().data);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.index, GetParam().index);
}

// Value index sits on line index + 1 because of the header. The item is wrapped in the writer's
// blanks and CR, so only the value differs.
QByteArray withValue(int index, const QByteArray& item)
{
    const QByteArray good = WriteCpg(PatternImage());
    QList<QByteArray> lines = good.split('\n');
    lines[index + 1] = " " + item + " \r";
    return lines.join('\n');
}

// The header must match exactly, including case and trailing blanks. TooShort reports how many
// values were read: 0 for the header alone and 383 for 383 values, with trailing blanks not
// counting as one. The 20-digit item shows that overflow counts as OutOfRange, while a sign, a
// point, a prefix or trailing letters count as NotANumber. In ",,3," the empty item is value 3,
// after 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    , CpgReaderRejects,
    ::testing::Values(
        RejectedFile{"HeaderInUpperCase", WriteCpg(PatternImage()).replace("Ostrelo programmer data file", "OSTRELO PROGRAMMER DATA FILE"), CpgReadStatus::WrongHeader, -1},
        RejectedFile{"HeaderInLowerCase", WriteCpg(PatternImage()).replace("Ostrelo", "ostrelo"), CpgReadStatus::WrongHeader, -1},
        RejectedFile{"HeaderWithTrailingBlank", WriteCpg(PatternImage()).replace("file\r\n", "file \r\n"), CpgReadStatus::WrongHeader, -1},
        RejectedFile{"NoHeader", rampFile("\r\n", CodeplugSize, ""), CpgReadStatus::WrongHeader, -1},
        RejectedFile{"EmptyFile", "", CpgReadStatus::WrongHeader, -1},
        RejectedFile{"HeaderOnly", "Ostrelo programmer data file\r\n", CpgReadStatus::TooShort, 0},
        RejectedFile{"383Values", rampFile("\r\n", 383), CpgReadStatus::TooShort, 383},
        RejectedFile{"383ValuesAndTrailingBlanks", rampFile("\r\n", 383) + "\r\n   ", CpgReadStatus::TooShort, 383},
        RejectedFile{"Value256", withValue(5, "256"), CpgReadStatus::OutOfRange, 5},
        RejectedFile{"HugeValue", withValue(383, "99999999999999999999"), CpgReadStatus::OutOfRange, 383},
        RejectedFile{"NegativeValue", withValue(0, "-1"), CpgReadStatus::NotANumber, 0},
        RejectedFile{"Fraction", withValue(7, "1.5"), CpgReadStatus::NotANumber, 7},
        RejectedFile{"Hexadecimal", withValue(7, "&H10"), CpgReadStatus::NotANumber, 7},
        RejectedFile{"Text", withValue(100, "abc"), CpgReadStatus::NotANumber, 100},
        RejectedFile{"DigitsThenText", withValue(100, "12x"), CpgReadStatus::NotANumber, 100},
        RejectedFile{"EmptyItemBetweenCommas", rampFile(",").replace(",3,", ",,3,"), CpgReadStatus::NotANumber, 3},
        RejectedFile{"EmptyLine", withValue(2, "\r\n"), CpgReadStatus::NotANumber, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Image with an unset serial number (all ten bytes 255) around known neighbours.
CodeplugBytes unsetSerialImage()
{
    // Every serial byte is 255, which is the state the rule treats as unset.
    CodeplugBytes bytes = PatternImage();
    for (int i = 0; i < SerialNumberSize; ++i)
        bytes[SerialNumber + i] = 255;
    return bytes;
}

struct SerialCase {
    const char* name;
    CodeplugBytes image;
    QString text;
    SerialFieldResult result;
    std::vector<int> serial; // expected bytes 336 to 345
};

class SerialFieldRule : public ::testing::TestWithParam<SerialCase> {};

// Besides the result and the ten serial bytes, the test requires that no other byte changes.
TEST_P(SerialFieldRule, FillsOnlyAnUnsetSerialNumber)
{
    const SerialCase& c = GetParam();
    CodeplugBytes bytes = c.image;

    EXPECT_EQ(ApplySerialField(bytes, c.text), c.result);

    for (int i = 0; i < SerialNumberSize; ++i)
        EXPECT_EQ(bytes[SerialNumber + i], c.serial[i]) << "byte " << SerialNumber + i;
    CodeplugBytes rest = bytes;
    CodeplugBytes restBefore = c.image;
    for (int i = 0; i < SerialNumberSize; ++i)
        rest[SerialNumber + i] = restBefore[SerialNumber + i] = 0;
    EXPECT_EQ(rest, restBefore);
}

// These are the expected serial bytes when the field is left untouched.
const std::vector<int> Unset(10, 255);

CodeplugBytes partlySetSerialImage()
{
    CodeplugBytes bytes = unsetSerialImage();
    // A single byte differing from 255 is enough for the field to count as set.
    bytes[SerialNumber + 9] = 254;
    return bytes;
}

// Text is stored as 8-bit codes and padded with zeros to ten bytes, so empty text gives ten zeros.
// Eleven characters leave the bytes unset. A character without a code becomes 63. PatternImage's
// serial field at bytes 336-345 holds 80-89 (336 % 256 = 80), which is already set, so it is kept.
INSTANTIATE_TEST_SUITE_P(
    , SerialFieldRule,
    ::testing::Values(
        SerialCase{"FourCharacters", unsetSerialImage(), "AB12", SerialFieldResult::Filled, {65, 66, 49, 50, 0, 0, 0, 0, 0, 0}},
        SerialCase{"EmptyField", unsetSerialImage(), "", SerialFieldResult::Filled, std::vector<int>(10, 0)},
        SerialCase{"TenCharacters", unsetSerialImage(), "0123456789", SerialFieldResult::Filled, {48, 49, 50, 51, 52, 53, 54, 55, 56, 57}},
        SerialCase{"EightBitCodes", unsetSerialImage(), QString::fromUtf8("é€ÿ"), SerialFieldResult::Filled, {233, 128, 255, 0, 0, 0, 0, 0, 0, 0}},
        SerialCase{"SetSerialKept", partlySetSerialImage(), "AB12", SerialFieldResult::Kept, {255, 255, 255, 255, 255, 255, 255, 255, 255, 254}},
        SerialCase{"RampSerialKept", PatternImage(), "AB12", SerialFieldResult::Kept, {80, 81, 82, 83, 84, 85, 86, 87, 88, 89}},
        SerialCase{"ElevenCharacters", unsetSerialImage(), "0123456789A", SerialFieldResult::TooLong, Unset},
        SerialCase{"CharacterWithoutCodeIsAQuestionMark", unsetSerialImage(), QString::fromUtf8("AB\u4E2D"), SerialFieldResult::Filled, {65, 66, 63, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// All 256 codes map to a character and back. Characters such as U+0080 or U+0100 have no code, so
// AnsiCode gives an empty optional.
TEST(AnsiText, EveryCodeRoundTripsAndOtherCharactersHaveNone)
{
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(AnsiCode(AnsiChar(static_cast<std::uint8_t>(code))), code) << code;
    EXPECT_EQ(AnsiChar(0x80), QChar(0x20AC));
    EXPECT_EQ(AnsiChar(0x9F), QChar(0x0178));
    for (const char16_t none : {u'\u0080', u'\u0100', u'\u4E2D', u'\uFFFD'})
        EXPECT_FALSE(AnsiCode(QChar(none)).has_value()) << int(none);
}

// The header line is never parsed for values, whatever it holds.
TEST(TemplateData, AnyHeaderBadValuesSkippedShortFileKeepsTheRest)
{
    CodeplugBytes image;
    image.fill(7);
    QByteArray data = "anything, at all, 1, 2\r\n"; // commas in the header start no value
    for (int k = 0; k < 100; ++k)
        data += " " + QByteArray(k == 3 ? "300" : k == 4 ? "x" : QByteArray::number(k)) + " \r\n";

    // The result counts the 100 value items read, including the two rejected ones; only 98 bytes
    // are written.
    EXPECT_EQ(ApplyTemplateData(data, image), 100);

    for (int k = 0; k < CodeplugSize; ++k) {
        // Bad items and bytes beyond the short file keep their earlier value, 7.
        const int expected = (k == 3 || k == 4 || k >= 100) ? 7 : k;
        EXPECT_EQ(image[k], expected) << "byte " << k;
    }
}

// Values past CodeplugSize are ignored, so the count stops at 384. Empty data returns 0 and leaves
// the image unchanged.
TEST(TemplateData, FullTemplateReplacesTheWholeImageAndEmptyDataNothing)
{
    CodeplugBytes image{};
    EXPECT_EQ(ApplyTemplateData(WriteCpg(PatternImage()) + " 1 \r\n", image), CodeplugSize);
    EXPECT_EQ(image, PatternImage());
    EXPECT_EQ(ApplyTemplateData("", image), 0);
    EXPECT_EQ(image, PatternImage());
}

} // namespace
