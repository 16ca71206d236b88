/*
 * Plays the user for the file dialogs a command opens. A 20 ms timer, started before command runs,
 * keeps firing inside each dialog's modal loop. On each tick it looks at the active modal widget
 * and keeps a tick count and a "met" flag as properties on the dialog. Once a dialog is ready, it
 * records what the first one showed and queues the answer. The timer lives on this function's
 * stack and is destroyed when command returns.
 */
#include "support/file_dialog_user.h"

#include "support/shots.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

FileDialogSeen MeetFileDialogs(const std::function<void()>& command, const QString& typed)
{
    FileDialogSeen seen;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Any modal box that is not a file dialog fails the test and is escaped, so command can go
        // on.
        if (modal && !dialog) {
            ADD_FAILURE() << "an unexpected box: " << modal->windowTitle().toStdString();
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        if (!dialog || !dialog->isVisible())
            return;
        // The count lives on the dialog itself, so each new dialog starts from zero.
        const int ticks = dialog->property("ticks").toInt() + 1;
        dialog->setProperty("ticks", ticks);
        if (dialog->property("met").toBool()) {
            // 50 ticks of 20 ms make one second after the answer.
            if (ticks > 50) {
                ADD_FAILURE() << "the dialog stayed up after its answer";
                dialog->reject();
            }
            return;
        }
        const auto* model = dialog->findChild<QFileSystemModel*>();
        const bool listed = model && model->rowCount(model->index(dialog->directory().absolutePath())) > 0;
        // Waits up to 25 ticks, half a second, for the folder's rows, then answers anyway.
        if (!listed && ticks < 25) // an empty folder lists nothing
            return;
        dialog->setProperty("met", true);
        // Ticks restart from zero to time how long the dialog stays up after the answer.
        dialog->setProperty("ticks", 0);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Only the first dialog's details and screenshot are recorded; seen.dialogs counts every
        // dialog.
        if (++seen.dialogs == 1) {
            seen.folder = dialog->directory().absolutePath();
            seen.name = name ? name->text() : QString();
            seen.suffix = dialog->defaultSuffix();
            SaveShot(dialog, dialog->windowTitle() + QStringLiteral("-dialog.png"));
        }
        // Answered from the event loop, so this timer still runs while the answer is handled.
        QTimer::singleShot(0, dialog, [dialog, name, typed, cancel = seen.dialogs > 1 || typed.isNull()] {
            if (cancel || !name) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            // The name as pasted (typing would open the name completer's list, which takes Enter).
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
    });
    user.start(20);
    command();
    return seen;
}
