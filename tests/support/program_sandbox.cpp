/*
 * Runs a whole program in a temporary folder, talking to a simulated radio. The constructor
 * redirects the program folder, settings and desktop data into that folder. It points all eight
 * Com port variables at the simulator's device, turns the simulator's pacing off, scales the port
 * timing and starts the box and dialog scripts. ShowSplash resets the globals and shows the splash
 * form, and Stop unloads every form and runs pending deletions. The destructor stops the program,
 * then restores production timing and removes the environment variables.
 */
#include "program_sandbox.h"

#include "codeplug/codeplug_state.h"
#include "link/link_timing.h"
#include "link/serial_port_instance.h"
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

ProgramSandbox::ProgramSandbox()
{
    // Without a temporary folder nothing is redirected and no simulator is made, so radio_ stays
    // empty.
    if (!dir_.isValid())
        return;
    qputenv("OSTRELO_PROGRAM_DIR", dir_.path().toLocal8Bit());
    QDir(dir_.path()).mkpath(QStringLiteral("settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.filePath(QStringLiteral("settings")));
    // The start-up registers the .cpg type: its desktop files go into the sandbox.
    qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("xdg-data")).toLocal8Bit());
    radio_ = std::make_unique<radio_sim::RadioSim>();
    const QByteArray device = QByteArray::fromStdString(radio_->DevicePath());
    for (int n = 1; n <= 8; ++n)
        qputenv(QStringLiteral("OSTRELO_COM%1").arg(n).toLatin1().constData(), device);
    radio_->SetPacing(false);
    // The port's timing is scaled by 0.125 for as long as the sandbox lives; the destructor puts
    // back LinkTiming::Production().
    MSComm1().SetTiming(LinkTiming::Scaled(0.125));
    MsgBoxScript::Start();
    DialogScript::Start();
}

ProgramSandbox::~ProgramSandbox()
{
    // The forms go first, before the scripts are stopped and the port is closed.
    Stop();
    MsgBoxScript::Stop();
    DialogScript::Stop();
    MSComm1().ClosePort();
    MSComm1().SetTiming(LinkTiming::Production());
    qunsetenv("OSTRELO_PROGRAM_DIR");
    qunsetenv("XDG_DATA_HOME");
    for (int n = 1; n <= 8; ++n)
        qunsetenv(QStringLiteral("OSTRELO_COM%1").arg(n).toLatin1().constData());
}

void ProgramSandbox::ShowSplash()
{
    // Globals keep their values from an earlier run in the same process, so every one is reset
    // before the splash shows.
    gCodeplug.Clear();
    gChannelCount = 0;
    gDataChanged = gLoadingCodeplug = gKeepButtonCodes = gOpenError = gSaveCancelled = false;
    gExiting = gAppClosing = gToolbarDown = gPrintInInches = false;
    App::SetCommand(QString());
    App::SetEndsProgram(false); // a fresh start: no end asked for yet
    frmSpla::Get().Show();
    DoEvents();
}

void ProgramSandbox::Stop()
{
    Unload();
    // Deletions asked for at this loop level run only when asked for explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProgramSandbox::Unload()
{
    // Cleared first so the unloads find no unsaved changes.
    gDataChanged = false;
    // Forms are unloaded from the frame down to the splash, each only when Loaded reports it.
    if (MDIFormMain* frame = MDIFormMain::Loaded())
        frame->Unload();
    if (frmMain* editor = frmMain::Loaded())
        editor->Unload();
    if (frmSpla* splash = frmSpla::Loaded())
        splash->Unload();
    DoEvents();
    // The port is closed after DoEvents, so events queued by the unloads still run with it open.
    MSComm1().ClosePort();
}

bool ProgramSandbox::Running()
{
    // True while any of the three forms is loaded, and false once Unload has taken all of them
    // down.
    return MDIFormMain::Loaded() || frmMain::Loaded() || frmSpla::Loaded();
}

QString ProgramSandbox::ProgramFile(const QString& name) const { return QDir(dir_.path()).filePath(name); }

QString ProgramSandbox::WriteProgramFile(const QString& name, const QByteArray& content) const
{
    QFile file(ProgramFile(name));
    // A file that cannot be opened is left unwritten, and its path is returned either way.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return file.fileName();
}
