#pragma once
// The running program as the handlers see it: its folder, its command line and the beep. The
// per-user settings store is in settings_store.h.
#include <QString>

namespace App {
// The program folder: the folder of the executable, or the folder the environment variable
// OSTRELO_PROGRAM_DIR names. What the program writes there (the port file) goes only there.
QString Path();
// The file named on the command line (surrounding double quotes dropped), or empty.
QString Command();
void SetCommand(const QString& firstArgument);
// Joins a name the program keeps "in its folder" to the program folder.
QString ProgramFile(const QString& name);
// A file that comes with the program (a regional template, the help, the icon): in the program
// folder when it is there, else beside the executable. When neither holds it, its path in the
// program folder, the first place looked.
QString ShippedFile(const QString& name);
void Beep();
// Ends the program once its last form is unloaded (only when the program's own main loop runs).
void EndProgram();
// Also forgets an end already asked for.
void SetEndsProgram(bool ends);
// Whether the program has been told to end since SetEndsProgram: a harness that runs the forms
// inside its own loop sees the end here.
bool EndRequested();
}
