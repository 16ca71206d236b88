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
