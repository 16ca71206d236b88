// Registers the .cpg file type for this user with the desktop: a MIME package that names the
// type by its glob, and a desktop entry that opens such files with the running program, both
// under the XDG data folder; the desktop's own update tools are started when they are present.
// The checks before anything is written are the registration's own; every message is shown only
// with show-errors on. The result is True only when every folder and file, the icon included,
// was made or written.
#include "mainwindow/desktop_files.h"
#include "mainwindow/other_forms.h"
#include "platform/msgbox.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
bool gRegShowErrors = false;
const QString RegisterTitle = QStringLiteral("DLL/OCX Register");
const QString DesktopEntryName = QStringLiteral("ostrelo-cps.desktop");

void Report(const QString& text)
{
    if (gRegShowErrors)
        MsgBox(text, vbCritical, RegisterTitle);
}

bool MakeFolder(const QString& path)
{
    if (QDir().mkpath(path))
        return true;
    Report(QStringLiteral("An error occured while attempting to to create a registery key."));
    return false;
}

// Writes a file unless it already holds exactly these bytes; `changed` tells whether it wrote.
// Only a regular file or none is read and written, as everywhere else: a FIFO at the path would
// hold the start in its open.
bool WriteContent(const QString& path, const QByteArray& content, bool& changed)
{
    if (ReadRegularFile(path) == content)
        return true;
    QString error;
    if (!WriteRegularFile(path, content, &error)) {
        Report(QStringLiteral("An error occured while attempting to set key default value."));
        return false;
    }
    changed = true;
    return true;
}

// Started on its own: the desktop's tools can take seconds, and nobody waits for them.
void RunIfPresent(const QString& tool, const QString& folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess::startDetached(program, {folder});
}
} // namespace

bool AssociateFileType(const QString& extension, const QString& typeName, const QString& description,
                       const QString& verb, const QString& programPath, const QString& parameters, bool setIcon,
                       const QString& iconPath, bool showErrors)
{
    // The desktop knows a file type by its MIME name and opens it with the desktop entry's one
    // command: the type name and the verb have no place of their own there.
    (void)typeName;
    (void)verb;
    gRegShowErrors = showErrors;
    try {
        if (!QFileInfo(programPath).isFile()) {
            Report(QStringLiteral("The application path '") + programPath + QStringLiteral("' cannot be found."));
            return false;
        }
        const QString dotted = DottedExtension(extension);
        if (ExtensionHasIllegalCharacter(dotted)) {
            Report(QStringLiteral("The file extension '") + dotted +
                   QStringLiteral("' contains an illegal char (\\/:*?<>|\")."));
            return false;
        }
        const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (dataHome.isEmpty())
            throw std::runtime_error("no data folder");
        const QString mimeType = MimeTypeOf(dotted);
        const QString packages = dataHome + QStringLiteral("/mime/packages");
        const QString applications = dataHome + QStringLiteral("/applications");
        bool ok = MakeFolder(packages);
        ok = MakeFolder(applications) && ok;

        // The icon: the one given, else the program file itself. An
        // SVG icon that exists is also given to the MIME type, through the icon theme.
        QString icon;
        QString mimeIcon;
        bool changed = false;
        if (setIcon) {
            icon = iconPath.trimmed().isEmpty() ? programPath.trimmed() : iconPath.trimmed();
            if (icon.endsWith(QLatin1String(".svg"))) {
                // An SVG icon that cannot be read leaves the type without its icon: a failed step.
                const std::optional<QByteArray> svg = ReadRegularFile(icon);
                if (svg) {
                    const QString themed = dataHome + QStringLiteral("/icons/hicolor/scalable/mimetypes");
                    mimeIcon = MimeIconName(mimeType);
                    ok = MakeFolder(themed) && ok;
                    ok = WriteContent(themed + QLatin1Char('/') + mimeIcon + QStringLiteral(".svg"), *svg, changed) &&
                         ok;
                } else {
                    Report(QStringLiteral("An error occured while attempting to access the registery."));
                    ok = false;
                }
            }
        }
        const QString packageFile = packages + QStringLiteral("/ostrelo-cps-") + dotted.mid(1).toLower() +
                                    QStringLiteral(".xml");
        ok = WriteContent(packageFile, MimePackageXml(mimeType, dotted, description, mimeIcon), changed) && ok;
        const DesktopEntryFields entry{AppTitle, description, programPath, parameters, icon, mimeType};
        ok = WriteContent(applications + QLatin1Char('/') + DesktopEntryName, DesktopEntryText(entry), changed) && ok;
        if (changed) {
            RunIfPresent(QStringLiteral("update-mime-database"), dataHome + QStringLiteral("/mime"));
            RunIfPresent(QStringLiteral("update-desktop-database"), applications);
        }
        return ok;
    } catch (const std::exception&) {
        Report(RegistrationFailureText(extension));
        return false;
    }
}
