// The start-up behind the splash form's OK button, and the command-line file it opens.
#include "codeplug/codeplug_state.h"
#include "codeplug/file_commands.h"
#include "codeplug/load_sequence.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

#include <QCoreApplication>

namespace {
// The file the command line names: its surrounding quotes are already gone. An extension of the
// file's own name (from its last dot on, not a leading dot) becomes ".cpg"; a name without one is
// opened as given. Empty when the name is too short to carry a name and an extension.
QString CommandLineFileName(const QString& command)
{
    if (command.size() <= 4)
        return QString();
    const qsizetype nameStart = command.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = command.lastIndexOf(QLatin1Char('.'));
    if (dot <= nameStart)
        return command;
    return command.left(dot) + QStringLiteral(".cpg");
}

void OpenCommandLineFile(const QString& command)
{
    MDIFormMain& frame = MDIFormMain::Get();
    const QString file = CommandLineFileName(command);
    if (file.isEmpty()) {
        App::Beep();
        MsgBox(OpenFileErrorMessage, vbExclamation, OpenFileErrorTitle);
        gOpenError = true;
        return;
    }
    const bool saveWasEnabled = frame.mnuFileSave->Enabled();
    const bool saveButtonWasEnabled = frame.tbToolBar->ButtonEnabled(2);
    frame.mnuFileSave->SetEnabled(true);
    frame.tbToolBar->SetButtonEnabled(2, true);
    gLoadingCodeplug = true;
    frmMain::Get().txtPassword.SetText(QString());
    frame.CopyToBox(file);
    if (gOpenError) {
        // A rejected file leaves the blank image: it must not be saved, and the settings
        // handlers must go on writing back.
        frame.mnuFileSave->SetEnabled(saveWasEnabled);
        frame.tbToolBar->SetButtonEnabled(2, saveButtonWasEnabled);
        gLoadingCodeplug = false;
        return;
    }
    LoadFileIntoEditor(HiLowPowerEntry::UnlessSinglePower);
}
} // namespace

void frmSpla::cmdPassOk_Click()
{
    Unload();
    MDIFormMain& frame = MDIFormMain::Get();
    frame.Show();
    frmMain::Get().SetEnabled(true);
    ResumeNext([] {
        // The running program is registered, with its own icon beside it.
        AssociateFileType(QStringLiteral(".cpg"), QStringLiteral("Text File"), QStringLiteral("Ostrelo CPS File"),
                          QStringLiteral("Open"), QCoreApplication::applicationFilePath(), QString(), true,
                          App::ShippedFile(QStringLiteral("ostrelo-cps.svg")), false);
    });
    const QString command = App::Command();
    if (command.isEmpty())
        return;
    OpenCommandLineFile(command);
}
