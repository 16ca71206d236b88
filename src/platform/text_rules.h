#pragma once
// The toolkit's text rules, written once: reading a number out of a text (Val), the numeric-text
// test (IsNumeric) and numeric formatting with the patterns the program uses ("#.0", "0", "00",
// "000"). Pure logic, no widgets; every form and codec that turns text into numbers calls these.
#include <QString>

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they stand
// ("1 2.5" is 12.5), an optional sign, digits, one decimal point and an exponent (E or D) are
// read, reading stops at the first character that cannot go on with the number, and a text
// without a leading number is 0 ("", "abc", "." and "-" all give 0).
double Val(const QString& text);

// Whether the whole text, blanks around it allowed, is one number: optional sign, digits with at
// most one decimal point (at least one digit), optional exponent. "" , ".", "-", "1.2.3" are not.
bool IsNumeric(const QString& text);

// A number formatted with a pattern of the form [#...][0...][.[0...][#...]]: the integer part
// shows at least as many digits as the pattern has '0's before the point (none for "#.0", so
// 0.5 gives ".5"), the fraction exactly as many as the pattern has '0's after it plus as many of
// its '#'s as are not trailing zeros. Rounds half away from zero on the value's 15-digit decimal
// form (67.05 gives "67.1" with "#.0"). "#.0": 67 -> "67.0", 0 -> ".0"; "000": 7 -> "007".
QString FormatNumber(double value, const QString& pattern);

// Format applied to a text: a numeric text is formatted as its number; any other text (an empty
// one included) is returned unchanged.
QString FormatText(const QString& text, const QString& pattern);
