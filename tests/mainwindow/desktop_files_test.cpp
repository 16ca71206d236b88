// The desktop files of the .cpg registration: a private MIME type by glob, and a desktop entry
// whose Exec quotes the program whatever its path holds.
#include "mainwindow/desktop_files.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopFiles, ExtensionGetsItsDotAndIllegalCharactersAreFound)
{
    // A dot is added only when it is missing, so both spellings give ".cpg".
    EXPECT_EQ(DottedExtension(QStringLiteral("cpg")), QStringLiteral(".cpg"));
    EXPECT_EQ(DottedExtension(QStringLiteral(".cpg")), QStringLiteral(".cpg"));
    // Each of these nine characters alone makes an extension illegal.
    for (const char* bad : {".c*g", ".c?g", ".c/g", ".c\\g", ".c:g", ".c<g", ".c>g", ".c|g", ".c\"g"})
        EXPECT_TRUE(ExtensionHasIllegalCharacter(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(ExtensionHasIllegalCharacter(QStringLiteral(".cpg")));
    // The MIME type is built in lower case whatever the extension's case, and the icon name is the
    // type with its slash turned into a dash.
    EXPECT_EQ(MimeTypeOf(QStringLiteral(".CPG")), QStringLiteral("application/x-ostrelo-cpg"));
    EXPECT_EQ(MimeIconName(QStringLiteral("application/x-ostrelo-cpg")), QStringLiteral("application-x-ostrelo-cpg"));
}

TEST(DesktopFiles, FailureTextNamesTheDottedExtension)
{
    // The failure text always names the dotted form, whether or not the input had its dot.
    for (const char* extension : {".cpg", "cpg"})
        EXPECT_EQ(RegistrationFailureText(QString::fromLatin1(extension)),
                  QStringLiteral("An error occured while attempting to create the file extension '.cpg'."))
            << extension;
}

TEST(DesktopFiles, ExecQuotesAndEscapesTheProgram)
{
    struct Case {
        const char* path;
        const char* exec;
    };
    // The path is always put in double quotes. A $, a double quote or a backslash inside it gets
    // two backslashes before it, so one backslash becomes four, and a % is doubled.
    const Case cases[] = {
        {"/opt/Ostrelo CPS/ostrelo-cps", "\"/opt/Ostrelo CPS/ostrelo-cps\""},
        {"/a/b$c", "\"/a/b\\\\$c\""},
        {"/a/\"q\"", "\"/a/\\\\\"q\\\\\"\""},
        {"/a/back\\slash", "\"/a/back\\\\\\\\slash\""},
        {"/a/100%", "\"/a/100%%\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExecProgram(QString::fromLatin1(c.path)), QString::fromLatin1(c.exec)) << c.path;
}

TEST(DesktopFiles, EntryAndPackageNameTheTypeAndNeverTextPlain)
{
    // The fields are the name, comment, program, parameters, icon and MIME type. The parameters
    // are trimmed and followed by %f in the Exec line.
    const QByteArray entry = DesktopEntryText({QStringLiteral("Ostrelo CPS"), QStringLiteral("Ostrelo CPS File"),
                                               QStringLiteral("/x y/prog"), QStringLiteral("  -a  "),
                                               QStringLiteral("/x y/icon.svg"), QStringLiteral("application/x-ostrelo-cpg")});
    EXPECT_TRUE(entry.contains("Exec=\"/x y/prog\" -a %f\n")) << entry.constData();
    EXPECT_TRUE(entry.contains("MimeType=application/x-ostrelo-cpg;\n"));
    EXPECT_TRUE(entry.contains("Icon=/x y/icon.svg\n"));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));

    // With an empty icon the package gets no icon element, and it never falls back to a text/plain
    // parent.
    const QByteArray package = MimePackageXml(QStringLiteral("application/x-ostrelo-cpg"), QStringLiteral(".cpg"),
                                              QStringLiteral("Ostrelo CPS File"), QString());
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-ostrelo-cpg\">"));
    EXPECT_TRUE(package.contains("<comment>Ostrelo CPS File</comment>"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.cpg\"/>"));
    EXPECT_FALSE(package.contains("text/plain"));
    EXPECT_FALSE(package.contains("<icon"));
}

} // namespace
