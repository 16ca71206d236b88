// The engine's text functions: formal case, quote stripping and line-break removal.
#include "print/text_helpers.h"

#include <gtest/gtest.h>

namespace {
// One row of the table: a label, the helper under test, its input and the text it must give back.
struct Case {
    const char* name;
    // Every helper shares this signature, so one parameterized test covers formal case, quote
    // stripping and line-break removal alike.
    QString (*function)(const QString&);
    QString input;
    QString expected;
};

// GetParam hands each test instance one Case from the Values list, so a new check needs only a new
// Case row there.
class TextHelpersTest : public ::testing::TestWithParam<Case> {};

TEST_P(TextHelpersTest, GivesTheExpectedText)
{
    const Case& c = GetParam();
    // Many rows share a label, so the failure message also shows the input in quotes, which makes
    // a trailing space or an empty input visible.
    EXPECT_EQ(c.function(c.input), c.expected) << c.name << ": \"" << c.input.toStdString() << '"';
}

// The rows fix these rules: one quote at either end is removed, a lone quote gives empty text, and
// an inner quote stays. Each CR, LF or CRLF between words becomes one space, and a leading one is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, TextHelpersTest,
    ::testing::Values(
        Case{"formal", FormalCase, QStringLiteral("JOHN MCDONALD"), QStringLiteral("John McDonald")},
        Case{"formal", FormalCase, QStringLiteral("anne-marie mcdonald"), QStringLiteral("Anne-Marie McDonald")},
        Case{"formal", FormalCase, QStringLiteral("o'neil"), QStringLiteral("O'Neil")},
        // The hyphen pass comes after the Mc pass: the mc after a hyphen stays lower case.
        Case{"formal", FormalCase, QStringLiteral("smith-mcdonald"), QStringLiteral("Smith-Mcdonald")},
        Case{"formal", FormalCase, QStringLiteral("j.r. smith"), QStringLiteral("J.R. Smith")},
        Case{"formal", FormalCase, QStringLiteral("trailing "), QStringLiteral("Trailing ")},
        Case{"formal", FormalCase, QStringLiteral("mc"), QStringLiteral("Mc")},
        Case{"formal", FormalCase, QString(), QString()},
        Case{"formal", FormalCase, QStringLiteral("straße"), QStringLiteral("Straße")},
        Case{"strip", StripQuotes, QStringLiteral("\"quoted\""), QStringLiteral("quoted")},
        Case{"strip", StripQuotes, QStringLiteral("\"open"), QStringLiteral("open")},
        Case{"strip", StripQuotes, QStringLiteral("close\""), QStringLiteral("close")},
        Case{"strip", StripQuotes, QStringLiteral("\""), QString()},
        Case{"strip", StripQuotes, QStringLiteral("in\"side"), QStringLiteral("in\"side")},
        Case{"crlf", RemoveLineBreaks, QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        Case{"crlf", RemoveLineBreaks, QStringLiteral("\nab"), QStringLiteral("ab")},
        Case{"crlf", RemoveLineBreaks, QStringLiteral("a\nb"), QStringLiteral("a b")},
        Case{"crlf", RemoveLineBreaks, QStringLiteral("a\rb"), QStringLiteral("a b")},
        Case{"crlf", RemoveLineBreaks, QStringLiteral("a\r\nb\r\nc"), QStringLiteral("a b c")},
        Case{"crlf", RemoveLineBreaks, QStringLiteral("plain"), QStringLiteral("plain")}));
} // namespace
