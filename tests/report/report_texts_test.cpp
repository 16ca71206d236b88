// The report's own texts: button function names under the long-press rules, On/Off, the date line
// and the printer's numeric form.
#include "report/report_texts.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {
TEST(ReportTexts, ShortPressNamesByValue)
{
    const char* names[] = {"Hi/Lo Power", "Volume Set", "Monitor", "Sticky Monitor", "Scan", "Repeater/Talkaround",
                           "PL/DPL", "Unassigned", "Battery Save Mode", "Squelch", "Nuisance Channel Delete",
                           "Button Lock"};
    // Every value from 0 to 11 has a name; the next loop shows that negative values and values
    // from 12 up give an empty string.
    for (int v = 0; v < 12; ++v)
        EXPECT_EQ(ShortPressName(v), QString::fromLatin1(names[v])) << v;
    for (int v : {-1, 12, 255})
        EXPECT_EQ(ShortPressName(v), QString()) << v;
}

// For each short-press value, the long-press codes 0 to 13 that get a name; the name is always
// that of the code itself.
TEST(ReportTexts, LongPressNamedOnlyWhereTheShortPressAllowsIt)
{
    // named lists the long-press codes expected to get a name for that short value; every other
    // code from 0 to 13 must give an empty string.
    struct Case {
        int shortValue;
        std::vector<int> named;
    };
    const std::vector<int> common{1, 2, 6, 7, 8, 9, 10, 12};
    const Case cases[] = {
        {0, common}, {5, common}, {6, common}, {7, common}, {8, common}, {9, common},
        {1, {8}}, {3, {8}}, {2, {4, 8}}, {4, {1, 2, 6, 7, 8, 9, 10, 11, 12}},
        {10, {}}, {11, {}}, {-1, {}}, {12, {}},
    };
    for (const Case& c : cases) {
        for (int code = 0; code <= 13; ++code) {
            const bool named = std::find(c.named.begin(), c.named.end(), code) != c.named.end();
            // A long-press code k is named as short value k - 1; for example, code 8 gives
            // names[7], "Unassigned". Code 0 is named in no case.
            EXPECT_EQ(LongPressName(c.shortValue, code), named ? ShortPressName(code - 1) : QString())
                << "short " << c.shortValue << " long " << code;
        }
    }
    EXPECT_EQ(LongPressName(1, 8), QStringLiteral("Unassigned"));
    EXPECT_EQ(LongPressName(4, 11), QStringLiteral("Nuisance Channel Delete"));
    EXPECT_EQ(LongPressName(0, 1), QStringLiteral("Hi/Lo Power"));
}

TEST(ReportTexts, OnOnlyForValueOne)
{
    EXPECT_EQ(OnOff(1), QStringLiteral("On"));
    EXPECT_EQ(OnOff(0), QStringLiteral("Off"));
    // Any value other than 1 gives Off, including 2.
    EXPECT_EQ(OnOff(2), QStringLiteral("Off"));
}

TEST(ReportTexts, DateLineAndPrinterNumbers)
{
    // The C locale fixes English day and month names, so the text does not depend on the machine;
    // day 5 is padded to "05".
    const QLocale c(QLocale::C);
    EXPECT_EQ(ReportDate(QDate(2026, 3, 5), c), QStringLiteral("Thursday, March 05, 2026"));
    EXPECT_EQ(ReportDate(QDate(2026, 12, 12), c), QStringLiteral("Saturday, December 12, 2026"));
    // Non-negative numbers get a leading space where a sign would go; a negative number shows its
    // minus sign instead.
    EXPECT_EQ(PrinterNumber(7), QStringLiteral(" 7"));
    EXPECT_EQ(PrinterNumber(16), QStringLiteral(" 16"));
    EXPECT_EQ(PrinterNumber(-3), QStringLiteral("-3"));
}
} // namespace
