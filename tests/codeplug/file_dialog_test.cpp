// File > Save and File > Open through the real file dialogs: where each one starts, and the
// suffix a name typed without one is given.
#include "codeplug_ui_fixture.h"
#include "support/shots.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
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
    // Like a user, it answers once the dialog has listed its folder (which selects the file it
    // was given, and so rewrites the name field). A dialog still up a second after its answer, or
    // any other box, is cancelled and counted, so nothing waits for ever.
    static Seen Run(const std::function<void()>& command, const QString& typed)
    {
        Seen seen;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (modal && !dialog) {
                ADD_FAILURE() << "an unexpected box: " << modal->windowTitle().toStdString();
                QTest::keyClick(modal, Qt::Key_Escape);
                return;
            }
            if (!dialog || !dialog->isVisible())
                return;
            const int ticks = dialog->property("ticks").toInt() + 1;
            dialog->setProperty("ticks", ticks);
            if (dialog->property("met").toBool()) {
                if (ticks > 50) {
                    ADD_FAILURE() << "the dialog stayed up after its answer";
                    dialog->reject();
                }
                return;
            }
            const auto* model = dialog->findChild<QFileSystemModel*>();
            const bool listed = model && model->rowCount(model->index(dialog->directory().absolutePath())) > 0;
            if (!listed && ticks < 25) // an empty folder lists nothing
                return;
            dialog->setProperty("met", true);
            dialog->setProperty("ticks", 0);
            if (++seen.dialogs == 1) {
                seen.folder = dialog->directory().absolutePath();
                seen.suffix = dialog->defaultSuffix();
                SaveShot(dialog, dialog->windowTitle() + QStringLiteral("-dialog.png"));
            }
            // Answered from the event loop, so this timer still runs while the answer is handled.
            QTimer::singleShot(0, dialog, [dialog, typed, cancel = seen.dialogs > 1 || typed.isNull()] {
                if (cancel) {
                    QTest::keyClick(dialog, Qt::Key_Escape);
                    return;
                }
                // The name as pasted (typing would open the name completer's list, which takes Enter).
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(typed);
                QTest::keyClick(name, Qt::Key_Return);
            });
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
