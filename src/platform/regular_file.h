#pragma once
// Reading a small data file the user named. Only a regular file is read (a symbolic link counts as
// what it points to), and only up to a limit: a FIFO would block the program before its first
// window, and a device such as /dev/zero would never end.
#include <QByteArray>
#include <QString>
#include <optional>

// Far above any file the program reads itself (a codeplug file is under 3 KB).
inline constexpr qint64 RegularFileLimit = 1024 * 1024;

// The contents, at most the first `limit` bytes of them; nothing when the path is not a regular
// file or cannot be opened or read.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit = RegularFileLimit);
