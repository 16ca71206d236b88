// File > Save and File > Open through the real file dialogs: where each one starts, and the
// suffix a name typed without one is given.
#include "codeplug_ui_fixture.h"
#include "support/shots.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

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

    struct Seen {
        QString folder; // where the first dialog started
        QString suffix; // its default suffix
        int dialogs = 0;
    };
    // Runs the command as a user meets its dialogs: the first one is looked at, `typed` goes into
    // its name field and Enter is pressed (a null text cancels it); any further one is cancelled.
    static Seen Run(const std::function<void()>& command, const QString& typed)
    {
        Seen seen;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog->property("met").toBool())
                return;
            dialog->setProperty("met", true);
            if (++seen.dialogs == 1) {
                seen.folder = dialog->directory().absolutePath();
                seen.suffix = dialog->defaultSuffix();
                SaveShot(dialog, dialog->windowTitle() + QStringLiteral("-dialog.png"));
            }
            if (seen.dialogs > 1 || typed.isNull()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        user.start(20);
        command();
        return seen;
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
    Seen seen = Run([&] { frame.mnuFileOpen->Trigger(); }, elsewhere);
    EXPECT_EQ(seen.folder, home_.path());
    ASSERT_TRUE(frame.mnuFileSave->Enabled()) << "the file opened";

    // Save starts where that file was; a name typed bare is saved as a .cpg file, unasked.
    seen = Run([&] { frame.mnuFileSave->Trigger(); }, QStringLiteral("radio"));
    EXPECT_EQ(seen.folder, elsewhereFolder);
    EXPECT_EQ(seen.suffix, QStringLiteral("cpg"));
    EXPECT_EQ(seen.dialogs, 1);
    EXPECT_TRUE(MsgBoxScript::Shown().isEmpty()) << MsgBoxScript::Shown().value(0).prompt.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(elsewhereFolder).filePath(QStringLiteral("radio.cpg"))));

    // A file saved in another folder moves the next Open there.
    Run([&] { frame.mnuFileSave->Trigger(); }, home_.filePath(QStringLiteral("copy")));
    EXPECT_TRUE(QFileInfo::exists(home_.filePath(QStringLiteral("copy.cpg"))));
    seen = Run([&] { frame.mnuFileOpen->Trigger(); }, QString());
    EXPECT_EQ(seen.folder, home_.path());
}

} // namespace
