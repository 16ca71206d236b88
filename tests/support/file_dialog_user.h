#pragma once
// A user meeting the program's real file dialogs on the offscreen platform: the first dialog a
// command opens is looked at (where it starts, the name it proposes, its default suffix), then
// answered with a typed name or cancelled; any further one is cancelled.
#include <QString>
#include <functional>

struct FileDialogSeen {
    QString folder; // where the first dialog started
    QString name;   // the file name it proposed
    QString suffix; // its default suffix
    int dialogs = 0;
};

// Runs command; `typed` goes into the first dialog's name field and Enter is pressed (a null text
// cancels it). Like a user, it answers once the dialog has listed its folder (which selects the
// file it was given, and so rewrites the name field). A dialog still up a second after its answer,
// or any other box, is cancelled and fails the test, so nothing waits for ever.
FileDialogSeen MeetFileDialogs(const std::function<void()>& command, const QString& typed);
