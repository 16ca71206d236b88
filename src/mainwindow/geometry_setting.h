#pragma once
// The editor's geometry keys in the settings store hold twips as the text of a single-precision
// number. Pure logic: no settings store and no widget here.
#include <QString>

// The twips a stored text gives. Raises RuntimeError ErrTypeMismatch for a text that is not a
// number, and ErrOverflow for one that no whole number of twips can hold.
int GeometryTwips(const QString& text);
