#pragma once
// The frame's .cpg file commands live in MDIFormMain (mnuFileOpen_Click, mnuFileSave_Click,
// mnuDefault_Click, CopyToBox, CopyToFile); this header names the message texts they share, the
// question every command that would drop unsaved edits asks first, and the folder the file
// dialogs keep across runs.
#include <QString>

class CommonDialog;

extern const QString OpenFileErrorMessage; // "Error! invalid data type     "
extern const QString OpenFileErrorTitle;   // "Open File"

// What a Yes whose save did not happen (its dialog cancelled, or the save refused) leaves to the
// command that asked: Open and Read go on to a dialog of their own, where the user can still stop;
// Exit and Default would drop the edits at once, so they stop.
enum class UnsavedAfterYes { GoesOn, Stops };

// Before a command that replaces or drops the codeplug in the editor (Open, Read, Default, Exit):
// when it has unsaved edits (gDataChanged), asks "Save Current Data to File ?" titled "Save ?",
// Yes, No and Cancel with Cancel the default, and saves on Yes (File > Save). True when the
// command goes on: unchanged data, No, or Yes as afterYes says; false on Cancel (the editor form
// then has the keys back).
bool SaveChangesFirst(UnsavedAfterYes afterYes);

// The folder of the last .cpg file opened or saved is kept in the settings: recalled into the
// frame's file dialog at start-up, remembered each time that dialog has chosen a file.
void RecallFileFolder(CommonDialog& dialog);
void RememberFileFolder(const CommonDialog& dialog);
