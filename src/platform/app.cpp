/*
 * Answers the handlers' questions about the running program (its folder, the command-line file,
 * the beep) and tracks whether it should end. The command and the two end flags are function-local
 * statics shared by these calls. EndProgram always records the request, but queues a quit only
 * after SetEndsProgram(true).
 */
#include "platform/app.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString& command()
{
    static QString c;
    return c;
}
bool& endsProgram()
{
    static bool ends = false;
    return ends;
}
bool& endRequested()
{
    static bool requested = false;
    return requested;
}
} // namespace

namespace App {
QString Path()
{
    const QString overridden = qEnvironmentVariable("OSTRELO_PROGRAM_DIR");
    // An empty variable counts as unset.
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    return QCoreApplication::applicationDirPath();
}

QString Command() { return command(); }

void SetCommand(const QString& firstArgument)
{
    QString c = firstArgument;
    // Quotes are stripped only when they wrap both ends, so a lone "\"" (size 1) is kept as it is.
    if (c.size() >= 2 && c.startsWith(QLatin1Char('"')) && c.endsWith(QLatin1Char('"')))
        c = c.mid(1, c.size() - 2);
    command() = c;
}

QString ProgramFile(const QString& name) { return QDir(Path()).filePath(name); }

QString ShippedFile(const QString& name)
{
    const QString inProgramFolder = ProgramFile(name);
    if (QFileInfo::exists(inProgramFolder))
        return inProgramFolder;
    const QString besideExecutable = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    return QFileInfo::exists(besideExecutable) ? besideExecutable : inProgramFolder;
}

void Beep() { QApplication::beep(); }

void EndProgram()
{
    endRequested() = true;
    if (endsProgram())
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void SetEndsProgram(bool ends)
{
    endsProgram() = ends;
    endRequested() = false;
}

bool EndRequested() { return endRequested(); }
} // namespace App
