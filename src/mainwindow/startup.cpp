// The start-up behind the splash form's OK button, and the command-line file it opens.
#include "channels/channel_grid.h"
#include "channels/user_tones.h"
#include "codeplug/band_plan_display.h"
#include "codeplug/codeplug_image.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/file_commands.h"
#include "codeplug/identity.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/settings_decoders.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace {
const QStringList ShortPressFunctions{
    QStringLiteral("Volume Set"),   QStringLiteral("Monitor"),  QStringLiteral("Sticky Monitor"),
    QStringLiteral("Scan"),         QStringLiteral("Repeater/Talkaround"), QStringLiteral("PL/DPL"),
    QStringLiteral("Unassigned"),   QStringLiteral("Battery Save Mode"), QStringLiteral("Squelch"),
};

bool imageIsProtected()
{
    for (int k = Password; k < Password + PasswordSize; ++k)
        if (gCodeplug[k] != 0)
            return true;
    return false;
}

// A load found channel records that do not decode: say so and start from blank channels.
void RecoverInvalidChannels()
{
    if (!gChannelDataInvalid)
        return;
    gChannelDataInvalid = false;
    MsgBox(QStringLiteral("Channel data is not valid..."), vbOKOnly, AppTitle);
    SetDefaultChannels();
    FillChannelGrid();
}

// Puts the image read from the command-line file into the editor.
void DecodeCommandLineFile()
{
    frmMain& editor = frmMain::Get();
    MDIFormMain& frame = MDIFormMain::Get();
    editor.cmbButton_S1.Clear();
    editor.cmbButton_S2.Clear();
    const int model = gCodeplug[ModelCode];
    if (model != 5 && model != 7) {
        editor.cmbButton_S1.AddItem(QStringLiteral("Hi/Low Power"));
        editor.cmbButton_S2.AddItem(QStringLiteral("Hi/Low Power"));
    }
    for (const QString& item : ShortPressFunctions)
        editor.cmbButton_S1.AddItem(item);
    for (const QString& item : ShortPressFunctions)
        editor.cmbButton_S2.AddItem(item);

    FillChannelList();
    SetBandLimits();
    ShowPrioScanCh();
    ShowCodeplugVersion();
    ShowFirmwareVersion();
    ShowModel();
    SetChannelCount();
    ShowModelInfo();

    gKeepButtonCodes = true;
    editor.cmbButton_S1.SetListIndex(-1);
    editor.cmbButton_S2.SetListIndex(-1);
    ShowSideButtons();
    gKeepButtonCodes = false;

    ShowTplFrequency();
    FillScanList();
    editor.Refresh();

    if (imageIsProtected()) {
        if (gCodeplug[PasswordLength2] == 0)
            gCodeplug[PasswordLength2] = gCodeplug[PasswordLength];
        ShowSerial();
        ShowSuper();
        ShowOptions();
        ShowTimers();
        SyncTimerText();
        FillChannelGrid();
        RecoverInvalidChannels();
        ShadeChannelGrid();
        LockEditor();
        frame.mnuWrite->SetEnabled(false);
        frame.tbToolBar->SetButtonEnabled(4, false);
        frame.SetEnabled(false);
        ShowProtectionPrompt();
    } else {
        UnlockEditor();
        ShowSerial();
        ShowSuper();
        ShowOptions();
        ShowTimers();
        SyncTimerText();
        FillChannelGrid();
        RecoverInvalidChannels();
        ColorChannelGrid();
    }
    editor.txtSerial.SetEnabled(false);
    gLoadingCodeplug = false;
    gDataChanged = false;
}

// The file the command line names: its surrounding quotes are already gone; the last four
// characters are replaced by ".cpg". Empty when the name is too short to carry an extension.
QString CommandLineFileName(const QString& command)
{
    if (command.size() <= 4)
        return QString();
    return command.left(command.size() - 4) + QStringLiteral(".cpg");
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
    DecodeCommandLineFile();
}
} // namespace

void frmSpla::cmdPassOk_Click()
{
    Unload();
    MDIFormMain& frame = MDIFormMain::Get();
    frame.Show();
    frmMain::Get().SetEnabled(true);
    ResumeNext([] {
        AssociateFileType(QStringLiteral(".cpg"), QStringLiteral("Text File"), QStringLiteral("Ostrelo CPS File"),
                          QStringLiteral("Open"), App::ProgramFile(QStringLiteral("K07.30")), QString(), true,
                          App::ProgramFile(QStringLiteral("Ostrelo.ico")), false);
    });
    const QString command = App::Command();
    if (command.isEmpty())
        return;
    OpenCommandLineFile(command);
}
