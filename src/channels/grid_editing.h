#pragma once
// The hand-over between the channel grid and its floating cell editor.
class FlexGrid;
class TextBox;

// 1 once the open edit has been committed or cancelled, 0 while it is open.
extern short gEditCommitted;
// 1 = the next cell-leave of the grid must do nothing.
extern short gSkipLeaveCell;
// 1 after a frequency entry blanked a frequency, 0 after one stored a frequency; refusals leave it.
extern short gFreqDeleted;
// A double-click on the grid may act: armed by a left press on a cell that a double-click edits or
// toggles, disarmed by a press with any other button.
extern bool gGridDblClickArmed;

// Opens the floating editor over the grid's current cell. KeyAscii 0 to 16 and 27 seed it with the
// cell's text, a digit with that digit; any other character is refused with "Invalid number" and
// the editor opens empty (none opens when a press moved the cursor while the box was up). A
// failing step ends it.
void ShowCellEditor(FlexGrid& grid, TextBox& editBox, int KeyAscii);

// Commits (13, 38, 40, -1) or cancels (27) the floating editor's text.
void CellEditorKeyDown(FlexGrid& grid, TextBox& editBox, int KeyCode, int Shift);

// Gives the grid the keys after a commit, unless the user gave them to another control of the
// grid's window (a click or Tab out of the editor): that choice stands.
void FocusGridAfterCommit(FlexGrid& grid, const TextBox& editBox);
