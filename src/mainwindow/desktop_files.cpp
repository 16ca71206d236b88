/*
 * Builds, in memory, the strings of a per-user file type registration: the dotted extension, its
 * MIME type and icon name, a shared-mime-info XML package, and a desktop entry. The XML values are
 * escaped with toHtmlEscaped. The desktop entry's values go through ValueEscaped, and its program
 * through ExecProgram's quoting as well.
 */
#include "mainwindow/desktop_files.h"

QString DottedExtension(const QString& extension)
{
    // An empty extension gives ".".
    return extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
}

bool ExtensionHasIllegalCharacter(const QString& extension)
{
    // Each character is checked against the nine forbidden ones, so an empty extension passes.
    for (QChar c : extension)
        if (QStringLiteral("\\/:*?<>|\"").contains(c))
            return true;
    return false;
}

QString RegistrationFailureText(const QString& extension)
{
    return QStringLiteral("An error occured while attempting to create the file extension '") +
           DottedExtension(extension) + QStringLiteral("'.");
}

QString MimeTypeOf(const QString& dottedExtension)
{
    // mid(1) drops the first character whatever it is, so the dotted form is required: "cpg" would
    // give "application/x-ostrelo-pg".
    return QStringLiteral("application/x-ostrelo-") + dottedExtension.mid(1).toLower();
}

QString MimeIconName(const QString& mimeType)
{
    QString name = mimeType;
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}

QByteArray MimePackageXml(const QString& mimeType, const QString& dottedExtension, const QString& description,
                          const QString& iconName)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n");
    xml += QStringLiteral("  <mime-type type=\"%1\">\n").arg(mimeType.toHtmlEscaped());
    xml += QStringLiteral("    <comment>%1</comment>\n").arg(description.toHtmlEscaped());
    if (!iconName.isEmpty())
        xml += QStringLiteral("    <icon name=\"%1\"/>\n").arg(iconName.toHtmlEscaped());
    xml += QStringLiteral("    <glob pattern=\"*%1\"/>\n").arg(dottedExtension.toHtmlEscaped());
    xml += QStringLiteral("  </mime-type>\n</mime-info>\n");
    return xml.toUtf8();
}

namespace {
// The escapes every string value of a desktop entry takes.
QString ValueEscaped(const QString& text)
{
    QString out;
    for (QChar c : text) {
        // Only the backslash and the three control characters are escaped; '%' and ';' pass
        // through unchanged, which is why ExecProgram doubles '%' itself.
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

QString ExecProgram(const QString& programPath)
{
    QString quoted;
    for (QChar c : programPath) {
        // The quoting escape runs first and ValueEscaped second, so each backslash doubles twice:
        // the path a\b ends up as "a\\\\b" in the file.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    // '%' is doubled last, so a percent sign in the path is not read as a field code, and the %f
    // added later stays the only one.
    return ValueEscaped(QLatin1Char('"') + quoted + QLatin1Char('"')).replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QByteArray DesktopEntryText(const DesktopEntryFields& fields)
{
    QString exec = ExecProgram(fields.programPath);
    // Parameters are trimmed and value-escaped but not quoted and their '%' is not doubled; an
    // all-blank string adds nothing, not even the blank.
    const QString parameters = fields.parameters.trimmed();
    if (!parameters.isEmpty())
        exec += QLatin1Char(' ') + ValueEscaped(parameters);
    exec += QStringLiteral(" %f");
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + ValueEscaped(fields.name) + QLatin1Char('\n');
    text += QStringLiteral("Comment=") + ValueEscaped(fields.comment) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + exec + QLatin1Char('\n');
    if (!fields.icon.isEmpty())
        text += QStringLiteral("Icon=") + ValueEscaped(fields.icon) + QLatin1Char('\n');
    // MimeType takes a list, hence the ';' after the one type.
    text += QStringLiteral("MimeType=") + ValueEscaped(fields.mimeType) + QStringLiteral(";\n");
    text += QStringLiteral("Terminal=false\nCategories=Utility;\n");
    return text.toUtf8();
}
