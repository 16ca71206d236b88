#include "platform/common_dialog.h"

#include "platform/runtime_error.h"
#include "platform/window_owner.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <deque>

namespace {
struct Script {
    bool active = false;
    std::deque<QString> answers; // a null string is a cancel
    int shown = 0;
};
Script& script()
{
    static Script s;
    return s;
}

// Takes a scripted answer; an empty string is a cancel.
QString scripted()
{
    Script& s = script();
    ++s.shown;
    if (s.answers.empty())
        return QString();
    QString answer = s.answers.front();
    s.answers.pop_front();
    return answer;
}

// Runs a file dialog owned by the window that has the keys, centred on it and whole on the screen;
// the chosen file, or "" on Cancel.
QString RunFileDialog(QFileDialog& dialog)
{
    PlaceOverOwnerWhenShown(&dialog, UsableWindow());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void finish(CommonDialog& dialog, const QString& chosen, QString& lastFolder)
{
    if (chosen.isEmpty()) {
        if (dialog.CancelError)
            throw RuntimeError(ErrDialogCancelled);
        return;
    }
    dialog.FileName = chosen;
    lastFolder = QFileInfo(chosen).absolutePath();
}
} // namespace

QString CommonDialog::StartPath() const
{
    if (!InitDir.isEmpty())
        return InitDir;
    if (!FileName.isEmpty() && QFileInfo(FileName).isAbsolute())
        return FileName;
    if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir())
        return FileName.isEmpty() ? lastFolder_ : QDir(lastFolder_).filePath(FileName);
    return FileName.isEmpty() ? QDir::homePath() : QDir::home().filePath(FileName);
}

void CommonDialog::ShowOpen()
{
    QString chosen;
    if (script().active) {
        chosen = scripted();
    } else {
        QFileDialog dialog(nullptr, DialogTitle, StartPath(), QtFileFilter(Filter));
        dialog.setFileMode(QFileDialog::ExistingFile);
        chosen = RunFileDialog(dialog);
    }
    finish(*this, chosen, lastFolder_);
}

void CommonDialog::ShowSave()
{
    QString chosen;
    if (script().active) {
        // The scripted answer is what the user typed; the dialog adds the default suffix.
        chosen = scripted();
        if (!chosen.isEmpty() && !DefaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
            chosen += QLatin1Char('.') + DefaultExt;
    } else {
        QFileDialog dialog(nullptr, DialogTitle, StartPath(), QtFileFilter(Filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Added before the overwrite question, so that question names the file that is written.
        dialog.setDefaultSuffix(DefaultExt);
        if (!(Flags & cdlOFNOverwritePrompt))
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        chosen = RunFileDialog(dialog);
    }
    finish(*this, chosen, lastFolder_);
}

void CommonDialog::ShowPrinter(QPrinter* printer)
{
    if (script().active) {
        const QString answer = scripted();
        if (answer.isEmpty()) {
            if (CancelError)
                throw RuntimeError(ErrDialogCancelled);
            return;
        }
        Copies = answer.toInt();
        // As the real dialog does, the count lands in the printer too.
        if (printer && Copies > 0)
            printer->setCopyCount(Copies);
        // And, printing to a PDF file without a name, the real dialog offers one of its own
        // unless its output file is hidden.
        if (printer && !(Flags & cdlPDHidePrintToFile) && printer->outputFormat() == QPrinter::PdfFormat &&
            printer->outputFileName().isEmpty())
            printer->setOutputFileName(QDir::homePath() + QStringLiteral("/print.pdf"));
        return;
    }
    QPrintDialog dialog(printer);
    if (Flags & cdlPDHidePrintToFile)
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    PlaceOverOwnerWhenShown(&dialog, UsableWindow());
    if (dialog.exec() != QDialog::Accepted) {
        if (CancelError)
            throw RuntimeError(ErrDialogCancelled);
        return;
    }
    Copies = printer->copyCount();
}

namespace DialogScript {
void Start()
{
    script() = Script{};
    script().active = true;
}
void Stop() { script() = Script{}; }
void AnswerFile(const QString& path) { script().answers.push_back(path); }
void AnswerPrinter(int copies) { script().answers.push_back(QString::number(copies)); }
void AnswerCancel() { script().answers.push_back(QString()); }
int ShownCount() { return script().shown; }
bool Active() { return script().active; }
} // namespace DialogScript

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description that already names its patterns in brackets is taken as it stands.
        if (parts[i].contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
            out << parts[i];
        else
            out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}
