// Odd input met at start-up and close: a FIFO where a file is expected, stored geometry no window
// can take, the editor's size written back, the frame's shortcuts pressed as keys.
#include "support/app_fixture.h"
#include "support/fifo_guard.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/geometry_setting.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/events.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <QWidget>

namespace {
// Each test calls StartProgram itself, so a FIFO or a stored setting can be put in place before
// the start reads it.
class OddInputTest : public AppFixture {};

TEST_F(OddInputTest, FifoAsPortFileDoesNotHoldTheStart)
{
    // The FIFO is made before StartProgram, so the start finds it where it reads the port file.
    FifoGuard fifo(ProgramFile(QStringLiteral("QTX_port.txt")));
    ASSERT_TRUE(fifo.Made());
    StartProgram();
    EXPECT_FALSE(fifo.Released());
    ASSERT_TRUE(MDIFormMain::Loaded());
    // A port file that cannot be read leaves the word empty, which selects Com8.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(MDIFormMain::Get().mnuPortCom(n).Checked(), n == 8) << n;
}

TEST_F(OddInputTest, FifoAtARegistrationFileDoesNotHoldTheStartAndStays)
{
    // The desktop's MIME tool would itself wait on a FIFO among the packages: a stand-in that
    // does nothing takes its place.
    QDir().mkpath(ProgramFile(QStringLiteral("bin")));
    // The script only exits 0 and is executable by its owner alone; the next lines put its bin
    // folder ahead of the old PATH so this one is found first.
    const QString tool = WriteProgramFile(QStringLiteral("bin/update-mime-database"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", ProgramFile(QStringLiteral("bin")).toLocal8Bit() + ':' + path);
    // Each name gets its own start, so each registration file is met as a FIFO on its own.
    for (const char* name : {"applications/ostrelo-cps.desktop", "mime/packages/ostrelo-cps-cpg.xml"}) {
        SCOPED_TRACE(name);
        const QString path = ProgramFile(QStringLiteral("xdg-data/") + QString::fromLatin1(name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile::remove(path); // written by the start before
        FifoGuard fifo(path);
        ASSERT_TRUE(fifo.Made());
        StartProgram();
        EXPECT_FALSE(fifo.Released());
        ASSERT_TRUE(MDIFormMain::Loaded());
        // stat reads the file's type without opening it, so the check cannot wait on the FIFO the
        // way a read would.
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)); // left as it is, not replaced by a file
        // Closing here lets the next name begin from a fresh start.
        CloseProgram();
    }
    // This is the QByteArray saved before the loop, not the loop's QString of the same name, so
    // PATH gets back its old value.
    qputenv("PATH", path);
}

TEST_F(OddInputTest, FifoAsDataFileIsNotReadAndChangesNothing)
{
    StartProgram();
    FifoGuard fifo(ProgramFile(QStringLiteral("pipe.cpg")));
    ASSERT_TRUE(fifo.Made());
    // A known image goes in first, so any byte the failed read touched would show up against
    // PatternImage in the check below.
    gCodeplug.Assign(PatternImage());
    // Clearing first means the count below sees only the box from this read.
    MsgBoxScript::ClearShown();
    MDIFormMain::Get().CopyToBox(ProgramFile(QStringLiteral("pipe.cpg")));
    EXPECT_FALSE(fifo.Released());
    EXPECT_TRUE(gOpenError);
    EXPECT_EQ(gCodeplug.Bytes(), PatternImage());
    ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
    EXPECT_TRUE(MsgBoxScript::Shown()[0].prompt.startsWith(QStringLiteral("The file could not be read")));
}

TEST_F(OddInputTest, FifoOnTheCommandLineDoesNotHoldTheStart)
{
    FifoGuard fifo(ProgramFile(QStringLiteral("pipe.cpg")));
    ASSERT_TRUE(fifo.Made());
    // The path is given as the program's argument, so the start itself is what meets the FIFO.
    StartProgram(ProgramFile(QStringLiteral("pipe.cpg")));
    EXPECT_FALSE(fifo.Released());
    EXPECT_TRUE(gOpenError);
    EXPECT_EQ(ShownPrompts().size(), 1);
}

TEST_F(OddInputTest, BadValueIsCountedAsAPersonReadsTheFile)
{
    StartProgram();
    // WriteCpg puts each value on its own line between "\r\n " and " \r\n"; changing 10 to 1x0
    // makes that one value unreadable as a number.
    QByteArray file = WriteCpg(PatternImage());
    // Byte 10 is the file's eleventh value.
    file.replace("\r\n 10 \r\n", "\r\n 1x0 \r\n");
    MsgBoxScript::ClearShown();
    MDIFormMain::Get().CopyToBox(WriteProgramFile(QStringLiteral("bad.cpg"), file));
    ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
    // Bytes are numbered from 0 and the prompt counts values from 1, so the bad byte at index 10
    // is reported as value 11.
    EXPECT_TRUE(MsgBoxScript::Shown()[0].prompt.startsWith(QStringLiteral("Value 11 of the file ")))
        << MsgBoxScript::Shown()[0].prompt.toStdString();
}

TEST(GeometryTwipsTest, TextsNoWindowCanTakeAreRefused)
{
    EXPECT_EQ(GeometryTwips(QStringLiteral("6500")), 6500);
    // -120.7 gives -120, not -121: the fraction is cut off toward zero rather than rounded.
    EXPECT_EQ(GeometryTwips(QStringLiteral("-120.7")), -120);
    // 2E+09 still fits an int (largest 2147483647); 3E+09 and 2147483648 below are just past it.
    EXPECT_EQ(GeometryTwips(QStringLiteral("2E+09")), 2000000000);
    const struct {
        const char* text;
        int error;
    } refused[] = {
        {"1E+30", ErrOverflow}, {"-1E+30", ErrOverflow}, {"3E+09", ErrOverflow}, {"2147483648", ErrOverflow},
        {"inf", ErrOverflow},   {"nan", ErrOverflow},    {"", ErrTypeMismatch},   {"wide", ErrTypeMismatch},
    };
    // Each text must throw; if one returns instead, the test fails and shows the value it gave.
    for (const auto& r : refused) {
        try {
            const int twips = GeometryTwips(QString::fromLatin1(r.text));
            ADD_FAILURE() << r.text << " gave " << twips;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), r.error) << r.text;
        }
    }
}

TEST_F(OddInputTest, HugeStoredGeometryStillStartsAtTheFixedPlace)
{
    // The settings are stored as strings, and sync writes them out before StartProgram reads them.
    QSettings settings(QStringLiteral("Ostrelo CPS"), QStringLiteral("Ostrelo CPS"));
    for (const char* key : {"MainLeft", "MainTop", "MainWidth", "MainHeight"})
        settings.setValue(QStringLiteral("Settings/") + QLatin1String(key), QStringLiteral("1E+30"));
    settings.sync();
    StartProgram();
    const frmMain& editor = frmMain::Get();
    // All four overflow, so the editor takes the fixed 0, 0, 15120, 8150, the same values the next
    // test expects to be saved.
    EXPECT_EQ(editor.Left(), 0);
    EXPECT_EQ(editor.Top(), 0);
    EXPECT_EQ(editor.Width(), 15120);
    EXPECT_EQ(editor.Height(), 8150);
}

TEST_F(OddInputTest, UnchangedEditorSavesTheTwipsItWasGiven)
{
    StartProgram();
    // Exit through the menu unloads the editor, and the unload is what writes the four settings
    // back.
    MDIFormMain::Get().mnuFileExit->Trigger();
    ASSERT_FALSE(frmMain::Loaded());
    QSettings settings(QStringLiteral("Ostrelo CPS"), QStringLiteral("Ostrelo CPS"));
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MainLeft")).toString(), QStringLiteral("0"));
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MainTop")).toString(), QStringLiteral("0"));
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MainWidth")).toString(), QStringLiteral("15120"));
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MainHeight")).toString(), QStringLiteral("8150"));
}

TEST_F(OddInputTest, EveryMenuShortcutWorksFromTheKeyboard)
{
    StartProgram();
    MDIFormMain& frame = MDIFormMain::Get();
    QWidget* window = frame.Widget()->window();
    window->show();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    DoEvents();
    const struct {
        MenuItem* item;
        Qt::Key key;
    } items[] = {
        {frame.mnuFileOpen, Qt::Key_O},
        {frame.mnuFileSave, Qt::Key_S},
        {frame.mnuFilePrint, Qt::Key_P},
        {frame.mnuRead, Qt::Key_R},
        {frame.mnuWrite, Qt::Key_W},
    };
    QStringList chosen;
    for (const auto& i : items) {
        // An item has to be enabled for its shortcut to fire, and Click is replaced so each press
        // only adds that action's object name to chosen.
        i.item->SetEnabled(true);
        i.item->Click = [&chosen, item = i.item] { chosen << item->Action()->objectName(); };
    }
    // Every item with a shortcut is in the table above.
    int withShortcut = 0;
    // Actions whose names begin with mnu and carry a shortcut must match the table row for row, so
    // a shortcut added without a row makes the test fail.
    for (QAction* action : window->findChildren<QAction*>())
        if (!action->shortcut().isEmpty() && action->objectName().startsWith(QLatin1String("mnu")))
            ++withShortcut;
    EXPECT_EQ(withShortcut, int(std::size(items)));

    // The keys are tried from the editor form itself and from a text box inside it; if nothing has
    // focus, the press goes to the frame window.
    for (QWidget* focus : {static_cast<QWidget*>(frmMain::Get().Widget()), frmMain::Get().txtSuper.Widget()}) {
        for (const auto& i : items) {
            chosen.clear();
            focus->setFocus();
            DoEvents();
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
            QTest::keyClick(target, i.key, Qt::ControlModifier);
            DoEvents();
            // Exactly one entry shows the press fired its own item once and fired no other.
            EXPECT_EQ(chosen, QStringList{i.item->Action()->objectName()})
                << i.item->Action()->objectName().toStdString() << " from " << target->objectName().toStdString();
        }
    }
}

} // namespace
