// Val, IsNumeric and Format: the toolkit's text rules as tables of cases.
#include "platform/text_rules.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// One row of the table: the text given to Val and the double it must return.
struct ValCase {
    const char* text;
    double value;
};

// Blanks inside the number are skipped, so "1 2.5" reads 12.5 and "1\t0\n0" reads 100; reading
// stops at the first other character, so "1.2.3" gives 1.2; D works as an exponent like e, so
// "2D2" gives 200, and an exponent with no digits is dropped, so "1e" gives 1.
TEST(TextRules, ValReadsTheLeadingNumberSkippingBlanks)
{
    const ValCase cases[] = {
        {"", 0},         {"abc", 0},        {".", 0},          {"-", 0},          {"67", 67},
        {" 67.0 ", 67},  {"1 2.5", 12.5},   {"1\t0\n0", 100},  {"-3.5x", -3.5},   {"+4", 4},
        {".5", 0.5},     {"12abc", 12},     {"1.2.3", 1.2},    {"1e3", 1000},     {"2D2", 200},
        {"1e", 1},       {"7 Hz", 7},       {"\xc3\xa9" "5", 0}, {"100.0 Hz", 100}, {"- 5", -5},
    };
    // The text is printed beside each failure so the failing row can be found.
    for (const ValCase& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Blanks are allowed only around the number, so " 67.0 " passes while "1 2" fails, unlike in Val;
// "1." and "+.5" pass, and "e3" and "0x10" fail.
TEST(TextRules, IsNumericAcceptsOnlyAWholeNumber)
{
    for (const char* yes : {"0", "67", " 67.0 ", "-1", "+.5", "1.", "1e3", "2.5E-2"})
        EXPECT_TRUE(IsNumeric(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", " ", ".", "-", "1.2.3", "12a", "1 2", "e3", "0x10"})
        EXPECT_FALSE(IsNumeric(QString::fromLatin1(no))) << no;
}

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(TextRules, FormatRoundsHalfAwayFromZeroOnTheDecimalForm)
{
    const FormatCase cases[] = {
        {67, "#.0", "67.0"},     {67.05, "#.0", "67.1"},  {67.04, "#.0", "67.0"},  {0, "#.0", ".0"},
        {0.5, "#.0", ".5"},      {0.96, "#.0", "1.0"},    {-3, "#.0", "-3.0"},     {-0.04, "#.0", ".0"},
        {255, "#.0", "255.0"},   {199.95, "#.0", "200.0"}, {7, "000", "007"},       {12, "00", "12"},
        {123, "00", "123"},      {2.5, "0", "3"},         {0, "00", "00"},          {9.99, "0.00", "9.99"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.value << " " << c.pattern;
}

// Numeric text is formatted as a number would be; empty text and non-numbers come back unchanged.
TEST(TextRules, FormatTextLeavesNonNumbersAlone)
{
    EXPECT_EQ(FormatText(QStringLiteral("67"), QStringLiteral("#.0")), QStringLiteral("67.0"));
    EXPECT_EQ(FormatText(QString(), QStringLiteral("#.0")), QString());
    EXPECT_EQ(FormatText(QStringLiteral("abc"), QStringLiteral("#.0")), QStringLiteral("abc"));
}

// The program takes the user's locale from the environment (the application object does), so the
// C library's number conversions follow it; the text rules never may. Run under the user's
// numeric locale when it has a decimal comma (the suite's decimal-comma run), else under de_DE
// where that is installed.
TEST(TextRules, NumbersReadAndWriteTheSameUnderADecimalCommaLocale)
{
    // The locale name is saved so that both the skip path and the end of the test can restore it.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const auto commaLocale = [] {
        // The empty name takes the locale from the environment. setlocale returns null for a
        // locale that is not installed, and the first locale whose decimal point is a comma is
        // kept.
        for (const char* name : {"", "de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point == std::string(","))
                return true;
        return false;
    };
    if (!commaLocale()) {
        // The locale is restored first, because GTEST_SKIP returns from the test at once.
        std::setlocale(LC_NUMERIC, before.c_str());
        GTEST_SKIP() << "no decimal-comma locale here; the suite's decimal-comma run builds one";
    }
    // Even under a comma locale, the output keeps the decimal point.
    EXPECT_EQ(FormatNumber(100, QStringLiteral("#.0")), QStringLiteral("100.0"));
    EXPECT_EQ(FormatNumber(67.05, QStringLiteral("#.0")), QStringLiteral("67.1"));
    EXPECT_EQ(FormatNumber(10, QStringLiteral("000")), QStringLiteral("010"));
    EXPECT_EQ(FormatNumber(9.99, QStringLiteral("0.00")), QStringLiteral("9.99"));
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("1.8")), 1.8);
    // The comma ends the number like any other character, which leaves 1.
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("1,8")), 1.0);
    EXPECT_TRUE(IsNumeric(QStringLiteral("254.99")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("254,99")));
    // Every check above is a non-fatal EXPECT, so this restore is always reached.
    std::setlocale(LC_NUMERIC, before.c_str());
}

} // namespace
