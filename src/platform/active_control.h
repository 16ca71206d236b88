#pragma once
// Each window's active control: the control that last held the keys in it. A window that
// becomes active again (a dialog or message box over it closed, the program back from another
// application) gives the keys back to it where Qt would pick another (a window disabled behind a
// dialog forgets its focus widget, and an MDI frame then hands the keys to its child's first
// control). A window whose control a handler focused meanwhile keeps that choice.
class QWidget;

// Starts keeping the windows' active controls; once per program, further calls do nothing.
void KeepActiveControls();

// The control that last held the keys in `window` and lost them with no other control of the
// program taking them, or nullptr.
QWidget* KeptActiveControl(const QWidget* window);

// The form's active control: the control that last held the keys in it, whether it can take them
// now or not; nullptr when none has since its window was shown.
QWidget* ActiveControlOf(const QWidget* form);

// A control disabled while it has the keys keeps them. Qt would hand them to the next tab stop (a
// button, which Enter then presses); instead they rest on the window's own surface, where no key
// acts, until the user moves them on or the control is enabled again and takes them back.
// Called by the control around its change of Enabled.
void KeepKeysOfDisabled(QWidget* control);
void GiveKeysBackToEnabled(QWidget* control);
// The window's own surface holds the keys for a control disabled while it had them.
bool HoldsKeysOfDisabled(const QWidget* window);
// The keys are on their way from a control being disabled to its window's surface.
bool KeysBeingKept();
