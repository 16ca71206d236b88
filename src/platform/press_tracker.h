#pragma once
// The presses the user holds, of a mouse button or a key, kept to the toolkit's rules: a gesture
// ends with the window it began in.
// The mouse:
// - A window that opens while a button is held ends that press: the pressed control gets its
//   release (not a click: a button pressed down or a text box clicks no more, and an up-down's
//   auto-repeat stops). The real release that follows is dropped. A menu or list that drops
//   down does the same, unless the press itself opened it (a combo box's list, a menu title's
//   menu). The moves with the button still held, until that release, are dropped too.
// - A window that hides or closes while a button is held on one of its controls ends that press
//   the same way: its release clicks nothing.
// - The rest of a double-click whose first press (or its click) opened or closed a window does
//   nothing in the window it opened, nor in what the closed one uncovered: the second press, its
//   double-click and its release are dropped there.
// - A double-click is one only when both its presses hit the same control (a control with the Qt
//   widgets inside it); otherwise its second press is a plain press where it lands.
// Qt on a real desktop delivers a double-click's second press as the double-click event alone;
// the rules take that event for the press.
// The keys:
// - A held key's auto-repeat acts only in the window where the key was first pressed, and only
//   while no window (a menu or list that drops down included) opened or closed since; after
//   that the key does nothing, its release included, until it is released. The first press
//   itself may open or close a window (Enter on a menu item): its repeats do nothing there.
//   Modifier keys act only with another key, which is judged itself.
// The rules watch the whole program; they apply from the first control made.

// Ends the press being held, and the keys being held, as a window opening does (a message box
// calls it before it shows, scripted or not). Does nothing when nothing is held.
void EndHeldPress();
