#pragma once
// The port file "QTX_port.txt" in the program folder: one quoted word, "com1" to "com8".
#include <QString>

extern const QString PortFileName;

// The word the file holds (the quoted string, or the first item when unquoted); empty when the
// file is empty or unreadable.
QString ReadPortWord(const QString& path);
// Writes the word as one quoted-string record with CR LF; false when it cannot be written.
bool WritePortWord(const QString& path, const QString& word);
// "com1" to "com7" give 1 to 7 (exact, case-sensitive); any other word gives 8.
int PortOfWord(const QString& word);
QString WordOfPort(int port);
