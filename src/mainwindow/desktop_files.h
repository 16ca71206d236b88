#pragma once
// The per-user desktop files that register the .cpg file type: a shared-mime-info package that
// names a private type by its glob, and a desktop entry that opens such files with this program.
// Pure logic: the registration writes what these return; nothing here touches the disk.
#include <QByteArray>
#include <QString>

// The extension with its leading dot ("cpg" gives ".cpg"; ".cpg" stays).
QString DottedExtension(const QString& extension);
// An extension holding one of \ / : * ? < > | or a double quote cannot be registered.
bool ExtensionHasIllegalCharacter(const QString& extension);
// The registration's message for an error no step of its own reports: it names the extension as
// the registration holds it by then, with its leading dot (".cpg").
QString RegistrationFailureText(const QString& extension);
// The private MIME type of an extension: ".cpg" gives "application/x-ostrelo-cpg".
QString MimeTypeOf(const QString& dottedExtension);
// A MIME type as a file and icon name: "application/x-ostrelo-cpg" gives "application-x-ostrelo-cpg".
QString MimeIconName(const QString& mimeType);

// The shared-mime-info package: the type with its comment (the description), the glob
// "*<extension>", and an icon name when one is given. It claims no other type.
QByteArray MimePackageXml(const QString& mimeType, const QString& dottedExtension, const QString& description,
                          const QString& iconName);

// The program as the first word of a desktop entry's Exec line: always in double quotes, with
// ", `, $ and \ escaped inside them, then the value's own escapes (\\, \n, \t, \r) and "%%".
QString ExecProgram(const QString& programPath);

struct DesktopEntryFields {
    QString name;        // "Ostrelo CPS"
    QString comment;     // the type's description
    QString programPath; // the executable, quoted into Exec
    QString parameters;  // trimmed; between the program and %f, after one blank
    QString icon;        // an icon path or name; no Icon key when empty
    QString mimeType;
};
// The desktop entry: Exec="<program>" [parameters] %f, MimeType=<type>;
QByteArray DesktopEntryText(const DesktopEntryFields& fields);
