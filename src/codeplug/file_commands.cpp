// File > Open and File > Save: moving the codeplug between the editor and a .cpg file; the question
// that offers unsaved edits for saving, and the folder the file dialog keeps across runs.
#include "codeplug/file_commands.h"

#include "channels/user_tone_focus.h"
#include "channels/user_tones.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/identity.h"
#include "codeplug/load_sequence.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"
#include "mainwindow/priority_channel.h"
#include "platform/msgbox.h"
#include "platform/settings_store.h"
#include "platform/text_rules.h"

namespace {
const QString CpgFilter = QStringLiteral("Programmer data file (*.cpg)|*.cpg");
constexpr int SaveButton = 2;
// A user tone below 67 Hz cannot be generated.
constexpr double MinUserToneHz = 67;
// Full paths of this length or longer are refused by the save.
constexpr int MaxPathLength = 128;
// Where the folder of the last .cpg file is kept.
const QString FolderSection = QStringLiteral("Files");
const QString FolderKey = QStringLiteral("LastFolder");

// The save's checks of the editor. Each refusal has already been told to the user.
bool UserTonesValid(frmMain& editor)
{
    for (int i = 0; i < 3; ++i) {
        for (TextBox* box : {&editor.txtTPL_RxFrequency(i), &editor.txtTPL_TxFrequency(i)}) {
            if (Val(box->Text()) < MinUserToneHz) {
                MsgBox(QStringLiteral("Invalid Frequency"));
                box->SetText(QString());
                MarkToneRefusalTold(*box);
                return false;
            }
        }
    }
    return true;
}

// Shows the save dialog until the choice is a .cpg path short enough; empty when cancelled.
// The dialog's Cancel raises its error.
QString ChooseSaveFile(CommonDialog& dialog)
{
    dialog.DialogTitle = QStringLiteral("Save");
    dialog.CancelError = true;
    dialog.Flags = cdlOFNOverwritePrompt | cdlOFNHideReadOnly;
    dialog.Filter = CpgFilter;
    // A name typed without its suffix is given ".cpg", as the PDF's dialog gives ".pdf".
    dialog.DefaultExt = QStringLiteral("cpg");
    for (;;) {
        dialog.ShowSave();
        const QString path = dialog.FileName;
        if (path.isEmpty())
            return QString();
        if (path.size() >= MaxPathLength) {
            MsgBox(QStringLiteral("The path you entered,") + QStringLiteral("\r\n") + QStringLiteral("'") + path +
                       QStringLiteral("'") + QStringLiteral(" is too long, Enter a shorter path."),
                   vbInformation);
        } else if (path.right(4) != QLatin1String(".cpg")) {
            MsgBox(QStringLiteral("   The file name, location, or format is not valid. Type the file name and "
                                  "location in the correct format."));
        } else {
            return path;
        }
        dialog.FileName.clear();
    }
}
} // namespace

bool SaveChangesFirst(UnsavedAfterYes afterYes)
{
    if (!gDataChanged)
        return true;
    const int answer =
        MsgBox(QStringLiteral("Save Current Data to File ?"), vbYesNoCancel | vbDefaultButton3, QStringLiteral("Save ?"));
    if (answer == vbNo)
        return true;
    if (answer == vbYes) {
        MDIFormMain::Get().mnuFileSave_Click();
        if (!gSaveCancelled || afterYes == UnsavedAfterYes::GoesOn)
            return true;
    }
    frmMain::Get().SetFocus();
    return false;
}

void RecallFileFolder(CommonDialog& dialog)
{
    dialog.SetLastFolder(GetSetting(AppTitle, FolderSection, FolderKey, QString()));
}

void RememberFileFolder(const CommonDialog& dialog)
{
    if (!dialog.LastFolder().isEmpty())
        SaveSetting(AppTitle, FolderSection, FolderKey, dialog.LastFolder());
}

void MDIFormMain::mnuFileOpen_Click()
{
    frmMain& editor = frmMain::Get();
    gKeepPassword = false;
    CommitPendingEdit(true);
    if (gToolbarDown)
        return;
    // Whatever a Yes's save did, the open dialog comes next: its Cancel still keeps the edits.
    if (!SaveChangesFirst(UnsavedAfterYes::GoesOn))
        return;
    gPasswordTries = 0;

    // A file that is refused leaves the editor as it was: Save's state and the password field
    // included (an emptied field would take the protection off at the next save).
    const bool saveWasEnabled = mnuFileSave->Enabled();
    const bool saveButtonWasEnabled = tbToolBar->ButtonEnabled(SaveButton);
    const QString password = editor.txtPassword.Text();
    const bool passwordKept = editor.storedPasswordKept;
    bool loading = false;
    bool loaded = false;
    try {
        dlgCommonDialog.DialogTitle = QStringLiteral("Open");
        dlgCommonDialog.CancelError = true;
        dlgCommonDialog.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
        dlgCommonDialog.Filter = CpgFilter;
        dlgCommonDialog.ShowOpen();
        if (dlgCommonDialog.FileName.isEmpty())
            return;
        RememberFileFolder(dlgCommonDialog);
        mnuFileSave->SetEnabled(true);
        tbToolBar->SetButtonEnabled(SaveButton, true);
        loading = gLoadingCodeplug = true;
        ClearPasswordField();
        CopyToBox(dlgCommonDialog.FileName);
        if (!gOpenError) {
            loaded = true;
            LoadFileIntoEditor(HiLowPowerEntry::UnlessSinglePower);
            return;
        }
    } catch (const std::exception&) {
        // Any error ends the command without a message, the dialog's Cancel among them.
    }
    if (!loading)
        return;
    gLoadingCodeplug = false;
    if (loaded)
        return;
    mnuFileSave->SetEnabled(saveWasEnabled);
    tbToolBar->SetButtonEnabled(SaveButton, saveButtonWasEnabled);
    editor.txtPassword.SetText(password);
    editor.storedPasswordKept = passwordKept;
}

void MDIFormMain::mnuFileSave_Click()
{
    frmMain& editor = frmMain::Get();
    CommitPendingEdit(true);
    if (!UserTonesValid(editor)) {
        gSaveCancelled = true;
        return;
    }
    // Every way out without a written file reports a cancelled save, so that the exit prompt and
    // File Open never take unsaved edits for saved ones.
    if (gToolbarDown || RefusePrioChannelOutsideScanList()) {
        gSaveCancelled = true;
        return;
    }
    bool wasChanged = gDataChanged;
    try {
        const QString path = ChooseSaveFile(dlgCommonDialog);
        if (path.isEmpty()) {
            gSaveCancelled = true;
            return;
        }
        RememberFileFolder(dlgCommonDialog);
        gSaveCancelled = false;
        wasChanged = gDataChanged;
        gDataChanged = false;
        CopyToFile(path);
    } catch (const std::exception&) {
        // The dialog's Cancel, or a write that failed (CopyToFile has said so): nothing was saved.
        gSaveCancelled = true;
        gDataChanged = wasChanged;
    }
}
