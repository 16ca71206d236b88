/*
 * Turns the report's numeric settings into printed text. One table of twelve names serves both
 * kinds of press. The short-press value indexes the table directly. A long-press code is first
 * checked against the list its short-press value allows, then indexes the table from 1. The
 * remaining helpers each format one value on their own, with no shared state.
 */
#include "report/report_texts.h"

#include <array>
#include <initializer_list>

namespace {
// Names by function code 1 to 12; the report names code 1 shorter than the editor's lists do.
const std::array<const char*, 12> FunctionNames{
    "Hi/Lo Power",        "Volume Set",     "Monitor",  "Sticky Monitor", "Scan",                    "Repeater/Talkaround",
    "PL/DPL",             "Unassigned",     "Battery Save Mode", "Squelch", "Nuisance Channel Delete", "Button Lock"};

bool contains(std::initializer_list<int> codes, int code)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

// Short values in the same case share one list of allowed codes, and only 4 adds code 11. For
// example, value 2 allows just 4 and 8, so LongPressName(2, 8) gives "Unassigned".
bool longCodeAllowed(int shortValue, int longCode)
{
    switch (shortValue) {
    case 0:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        return contains({1, 2, 6, 7, 8, 9, 10, 12}, longCode);
    case 1:
    case 3:
        return longCode == 8;
    case 2:
        return contains({4, 8}, longCode);
    case 4:
        return contains({1, 2, 6, 7, 8, 9, 10, 11, 12}, longCode);
    default:
        return false;
    }
}
} // namespace

QString ShortPressName(int shortValue)
{
    if (shortValue < 0 || shortValue > 11)
        return QString();
    return QString::fromLatin1(FunctionNames[shortValue]);
}

QString LongPressName(int shortValue, int longCode)
{
    if (!longCodeAllowed(shortValue, longCode))
        return QString();
    // Every code that passes the check lies in 1 to 12, so the index longCode - 1 stays inside the
    // table.
    return QString::fromLatin1(FunctionNames[longCode - 1]);
}

QString OnOff(int checkValue) { return checkValue == 1 ? QStringLiteral("On") : QStringLiteral("Off"); }

QString ReportDate(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, QStringLiteral("dddd, MMMM dd, yyyy"));
}

QString PrinterNumber(int value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}
