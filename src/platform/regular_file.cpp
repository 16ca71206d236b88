#include "platform/regular_file.h"

#include <QFile>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 limit)
{
    // Opened without blocking, so that a FIFO without a writer cannot hold the open; the type is
    // then checked on the open descriptor itself, not on a name that may change in between.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray data = file.read(limit);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

namespace {
// Overwrites an existing regular file itself: the new contents first, then the old file's tail cut.
bool WriteInPlace(const QString& path, const QByteArray& data, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = QStringLiteral("Not a regular file");
        return false;
    }
    QFile file;
    const bool written = file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle) &&
                         file.write(data) == data.size() && file.resize(data.size()) && file.flush();
    if (!written && error)
        *error = file.errorString();
    if (!file.isOpen())
        ::close(fd);
    return written;
}
} // namespace

bool WriteRegularFile(const QString& path, const QByteArray& data, QString* error)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (error)
            *error = QStringLiteral("Not a regular file");
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows in write()'s count: a buffered
    // QSaveFile takes a partial flush for success and commits a cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // The folder refuses the temporary file beside a file the user may write: written in place.
        if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
            return WriteInPlace(path, data, error);
        if (error)
            *error = file.errorString();
        return false;
    }
    const bool written = file.write(data) == data.size() && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}
