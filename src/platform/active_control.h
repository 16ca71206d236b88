#pragma once
// Each window's active control: the control that last held the keys in it. A window that
// becomes active again (a dialog or message box over it closed, the program back from another
// application) gives the keys back to it, whatever Qt's own activation picked meanwhile (a
// disabled window forgets its focus widget; an MDI child hands the keys to its first child).
class QWidget;

// Starts keeping the windows' active controls; once per program, further calls do nothing.
void KeepActiveControls();

// The control that last held the keys in `window` and lost them with no other control of the
// program taking them, or nullptr.
QWidget* KeptActiveControl(const QWidget* window);
