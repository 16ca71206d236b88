// File > Save and File > Open through the real file dialogs: where each one starts, in this run
// and the next, and the suffix a name typed without one is given.
#include "codeplug_ui_fixture.h"
#include "support/file_dialog_user.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class FileDialogTest : public CodeplugUiTest {
protected:
    void SetUp() override
    {
        CodeplugUiTest::SetUp();
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", home_.path().toLocal8Bit());
        DialogScript::Stop(); // the real dialogs
    }
    void TearDown() override
    {
        qputenv("HOME", oldHome_);
        CodeplugUiTest::TearDown();
    }

    QTemporaryDir home_;
    QByteArray oldHome_;
};

TEST_F(FileDialogTest, DialogsStartAtHomeThenWhereTheLastFileWasAndSaveAddsTheSuffix)
{
    ASSERT_NE(QDir::currentPath(), home_.path());
    MDIFormMain& frame = MDIFormMain::Get();

    // The first Open starts in the home folder.
    const QString elsewhere = WriteImage(QStringLiteral("other.cpg"), GoodImage());
    const QString elsewhereFolder = QFileInfo(elsewhere).absolutePath();
    FileDialogSeen seen = MeetFileDialogs([&] { frame.mnuFileOpen->Trigger(); }, elsewhere);
    EXPECT_EQ(seen.folder, home_.path());
    ASSERT_TRUE(frame.mnuFileSave->Enabled()) << "the file opened";

    // Save starts where that file was; a name typed bare is saved as a .cpg file, unasked.
    seen = MeetFileDialogs([&] { frame.mnuFileSave->Trigger(); }, QStringLiteral("radio"));
    EXPECT_EQ(seen.folder, elsewhereFolder);
    EXPECT_EQ(seen.suffix, QStringLiteral("cpg"));
    EXPECT_EQ(seen.dialogs, 1);
    EXPECT_TRUE(MsgBoxScript::Shown().isEmpty()) << MsgBoxScript::Shown().value(0).prompt.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(elsewhereFolder).filePath(QStringLiteral("radio.cpg"))));

    // A file saved in another folder moves the next Open there.
    MeetFileDialogs([&] { frame.mnuFileSave->Trigger(); }, home_.filePath(QStringLiteral("copy")));
    EXPECT_TRUE(QFileInfo::exists(home_.filePath(QStringLiteral("copy.cpg"))));
    seen = MeetFileDialogs([&] { frame.mnuFileOpen->Trigger(); }, QString());
    EXPECT_EQ(seen.folder, home_.path());
}

// The folder of the last file opened or saved is kept in the settings: the next run's dialogs
// start there.
TEST_F(FileDialogTest, NextRunStartsWhereTheLastFileWasOpenedOrSaved)
{
    const auto open = [] { MDIFormMain::Get().mnuFileOpen->Trigger(); };
    const QString opened = WriteImage(QStringLiteral("other.cpg"), GoodImage());
    MeetFileDialogs(open, opened);
    ASSERT_TRUE(MDIFormMain::Get().mnuFileSave->Enabled()) << "the file opened";
    CloseProgram();
    StartProgram();
    EXPECT_EQ(MeetFileDialogs(open, QString()).folder, QFileInfo(opened).absolutePath()) << "after an Open";

    QTemporaryDir elsewhere;
    MeetFileDialogs(open, opened);
    MeetFileDialogs([] { MDIFormMain::Get().mnuFileSave->Trigger(); }, elsewhere.filePath(QStringLiteral("copy")));
    ASSERT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("copy.cpg"))));
    CloseProgram();
    StartProgram();
    EXPECT_EQ(MeetFileDialogs(open, QString()).folder, elsewhere.path()) << "after a Save";
}

} // namespace
