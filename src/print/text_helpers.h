#pragma once
// Text functions of the print engine: pure functions of their argument, no widgets.
#include <QString>

// Line breaks to blanks: carriage return + line feed gives one blank; a line feed at the very
// start is dropped; a lone line feed or carriage return inside the text gives a blank.
QString RemoveLineBreaks(const QString& text);
// Names in formal case: first letter upper, the rest lower, then upper after each blank, ".",
// "Mc", "O'" and "-" (in that order): "anne-marie mcdonald" gives "Anne-Marie McDonald".
QString FormalCase(const QString& text);
// Drops a leading double quote, then a trailing one.
QString StripQuotes(const QString& text);
