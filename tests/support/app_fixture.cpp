/*
 * Sets up and takes down the program around each test. SetUp points the program folder, both
 * settings formats and the desktop data folder at a temporary directory. It opens a
 * pseudo-terminal and names its device in every Com port variable, starts the box and dialog
 * scripts, and resets the shared codeplug and flag globals. StartProgram then drives the splash
 * form. TearDown first unloads every form through CloseProgram, then stops the scripts and removes
 * the environment SetUp added, so the next test in the same process starts from the same state.
 */
#include "app_fixture.h"

#include "codeplug/codeplug_state.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/app.h"
#include "platform/common_dialog.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

void AppFixture::SetUp()
{
    // A failed assertion returns from SetUp at once and the test body is skipped, while TearDown
    // still runs.
    ASSERT_TRUE(dir_.isValid());
    qputenv("OSTRELO_PROGRAM_DIR", dir_.path().toLocal8Bit());
    QDir(dir_.path()).mkpath(QStringLiteral("settings"));
    // Both formats are redirected, so settings in either format land in the test's folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath(QStringLiteral("settings")));
    // The start-up registers the .cpg type: its desktop files go into the test's own folder.
    qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("xdg-data")).toLocal8Bit());
    // O_NOCTTY keeps the terminal from becoming the process's controlling terminal, and grantpt
    // and unlockpt must succeed before the device named by ptsname can be opened.
    ptyMaster_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(ptyMaster_, 0);
    ASSERT_EQ(grantpt(ptyMaster_), 0);
    ASSERT_EQ(unlockpt(ptyMaster_), 0);
    const QByteArray device = ptsname(ptyMaster_);
    // All eight port variables name the same device, so a port opened through any of them reaches
    // this terminal.
    for (int n = 1; n <= 8; ++n)
        qputenv(QStringLiteral("OSTRELO_COM%1").arg(n).toLatin1().constData(), device);
    MsgBoxScript::Start();
    DialogScript::Start();
    // Globals keep their values between tests in one process, so each is reset before the program
    // starts.
    gCodeplug.Clear();
    gChannelCount = 0;
    gDataChanged = gLoadingCodeplug = gKeepButtonCodes = gOpenError = gSaveCancelled = false;
    gExiting = gAppClosing = gToolbarDown = gPrintInInches = false;
    App::SetCommand(QString());
}

void AppFixture::TearDown()
{
    CloseProgram();
    MsgBoxScript::Stop();
    DialogScript::Stop();
    qunsetenv("OSTRELO_PROGRAM_DIR");
    qunsetenv("XDG_DATA_HOME");
    for (int n = 1; n <= 8; ++n)
        qunsetenv(QStringLiteral("OSTRELO_COM%1").arg(n).toLatin1().constData());
    // Stays -1 when posix_openpt failed and SetUp stopped at its assertion.
    if (ptyMaster_ >= 0)
        ::close(ptyMaster_);
}

void AppFixture::StartProgram(const QString& command)
{
    App::SetCommand(command);
    // The start-up reads the command stored in App, and DoEvents lets the events it queues run
    // before the test goes on.
    frmSpla::Get().cmdPassOk.Press();
    DoEvents();
}

void AppFixture::CloseProgram()
{
    // Cleared first so the unloads find no unsaved changes.
    gDataChanged = false;
    // Forms are unloaded from the frame down to the splash, each only when Loaded reports it, so
    // with nothing started this only processes events.
    if (MDIFormMain* frame = MDIFormMain::Loaded())
        frame->Unload();
    if (frmMain* editor = frmMain::Loaded())
        editor->Unload();
    if (frmSpla* splash = frmSpla::Loaded())
        splash->Unload();
    DoEvents();
    // Deferred deletions are sent explicitly, so no widget of this test outlives it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString AppFixture::ProgramFile(const QString& name) const { return QDir(dir_.path()).filePath(name); }

QString AppFixture::WriteProgramFile(const QString& name, const QByteArray& content) const
{
    QFile file(ProgramFile(name));
    // EXPECT_TRUE records the failure but carries on; the write then fails on the unopened file,
    // and the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
}

QByteArray AppFixture::ReadFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList ShownPrompts()
{
    QStringList prompts;
    for (const ShownMessage& m : MsgBoxScript::Shown())
        prompts << m.prompt;
    return prompts;
}
