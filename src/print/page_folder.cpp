/*
 * Makes a private folder for each preview's page images, and clears the folders that killed runs
 * left behind. Each folder name carries its owner's process id, so RemoveLeftoverPageFolders can
 * tell a folder whose owner is gone from one whose owner still runs. NewPageFolder runs that
 * cleanup under the same base just before it makes its own folder.
 */
#include "print/page_folder.h"

#include "platform/runtime_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>

namespace {
const QString FolderPrefix = QStringLiteral("ostrelo-preview-");

// Whether a process with this id exists (one we may not signal exists too).
bool processRuns(qint64 pid)
{
    // Ids of 0 or below count as running, so folders with such names are kept.
    if (pid <= 0)
        return true;
    // Signal 0 only checks that the process exists; any failure other than ESRCH, such as EPERM
    // for another user's process, still counts as running.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}
} // namespace

QString PageFolderBase()
{
    const QString temp = qEnvironmentVariable("TEMP");
    if (!temp.isEmpty() && QFileInfo(temp).isDir())
        return temp;
    return QDir::tempPath();
}

void RemoveLeftoverPageFolders(const QString& base)
{
    // The suffix must be exactly six characters, as the XXXXXX of the pattern gives.
    static const QRegularExpression folderName(QStringLiteral("^ostrelo-preview-(\\d+)-.{6}$"));
    static const QRegularExpression pageName(QStringLiteral("^PPview\\d+\\.bmp$"));
    const QDir dir(base);
    for (const QFileInfo& entry : dir.entryInfoList({FolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink())
            continue;
        const QRegularExpressionMatch match = folderName.match(entry.fileName());
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid == QCoreApplication::applicationPid() || processRuns(pid))
            continue;
        QDir folder(entry.filePath());
        for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            if (pageName.match(file.fileName()).hasMatch() && !file.isSymLink())
                folder.remove(file.fileName());
        // rmdir removes only an empty folder, so a folder still holding other files stays.
        dir.rmdir(entry.fileName());
    }
}

std::shared_ptr<QTemporaryDir> NewPageFolder()
{
    const QString base = PageFolderBase();
    RemoveLeftoverPageFolders(base);
    const QString pattern = FolderPrefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
    // QTemporaryDir fills in the XXXXXX, and by default it removes the folder and its contents
    // when the last shared owner lets it go.
    auto dir = std::make_shared<QTemporaryDir>(QDir(base).filePath(pattern));
    if (!dir->isValid())
        throw RuntimeError(ErrPathNotFound);
    return dir;
}
