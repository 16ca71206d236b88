// The port file and the editor's close prompt.
#include "support/app_fixture.h"
#include "support/fifo_guard.h"

#include "channels/grid_fixture.h"
#include "codeplug/codeplug_ui_fixture.h"

#include "codeplug/codeplug_state.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/msgbox.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <QWidget>

namespace {
class PortFileTest : public AppFixture {};

TEST_F(PortFileTest, FreshFolderGetsCom1)
{
    StartProgram();
    EXPECT_EQ(ReadFile(ProgramFile(QStringLiteral("QTX_port.txt"))), QByteArray("\"com1\"\r\n"));
    EXPECT_TRUE(MDIFormMain::Get().mnuPortCom(1).Checked());
}

TEST_F(PortFileTest, WordChoosesTheCheckedPort)
{
    const struct {
        QByteArray content;
        int port;
    } cases[] = {
        {"\"com5\"\r\n", 5}, {"\"com7\"\r\n", 7}, {"\"COM5\"\r\n", 8}, {"\"com9\"\r\n", 8},
        {"", 8},             {"\"com8\"\r\n", 8}, {"com3\r\n", 3},     {"\"com2", 2},
    };
    for (const auto& c : cases) {
        WriteProgramFile(QStringLiteral("QTX_port.txt"), c.content);
        StartProgram();
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(MDIFormMain::Get().mnuPortCom(n).Checked(), n == c.port) << c.content.toStdString() << " Com" << n;
        CloseProgram();
    }
}

TEST_F(PortFileTest, ExitWritesTheCheckedPortAndGeometry)
{
    StartProgram();
    MDIFormMain& frame = MDIFormMain::Get();
    for (int n = 1; n <= 8; ++n)
        frame.mnuPortCom(n).SetChecked(n == 3);
    frame.mnuFileExit->Trigger();
    EXPECT_FALSE(MDIFormMain::Loaded());
    EXPECT_FALSE(frmMain::Loaded());
    EXPECT_EQ(ReadFile(ProgramFile(QStringLiteral("QTX_port.txt"))), QByteArray("\"com3\"\r\n"));
    QSettings settings(QStringLiteral("Ostrelo CPS"), QStringLiteral("Ostrelo CPS"));
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MainLeft")).toString(), QStringLiteral("0"));
    EXPECT_EQ(settings.value(QStringLiteral("Settings/MainWidth")).toString(), QStringLiteral("15120"));
    EXPECT_TRUE(ShownPrompts().isEmpty()); // nothing was changed, so nothing is asked
}

TEST_F(PortFileTest, UnwritablePortFileIsSkippedAtExit)
{
    StartProgram();
    QFile::remove(ProgramFile(QStringLiteral("QTX_port.txt")));
    QFile::setPermissions(ProgramDir(), QFile::ReadOwner | QFile::ExeOwner);
    MDIFormMain::Get().mnuFileExit->Trigger();
    QFile::setPermissions(ProgramDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(MDIFormMain::Loaded());
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

// A FIFO at the port file's name, or a link to one, is neither waited on at start-up nor replaced
// at exit.
TEST_F(PortFileTest, FifoAtThePortFileIsLeftAlone)
{
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "link to a FIFO" : "FIFO");
        const QString portFile = ProgramFile(QStringLiteral("QTX_port.txt"));
        QFile::remove(portFile);
        const QString fifo = throughLink ? ProgramFile(QStringLiteral("elsewhere")) : portFile;
        const FifoGuard guard(fifo);
        ASSERT_TRUE(guard.Made());
        if (throughLink) {
            ASSERT_TRUE(QFile::link(fifo, portFile));
        }
        StartProgram();
        MDIFormMain::Get().mnuFileExit->Trigger();
        EXPECT_FALSE(MDIFormMain::Loaded());
        EXPECT_FALSE(guard.Released());
        EXPECT_EQ(QFileInfo(portFile).isSymLink(), throughLink);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
        QFile::remove(portFile);
    }
}

class ClosePromptTest : public AppFixture {};

TEST_F(ClosePromptTest, CancelKeepsTheProgram)
{
    StartProgram();
    gDataChanged = true;
    MsgBoxScript::Answer(vbCancel);
    MDIFormMain::Get().mnuFileExit->Trigger();
    ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
    const ShownMessage& box = MsgBoxScript::Shown().first();
    EXPECT_EQ(box.prompt, QStringLiteral("Save Current Data to File ?"));
    EXPECT_EQ(box.title, QStringLiteral("Save ?"));
    EXPECT_EQ(box.buttons, 515);
    EXPECT_TRUE(MDIFormMain::Loaded());
    EXPECT_TRUE(frmMain::Loaded());
    EXPECT_TRUE(gDataChanged);
    EXPECT_FALSE(gExiting); // the program runs on as if no exit had been asked for
}

TEST_F(ClosePromptTest, NoClosesWithoutSavingAndStillWritesThePortFile)
{
    StartProgram();
    QFile::remove(ProgramFile(QStringLiteral("QTX_port.txt")));
    gDataChanged = true;
    MsgBoxScript::Answer(vbNo);
    // The editor's own close box, not File > Exit: the editor takes the frame down with it.
    frmMain::Get().Widget()->close();
    EXPECT_FALSE(frmMain::Loaded());
    EXPECT_FALSE(MDIFormMain::Loaded());
    EXPECT_EQ(ReadFile(ProgramFile(QStringLiteral("QTX_port.txt"))), QByteArray("\"com1\"\r\n"));
}

TEST_F(ClosePromptTest, FrameCloseBoxAsksToo)
{
    StartProgram();
    gDataChanged = true;
    MsgBoxScript::Answer(vbCancel);
    MDIFormMain::Get().Widget()->close();
    EXPECT_EQ(MsgBoxScript::Shown().size(), 1);
    EXPECT_TRUE(MDIFormMain::Loaded());
    EXPECT_TRUE(MDIFormMain::Get().Visible());
}

// An exit the user cancels leaves a whole program: closing the editor afterwards still takes the
// frame with it, so no frame is left whose commands would start a blank editor and save that.
class CancelledExitTest : public CodeplugUiTest {};

TEST_F(CancelledExitTest, EditorCloseBoxAfterwardsClosesTheWholeProgram)
{
    const QString path = OpenGoodFile();
    const QByteArray file = ReadFile(path);
    MDIFormMain& frame = MDIFormMain::Get();
    QTest::mouseClick(frmMain::Get().chkQuickKey.Widget(), Qt::LeftButton);
    DoEvents();
    ASSERT_TRUE(gDataChanged);

    MsgBoxScript::Answer(vbCancel);
    frame.mnuFileExit->Trigger();
    ASSERT_TRUE(MDIFormMain::Loaded());
    ASSERT_TRUE(frmMain::Loaded());

    MsgBoxScript::Answer(vbNo);
    frmMain::Get().Widget()->close();
    DoEvents();
    EXPECT_FALSE(frmMain::Loaded());
    EXPECT_FALSE(MDIFormMain::Loaded());
    EXPECT_EQ(ShownPrompts(), QStringList(2, QStringLiteral("Save Current Data to File ?")));
    EXPECT_EQ(ReadFile(path), file); // nothing was saved over the opened file
}

// A frequency typed into a channel cell but not yet confirmed is part of the codeplug when the
// program closes: it is committed, and the save question follows.
class PendingEditAtCloseTest : public GridFixture {};

TEST_F(PendingEditAtCloseTest, ClosingCommitsTheCellAndAsksToSave)
{
    const struct {
        const char* name;
        std::function<void()> close;
    } ways[] = {
        {"frame close box", [] { MDIFormMain::Get().Widget()->close(); }},
        {"File > Exit", [] { MDIFormMain::Get().mnuFileExit->Trigger(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Load(3);
        Go(2, 1);
        Type("160");
        ASSERT_TRUE(EditorOpen());
        ASSERT_FALSE(gDataChanged);
        MsgBoxScript::Answer(vbCancel);
        way.close();
        DoEvents();
        EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Save Current Data to File ?")});
        ASSERT_TRUE(MDIFormMain::Loaded());
        EXPECT_EQ(Cell(2, 1), QStringLiteral("160.00000"));
        EXPECT_NE(Count(2), (std::array<int, 3>{0x00, 0x00, 0xFC}));
        EXPECT_TRUE(gDataChanged);
    }
}
} // namespace
