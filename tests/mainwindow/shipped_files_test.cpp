// The files that come with the program are found beside it while the program folder is another
// one; what the program writes goes only into the program folder.
#include "codeplug/codeplug_ui_fixture.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/kit_table.h"
#include "mainwindow/main_state.h"
#include "platform/events.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

namespace {
// Takes the files the desktop is asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Collects the URLs in the order the desktop handler received them.
    QList<QUrl> urls;
public slots:
    // This must stay a slot, because QDesktopServices calls the handler by method name through
    // Qt's meta-object system.
    void Open(const QUrl& url) { urls << url; }
};

class ShippedFilesTest : public CodeplugUiTest {
protected:
    // Resolves a name against the executable's folder, not the program folder the fixture writes
    // into.
    static QString Beside(const QString& name) { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

    void SetUp() override
    {
        CodeplugUiTest::SetUp();
        // If the two folders were the same, a file found beside the program could just as well
        // have come from the program folder, and these tests would show nothing.
        ASSERT_NE(QDir(ProgramDir()).canonicalPath(), QDir(QCoreApplication::applicationDirPath()).canonicalPath());
        ASSERT_TRUE(QFile::exists(Beside(QStringLiteral("V2_LACR.cpg"))));
    }

    static void EnterKit(const char* kit)
    {
        // The kit is typed one key at a time into the field's edit, so it passes through the
        // field's own key handling.
        TextBox& field = frmMain::Get().txtSuper;
        for (const char* c = kit; *c; ++c)
            QTest::keyClick(field.Edit(), *c);
        // The Yes answer is queued before Return because the prompt comes up while Return is
        // handled, and it must find its answer waiting.
        MsgBoxScript::Answer(vbYes);
        QTest::keyClick(field.Edit(), Qt::Key_Return);
        // Lets the Return handling and the prompt finish before the caller reads the image.
        DoEvents();
    }
};

TEST_F(ShippedFilesTest, TemplateIsFoundBesideTheProgramAndFirstInTheProgramFolder)
{
    const KitRow& kit = *FindKit(QStringLiteral("KTX05ZW4A0A"));
    EnterKit(kit.kit);
    EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Enter Current Regional Super Verodo Number to Radio ?")});
    EXPECT_EQ(gCodeplug.Bytes(), BuildTemplateImage(kit));

    // A template of the same name in the program folder comes first.
    CodeplugBytes own = BuildTemplateImage(kit);
    // The changed timer byte makes this copy differ from the template shipped beside the program.
    own[TotTime] = 30;
    WriteImage(QStringLiteral("V2_LACR.cpg"), own);
    // A restart brings back a locked editor whose kit field takes input again, so the kit can be
    // entered a second time.
    CloseProgram();
    StartProgram();
    EnterKit(kit.kit);
    EXPECT_EQ(gCodeplug.Bytes(), own);
}

TEST_F(ShippedFilesTest, HelpTopicsOpensTheHelpBesideTheProgram)
{
    OpenedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "Open");
    MDIFormMain::Get().mnuContents->Trigger();
    // The handler is removed before the checks, so no later test sends file URLs to this local
    // object after it is gone.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_TRUE(ShownPrompts().isEmpty());
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.first().toLocalFile(), Beside(QStringLiteral("Help/index.html")));
}

TEST_F(ShippedFilesTest, IconBesideTheProgramServesTheFileType)
{
    const QString themed =
        qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/icons/hicolor/scalable/mimetypes/application-x-ostrelo-cpg.svg");
    const QByteArray icon = ReadFile(Beside(QStringLiteral("ostrelo-cps.svg")));
    // Checked first so that two missing files, both read as empty, cannot pass as equal.
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_EQ(ReadFile(themed), icon);
}

TEST_F(ShippedFilesTest, PortFileIsWrittenOnlyInTheProgramFolder)
{
    MDIFormMain::Get().mnuFileExit->Trigger();
    // Exit writes the port file, and the check after it makes sure no copy appeared beside the
    // program.
    EXPECT_EQ(ReadFile(ProgramFile(QStringLiteral("QTX_port.txt"))), QByteArray("\"com1\"\r\n"));
    EXPECT_FALSE(QFile::exists(Beside(QStringLiteral("QTX_port.txt"))));
}
} // namespace

#include "shipped_files_test.moc"
