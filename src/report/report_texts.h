#pragma once
// The small texts the data report builds itself: the names of the programmable-button functions,
// the long-press names each short-press function allows, On/Off of a check box, the date line and
// the printer's numeric form. Pure logic: the report's drawing code prints what these return.
#include <QDate>
#include <QLocale>
#include <QString>

// The report's name of a short-press value (the short-press function code minus 1, 0 to 11):
// "Hi/Lo Power" for 0 up to "Button Lock" for 11; any other value has no name ("").
QString ShortPressName(int shortValue);

// The report's name of a long-press function code (1 to 12) under the short-press value of the
// same button, or "" when that short-press value does not allow the code (values 10, 11 and
// anything outside 0 to 9 allow none). Code 11 is named only under value 4 (Scan).
QString LongPressName(int shortValue, int longCode);

// A check box's value as the report prints it: 1 is "On", anything else (0, or 2 greyed) "Off".
QString OnOff(int checkValue);

// The date as the report's title line shows it: "dddd, mmmm dd, yyyy" with the locale's full
// weekday and month names, a two-digit day and a four-digit year.
QString ReportDate(const QDate& date, const QLocale& locale);

// A whole number as the printer prints a number: a blank where the sign of a positive number
// would stand (7 gives " 7", -7 gives "-7").
QString PrinterNumber(int value);
