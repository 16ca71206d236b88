#pragma once
#include <QString>

// The windows that the frame and the editor open or close along with themselves.

void UnloadToneOptionForm();
void UnloadProgramForm();
void UnloadPreviewForm();
void UnloadAboutForm();
// The About box, modal over the disabled frame.
void ShowAboutForm();
// The password prompt of a protected codeplug, modeless over the disabled frame.
void ShowProtectionPrompt();
// Registers the .cpg file type for this user (silently nothing when the program is missing).
bool AssociateFileType(const QString& extension, const QString& typeName, const QString& description,
                       const QString& verb, const QString& programPath, const QString& parameters, bool setIcon,
                       const QString& iconPath, bool showErrors);
// Closes the protected-codeplug prompt with the frame.
void UnloadProtectionPrompt();
// Whether the print preview and the About box are shown (the user-tone boxes hold their
// "Invalid Frequency" while either is).
bool PreviewFormVisible();
bool AboutFormVisible();
