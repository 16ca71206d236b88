// The identity fields as text and bytes, the kit table, the default codeplug and the regional
// template images.
#include "codeplug/cpg_format.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/identity_fields.h"
#include "codeplug/kit_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Starts from a default CodeplugImage and sets only the listed bytes. A later pair for the same
// offset overwrites an earlier one.
CodeplugImage ImageWith(std::initializer_list<std::pair<int, int>> bytes)
{
    CodeplugImage image;
    for (const auto& [k, v] : bytes)
        image[k] = v;
    return image;
}

struct VersionCase {
    const char* name;
    std::vector<int> version; // bytes 346-349
    int model;
    char variant; // byte 362
    const char* caption;
    // Byte 349 as CodeplugVersionCaption leaves it, since the caption call can rewrite that byte.
    int byte349After;
};

class CodeplugVersionLabel : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CodeplugVersionLabel, NormalisesByte349AndShowsTheCaption)
{
    const VersionCase& c = GetParam();
    // KitNumber + 8 is the ninth kit character, the one the kit table tests show carrying the
    // variant.
    CodeplugImage image = ImageWith({{ModelCode, c.model}, {KitNumber + 8, c.variant}});
    for (int i = 0; i < 4; ++i)
        image[CodeplugVersion + i] = c.version[i];
    EXPECT_EQ(CodeplugVersionCaption(image).toStdString(), c.caption);
    EXPECT_EQ(image[CodeplugVersion + 3], c.byte349After);
}

// In these cases the first two bytes print in decimal and the last two in hexadecimal. For
// example, {1, 2, 10, 31} gives D, 1, 2, A and 1F, and {255, 100, 255, 200} gives 255100 and FF
// C8. The release cases with 5 or 9 have byte 349 set to 0 or 1 by model and variant.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodeplugVersionLabel,
    ::testing::Values(VersionCase{"Model2", {1, 2, 10, 5}, 2, 'A', "R12.A0", 0},
                      VersionCase{"Model3VariantB", {1, 2, 10, 5}, 3, 'B', "R12.A1", 1},
                      VersionCase{"Model1VariantB", {1, 2, 10, 9}, 1, 'B', "R12.A1", 1},
                      VersionCase{"Model3VariantA", {1, 2, 10, 5}, 3, 'A', "R12.A0", 0},
                      VersionCase{"DevelopmentKeepsByte", {1, 2, 10, 31}, 2, 'A', "D12.A1F", 31},
                      VersionCase{"TenIsKept", {0, 0, 0, 10}, 3, 'B', "D00.0A", 10},
                      VersionCase{"WideDecimals", {255, 100, 255, 200}, 0, 0, "D255100.FFC8", 200}),
    [](const auto& info) { return std::string(info.param.name); });

struct FirmwareCase {
    const char* name;
    std::vector<int> version; // bytes 350-353
    int model;
    char variant;
    const char* caption;
};

class FirmwareVersionLabel : public ::testing::TestWithParam<FirmwareCase> {};

// Unlike the version caption, this one must leave the image unchanged, so the bytes are compared
// before and after.
TEST_P(FirmwareVersionLabel, ShowsTheLowFourBitsWithPrefixAndSuffix)
{
    const FirmwareCase& c = GetParam();
    CodeplugImage image = ImageWith({{ModelCode, c.model}, {KitNumber + 8, c.variant}});
    for (int i = 0; i < 4; ++i)
        image[FirmwareVersion + i] = c.version[i];
    const CodeplugBytes before = image.Bytes();
    EXPECT_EQ(FirmwareVersionCaption(image).toStdString(), c.caption);
    EXPECT_EQ(image.Bytes(), before);
}

