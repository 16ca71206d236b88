#pragma once
// How the program's top-level windows sit on a desktop. A window the program shows is transient
// for its owner before it is mapped (the window manager reads the owner only then): it is kept
// above its owner, minimised and restored with it, and brought back with it. A disabled window
// passes the keys on to the window it waits on, since the window manager may activate it when it
// is clicked or brought back.
class QRect;
class QWidget;

// Makes window transient for owner's top-level window. Runs before window is shown.
void SetWindowOwner(QWidget* window, QWidget* owner);

// Places window (not shown yet) centred on owner's window, the window manager's frames counted,
// and keeps it so, fitted to the screen, while it sizes itself before it is mapped and while the
// window manager places and frames either of them, until the user acts.
void CentreOnOwner(QWidget* window, const QWidget* owner);

// The visible, enabled window that the disabled window waits on: one it owns, or one owned by a
// disabled window it owns. nullptr when there is none.
QWidget* WindowWaitedOn(const QWidget* window);

// The window the keys belong to now: the active window when it is usable, else the window a
// disabled one waits on, else a visible enabled window (an owned one before the others).
QWidget* UsableWindow();

// The flags of a fixed dialog border: a title bar with a close box (only when closeBox), no
// minimise or maximise button. On X11 the window asks the window manager for that and no more
// each time it is shown: moved and closed, never resized, minimised or maximised (Qt's own
// request always offers resizing).
void SetFixedDialogBorder(QWidget* window, bool closeBox = true);

// Fits window, its window manager's frame included, into the available area of its screen (the
// desktop less its panels): a window larger than the area is made smaller, one lying partly off
// it is moved onto it.
void FitToScreen(QWidget* window);

// For a dialog the program does not show itself (a file or printer dialog, a message box, shown by
// exec()): transient for owner's window from now on, and each time it is shown, before it is
// mapped, placed as the program's forms are: centred on owner (CentreOnOwner), then fitted to the
// screen (FitToScreen). Without an owner it is only fitted.
void PlaceOverOwnerWhenShown(QWidget* dialog, QWidget* owner);

// A window of the program is shown (a message box, a dialog, a form; not a menu or a tool tip).
bool AnyWindowShown();

// The client geometry that makes window, its window manager's frame included, cover the
// available area of its screen (the desktop less its panels). The frame is the window's own when
// it is shown, else that of the program's other windows.
QRect AvailableClientArea(const QWidget* window);
