#pragma once
// Reading and writing the program's small data files. Only a regular file is read (a symbolic link
// counts as what it points to), and only up to a limit: a FIFO would block the program before its
// first window, and a device such as /dev/zero would never end. Only a regular file, or none, is
// written: a device, FIFO or directory at the path is never replaced.
#include <QByteArray>
#include <QString>
#include <optional>

// Far above any file the program reads itself (a codeplug file is under 3 KB).
inline constexpr qint64 RegularFileLimit = 1024 * 1024;

// The contents, at most the first `limit` bytes of them; nothing when the path is not a regular
// file or cannot be opened or read.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit = RegularFileLimit);

// Writes `data` through a temporary file that replaces the file only once it is completely
// written; where the folder refuses the temporary file, an existing file the user may write is
// overwritten in place. When something other than a regular file stands at the path (a device, a FIFO, a
// directory, or a link to one), nothing is written. On failure returns false and puts the reason
// into *error (when given); an existing file is then as it was.
bool WriteRegularFile(const QString& path, const QByteArray& data, QString* error = nullptr);