// 17 is 0x11 and 28 is 0x1C, so only their low four bits, 1 and C, show. The suffix varies with
// model and variant: model 2 gives .UV1, model 3 gives none with A and .UV2 with B, model 1 gives
// .UV2 with no variant, and model 5 gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirmwareVersionLabel,
    ::testing::Values(FirmwareCase{"Model2", {1, 2, 3, 4}, 2, 'A', "R12.34.UV1"},
                      FirmwareCase{"Model3VariantA", {1, 2, 3, 4}, 3, 'A', "R12.34"},
                      FirmwareCase{"Model3VariantB", {1, 2, 3, 4}, 3, 'B', "R12.34.UV2"},
                      FirmwareCase{"Model1NoVariant", {1, 2, 3, 4}, 1, 0, "R12.34.UV2"},
                      FirmwareCase{"Model5", {1, 2, 3, 4}, 5, 'B', "R12.34"},
                      FirmwareCase{"HighBitsHidden", {17, 2, 3, 4}, 2, 'A', "R12.34.UV1"},
                      FirmwareCase{"LastDigitC", {1, 2, 3, 12}, 5, 'A', "D12.3C"},
                      FirmwareCase{"LastDigit28", {1, 2, 3, 28}, 5, 'A', "D12.3C"},
                      FirmwareCase{"TenIsRelease", {0, 0, 0, 10}, 0, 'A', "R00.0A.UV1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SerialNumber, TextStopsAtTheFirstZeroAndAllFFMeansNone)
{
    CodeplugImage image;
    // A default image has ten zero bytes here, and the text is empty.
    EXPECT_EQ(SerialNumberText(image), QString()); // ten zero bytes
    for (int k = SerialNumber; k < SerialNumber + SerialNumberSize; ++k)
        image[k] = 255;
    EXPECT_EQ(SerialNumberText(image), QString());
    image[SerialNumber] = 0;
    image[SerialNumber + 1] = 'A';
    EXPECT_EQ(SerialNumberText(image), QString()); // a zero first byte hides the rest
    // Stores the character codes: A is 65, B 66, 1 49, 2 50 and C 67. The five bytes after the
    // text are zeros.
    StoreSerialNumber(image, QStringLiteral("AB12C"));
    const std::vector<int> expected{65, 66, 49, 50, 67, 0, 0, 0, 0, 0};
    for (int i = 0; i < SerialNumberSize; ++i)
        EXPECT_EQ(image[SerialNumber + i], expected[i]) << i;
    EXPECT_EQ(SerialNumberText(image), QStringLiteral("AB12C"));
    // An empty text stores ten zeros, not the 255 run that marks a missing number.
    StoreSerialNumber(image, QString());
    for (int i = 0; i < SerialNumberSize; ++i)
        EXPECT_EQ(image[SerialNumber + i], 0) << i;
}

TEST(SerialNumber, UpperCaseKeepsTheLength)
{
    EXPECT_EQ(UpperCaseText(QStringLiteral("ab12c")), QStringLiteral("AB12C"));
    // QString::toUpper turns ß into "SS", which would make the text 7 characters. UpperCaseText
    // must keep it at 6.
    EXPECT_EQ(UpperCaseText(QString::fromUtf8("stra\u00dfe")).size(), 6); // ß has no one-letter upper case
    EXPECT_EQ(StoredCode(QChar(0x263A)), '?'); // no 8-bit code
    EXPECT_EQ(StoredCode(QChar(0x20AC)), 0x80); // the euro sign of the code page
}

TEST(Password, StoresLengthTwiceAndZeroPads)
{
    const struct {
        const char* text;
        std::vector<int> bytes; // 370-377
    } cases[] = {
        {"ab12", {97, 98, 49, 50, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"Zz09Zz09", {90, 122, 48, 57, 90, 122, 48, 57}},
    };
    for (const auto& c : cases) {
        CodeplugImage image;
        // Filled with 0xEE first, so each zero that is expected shows it was written by the store.
        for (int k = Password; k < Password + PasswordSize; ++k)
            image[k] = 0xEE;
        // Byte 378 sits right after the password bytes. Its 7 must survive the store.
        image[SerialWriteFlag] = 7;
        StorePasswordText(image, QString::fromLatin1(c.text));
        const int n = int(std::strlen(c.text));
        EXPECT_EQ(image[PasswordLength], n) << c.text;
        EXPECT_EQ(image[PasswordLength2], n) << c.text;
        for (int i = 0; i < PasswordSize; ++i)
            EXPECT_EQ(image[Password + i], c.bytes[i]) << c.text << " byte " << i;
        EXPECT_EQ(image[SerialWriteFlag], 7) << c.text;
    }
}

TEST(Password, CharacterRules)
{
    for (int code = 0; code < 256; ++code) {
        const bool alnum = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
        EXPECT_EQ(IsPasswordCharacter(code), alnum) << code;
        // Keys 1 to 27 are accepted as well as letters and digits, which covers control keys such
        // as backspace (8), Enter (13) and Escape (27).
        EXPECT_EQ(PasswordKeyAccepted(code), alnum || (code >= 1 && code <= 27)) << code;
    }
}

TEST(Password, StoredPasswordTakesItsLengthFromByte379)
{
    CodeplugImage image = ImageWith({{Password, 'K'}, {Password + 1, '1'}, {PasswordLength, 7}});
    // Only byte 379 sets the length. The 7 in the first length byte is ignored, so a second length
    // of 0 gives the empty text.
    EXPECT_EQ(StoredPassword(image), QString()); // length 0: the empty text
    image[PasswordLength2] = 2;
    EXPECT_EQ(StoredPassword(image), QStringLiteral("K1"));
    image[PasswordLength2] = 3; // ends in a zero character no one can type
    EXPECT_EQ(StoredPassword(image), QStringLiteral("K1") + QChar(0));
    // 255 goes past the eight password bytes. The text is cut off at the image's end, so its size
    // is CodeplugSize - Password.
    image[PasswordLength2] = 255; // past byte 377: on to the end of the image, no further
    image[CodeplugSize - 1] = 'Q';
    const QString stored = StoredPassword(image);
    EXPECT_EQ(stored.size(), CodeplugSize - Password);
    EXPECT_EQ(stored.back(), QChar('Q'));
}

TEST(Password, ASecondLengthOfZeroTakesTheFirst)
{
    const struct {
        int length, length2;
        std::vector<ImageWrite> writes;
    } cases[] = {{5, 0, {{PasswordLength2, 5}}}, {0, 0, {{PasswordLength2, 0}}}, {5, 3, {}}, {0, 8, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(SecondPasswordLengthWrites(ImageWith({{PasswordLength, c.length}, {PasswordLength2, c.length2}})),
                  c.writes)
            << c.length << "/" << c.length2;
}

TEST(KitTable, MatchesWholeUpperCaseKitsOnly)
{
    const KitRow* kit = FindKit(QStringLiteral("KTX05ZW4A0A"));
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->regionCode, 3);
    EXPECT_STREQ(kit->templateFile, "V2_LACR.cpg");
    EXPECT_EQ(kit->variant, 'A');
    // Matching is exact and case-sensitive. A leading or trailing space, a missing character,
    // lower case, the empty text and an unlisted kit number all miss.
    for (const char* miss : {"KTX05ZW4A0A ", " KTX05ZW4A0A", "KTX05ZW4A0", "ktx05zw4a0a", "", "KTX30ZW4A0A"})
        EXPECT_EQ(FindKit(QString::fromLatin1(miss)), nullptr) << '"' << miss << '"';
    EXPECT_EQ(FindKit(QStringLiteral("KTX28ZW4A0A"))->regionCode, 18);
}

TEST(KitTable, RowsAreDistinctAndCarryTheirVariantAsNinthCharacter)
{
    std::set<std::string> kits, files;
    // Checks every row: an 11-character kit, the variant as the ninth character, and "_B" in the
    // template name exactly when the variant is B.
    for (const KitRow& row : KitTable) {
        kits.insert(row.kit);
        files.insert(row.templateFile);
        EXPECT_EQ(std::strlen(row.kit), 11u) << row.kit;
        EXPECT_EQ(row.kit[8], row.variant) << row.kit;
        EXPECT_EQ(std::string(row.templateFile).find("_B") != std::string::npos, row.variant == 'B') << row.kit;
    }
    // Unique kits and unique template names each number KitCount, so no two rows share either one.
    EXPECT_EQ(kits.size(), std::size_t(KitCount));
    EXPECT_EQ(files.size(), std::size_t(KitCount));
}

TEST(KitTable, EveryKitGivesItsRegionAndTemplate)
{
    const struct {
        const char* kit;
        int region;
        const char* file;
    } rows[] = {
        {"KTX01ZW4A0A", 1, "V2_APAC.cpg"},    {"KTX02ZW4B0A", 1, "V2_APAC_B.cpg"},
        {"KTX03ZW4A0A", 2, "V2_EMEA.cpg"},    {"KTX04ZW4B0A", 2, "V2_EMEA_B.cpg"},
        {"KTX05ZW4A0A", 3, "V2_LACR.cpg"},    {"KTX06ZW4B0A", 3, "V2_LACR_B.cpg"},
        {"KTX07ZW4A0A", 4, "V2_NAG1.cpg"},    {"KTX08ZW4B0A", 4, "V2_NAG1_B.cpg"},
        {"KTX09ZW4A0A", 5, "V2_NAG.cpg"},     {"KTX10ZW4B0A", 5, "V2_NAG_B.cpg"},
        {"KTX11ZW4A0A", 6, "U2_APAC.cpg"},    {"KTX12ZW4B0A", 6, "U2_APAC_B.cpg"},
        {"KTX13ZW4A0A", 7, "U2_EMEA.cpg"},    {"KTX14ZW4B0A", 7, "U2_EMEA_B.cpg"},
        {"KTX15ZW4A0A", 8, "U2_LACR.cpg"},    {"KTX16ZW4B0A", 8, "U2_LACR_B.cpg"},
        {"KTX17ZW4A0A", 8, "U4_LACR.cpg"},    {"KTX18ZW4A0A", 9, "U2_NAG1.cpg"},
        {"KTX19ZW4B0A", 9, "U2_NAG1_B.cpg"},  {"KTX20ZW4A0A", 10, "U2_NAG.cpg"},
        {"KTX21ZW4B0A", 10, "U2_NAG_B.cpg"},  {"KTX22ZW4A0A", 1, "V1_APAC.cpg"},
        {"KTX23ZW4A0A", 2, "V1_EMEA.cpg"},    {"KTX24ZW4A0A", 3, "V1_LACR.cpg"},
        {"KTX25ZW4A0A", 6, "U1_APAC.cpg"},    {"KTX26ZW4A0A", 7, "U1_EMEA.cpg"},
        {"KTX27ZW4A0A", 8, "U1_LACR.cpg"},    {"KTX28ZW4A0A", 18, "V2_EMEA1.cpg"},
        {"KTX29ZW4B0A", 18, "V2_EMEA1_B.cpg"},
    };
    // Ties this list to KitCount, so a kit added to the table fails to compile here until it is
    // listed.
    static_assert(std::size(rows) == KitCount);
    for (const auto& row : rows) {
        const KitRow* kit = FindKit(QString::fromLatin1(row.kit));
        ASSERT_NE(kit, nullptr) << row.kit;
        EXPECT_EQ(kit->regionCode, row.region) << row.kit;
        EXPECT_STREQ(kit->templateFile, row.file) << row.kit;
    }
}

struct Channel1Case {
    const char* name;
    int region;
    int model;
    std::vector<int> record; // bytes 16-21
    int subBand;             // byte 320
};

class DefaultChannel1 : public ::testing::TestWithParam<Channel1Case> {};

TEST_P(DefaultChannel1, ChosenByRegionThenModel)
{
    const Channel1Case& c = GetParam();
    // SubBandBase + 1 is set to 9, so cases where the defaults leave it alone still show 9.
    CodeplugImage image = ImageWith({{RegionCode, c.region}, {ModelCode, c.model}, {SubBandBase + 1, 9}});
    // Fills all 16 scan members and the high mask byte, so the test can see the reset clear them.
    for (int n = 1; n <= 16; ++n)
        image[ScanMemberBase + n] = n;
    image[ScanMaskHi] = 0xFF;
    // 0xAA marks the record, so models 5 and 15 can show it is kept.
    for (int i = 0; i < 6; ++i)
        image[ChannelRecordBase + i] = 0xAA;
    ApplyDefaultScanAndChannel1(image);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(image[ChannelRecordBase + i], c.record[i]) << "record byte " << i;
    EXPECT_EQ(image[SubBandBase + 1], c.subBand);
    // These checks hold for every case, including models 5 and 15. The step flags and the scan
    // list are reset to channel 1 alone even when the record is kept.
    EXPECT_EQ(image[RxStepFlagBase + 1], 1);
    EXPECT_EQ(image[TxStepFlagBase + 1], 1);
    EXPECT_EQ(image[ScanMemberBase + 1], 1);
    for (int n = 2; n <= 16; ++n)
        EXPECT_EQ(image[ScanMemberBase + n], 0) << n;
    EXPECT_EQ(image[ScanMaskLo], 1);
    EXPECT_EQ(image[ScanMaskHi], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultChannel1,
    ::testing::Values(Channel1Case{"Region18", 18, 3, {68, 122, 0, 20, 94, 0}, 4},
                      Channel1Case{"Region18AnyModel", 18, 7, {68, 122, 0, 20, 94, 0}, 4},
                      Channel1Case{"Model0", 7, 0, {4, 224, 0, 52, 252, 0}, 0},
                      Channel1Case{"Model1", 6, 1, {16, 253, 0, 64, 25, 1}, 0},
                      Channel1Case{"Model2", 1, 2, {48, 113, 0, 0, 85, 0}, 1},
                      Channel1Case{"Model3", 2, 3, {228, 132, 0, 180, 104, 0}, 4},
                      Channel1Case{"Model5Untouched", 9, 5, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}, 9},
                      Channel1Case{"Model15Untouched", 2, 15, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultSettings, WritesOptionsTimersAndUserTones)
{
    CodeplugImage image;
    ApplyDefaultSettings(image);
    // The ten bytes written from OptionFlags on.
    const std::vector<int> settings{236, 6, 35, 6, 8, 10, 60, 20, 10, 1};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(image[OptionFlags + i], settings[i]) << OptionFlags + i;
    // The twelve bytes from UserToneRx are the same six-byte run written twice.
    const std::vector<int> tones{176, 4, 208, 7, 246, 9, 176, 4, 208, 7, 246, 9};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(image[UserToneRx + i], tones[i]) << UserToneRx + i;
}

TEST(RegionalTemplate, EveryKitGetsTheDefaultCodeplugOfItsRegionAndModel)
{
    for (const KitRow& kit : KitTable) {
        SCOPED_TRACE(kit.kit);
        const CodeplugBytes bytes = BuildTemplateImage(kit);
        CodeplugImage image;
        image.Assign(bytes);
        EXPECT_EQ(image[RegionCode], kit.regionCode);
        // Regions 4 and 9 get 8 channels and every other region 16.
        EXPECT_EQ(image[ChannelCount], kit.regionCode == 4 || kit.regionCode == 9 ? 8 : 16);
        EXPECT_EQ(KitNumberText(image), QString::fromLatin1(kit.kit));
        // The byte after the 11 kit characters is zero.
        EXPECT_EQ(image[KitNumber + 11], 0);
        EXPECT_EQ(SerialNumberText(image), QString()); // not set: all ten bytes 255
        EXPECT_EQ(image[SerialNumber], 255);
        EXPECT_EQ(image[OptionFlags], 236);
        EXPECT_EQ(image[ButtonS1], 3);
        EXPECT_EQ(image[ButtonL1], 4);
        EXPECT_EQ(image[ButtonS2], 5);
        EXPECT_EQ(image[ButtonL2], 11);
        EXPECT_EQ(image[StartMarker], 165);
        for (int k = Password; k < Password + PasswordSize; ++k)
            EXPECT_EQ(image[k], 0);
        // The written file reads back as the same image.
        const CpgReadResult read = ParseCpg(WriteCpg(bytes));
        EXPECT_EQ(read.status, CpgReadStatus::Ok);
        EXPECT_EQ(read.bytes, bytes);
    }
    // In these five kits the template prefix and the byte pair up as U1 0, U2 1, V1 2, V2 3 and U4
    // 4.
    EXPECT_EQ(TemplateModelByte(*FindKit(QStringLiteral("KTX17ZW4A0A"))), 4);
    EXPECT_EQ(TemplateModelByte(*FindKit(QStringLiteral("KTX24ZW4A0A"))), 2);
    EXPECT_EQ(TemplateModelByte(*FindKit(QStringLiteral("KTX25ZW4A0A"))), 0);
    EXPECT_EQ(TemplateModelByte(*FindKit(QStringLiteral("KTX13ZW4A0A"))), 1);
    EXPECT_EQ(TemplateModelByte(*FindKit(QStringLiteral("KTX29ZW4B0A"))), 3);
}

} // namespace
