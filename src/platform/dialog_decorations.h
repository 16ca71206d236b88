#pragma once
// What a fixed dialog asks of an X11 window manager: a dialog's frame and no more. Qt's own request
// (the Motif hints it writes as it creates a window or changes its flags) always offers resizing;
// this one offers moving, and closing with the window menu and close box when the dialog has them,
// never resizing, minimising or maximising. Elsewhere than on X11 it does nothing.
class QWidget;

// From now on, each time window is shown, before it is mapped (when the window manager reads it).
void AskForDialogDecorations(QWidget* window, bool closeBox);
