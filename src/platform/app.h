#pragma once
// The running program as the handlers see it: its folder, its command line, the beep, and the
// per-user settings store.
#include <QString>

namespace App {
// The folder of the executable; the environment variable OSTRELO_PROGRAM_DIR overrides it.
QString Path();
// The file named on the command line (surrounding double quotes dropped), or empty.
QString Command();
void SetCommand(const QString& firstArgument);
// Joins a name the program keeps "in its folder" to the program folder.
QString ProgramFile(const QString& name);
void Beep();
// Ends the program once its last form is unloaded (only when the program's own main loop runs).
void EndProgram();
void SetEndsProgram(bool ends);
}

// The settings store (QSettings, application "Ostrelo CPS").
QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& fallback);
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
