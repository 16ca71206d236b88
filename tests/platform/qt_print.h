#pragma once
// Lets GoogleTest print QString (and so QStringList) values as text in failure messages.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
