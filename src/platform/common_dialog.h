#pragma once
// The common dialogs (open, save, printer) behind one service that tests can script.
#include <QString>

class QPrinter;

enum CommonDialogFlags : int {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    // The printer dialog offers no output file of its own.
    cdlPDHidePrintToFile = 0x100000,
};

class CommonDialog {
public:
    QString DialogTitle;
    // "Description|pattern|Description|pattern", as the toolkit writes it.
    QString Filter;
    int FilterIndex = 1;
    // Added with a "." to a name typed without a suffix in the Save dialog (empty: nothing).
    QString DefaultExt;
    QString FileName;
    QString InitDir;
    int Flags = 0;
    // When set, Cancel raises RuntimeError ErrDialogCancelled.
    bool CancelError = false;
    int Copies = 1;

    // The file dialogs start in InitDir, else at FileName, else in the folder of the last file
    // chosen in this dialog, else in the user's home: never in the folder the program was started
    // from, which means nothing to the user.
    void ShowOpen();
    void ShowSave();
    // Shows the printer dialog for the given printer; Copies reads back the chosen count.
    void ShowPrinter(QPrinter* printer);

    // The folder of the last file chosen in this dialog ("" before the first), which the program
    // may keep across runs and give back.
    QString LastFolder() const { return lastFolder_; }
    void SetLastFolder(const QString& folder) { lastFolder_ = folder; }

private:
    QString StartPath() const;
    QString lastFolder_;
};

// Test scripting: while active no dialog is shown; each Show* takes the next scripted answer
// (a file name, or cancel), and cancels when none is left.
namespace DialogScript {
void Start();
void Stop();
void AnswerFile(const QString& path);
void AnswerPrinter(int copies);
void AnswerCancel();
int ShownCount();
bool Active();
}

// The Qt name filter of a toolkit filter: "Codeplug|*.cpg|All|*.*" becomes
// "Codeplug (*.cpg);;All (*.*)"; "Codeplug (*.cpg)|*.cpg" stays "Codeplug (*.cpg)".
QString QtFileFilter(const QString& filter);
