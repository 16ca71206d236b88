#pragma once
// The control with the keys is always where the user can see it: every scroll area that holds it
// (a dialog's scrolling body, the frame's editor area fitted to a small screen) scrolls it into
// view, however the keys got there (Tab, an arrow key among options, a handler's SetFocus, a
// click), and again when the area or its content changes size while the keys are in it (a
// dialog resized by the option just chosen). A control larger than the view is left where it is
// once part of it shows, and an area under a mouse press still held does not move. Lists and grids
// scroll their own rows and are not moved for their cells.

// Starts keeping the rule; once per program, further calls do nothing.
void KeepKeysInView();
