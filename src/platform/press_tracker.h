#pragma once
// The mouse press the user holds, kept to the toolkit's rules:
// - A window that opens while a button is held ends that press: the pressed control gets its
//   release (not a click: a button pressed down or a text box clicks no more, and an up-down's
//   auto-repeat stops). The real release that follows is dropped. A menu or list that drops
//   down does the same, unless the press itself opened it (a combo box's list, a menu title's
//   menu). The moves with the button still held, until that release, are dropped too.
// - A window that hides or closes while a button is held on one of its controls ends that press
//   the same way: its release clicks nothing.
// - The presses of a double-click whose first press opened a window do nothing in that window:
//   the second press, its double-click and its release are dropped there.
// - A double-click is one only when both its presses hit the same control (a control with the Qt
//   widgets inside it); otherwise its second press is a plain press where it lands.
// Qt on a real desktop delivers a double-click's second press as the double-click event alone;
// the rules take that event for the press.
// The rules watch the whole program; they apply from the first control made.

// Ends the press being held, as a window opening does (a message box calls it before it shows,
// scripted or not). Does nothing when no press is held.
void EndHeldPress();
