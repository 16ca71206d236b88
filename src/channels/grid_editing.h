#pragma once
// The hand-over between the channel grid and its floating cell editor.
class FlexGrid;
class TextBox;

// 1 once the open edit has been committed or cancelled, 0 while it is open.
extern short gEditCommitted;
// 1 = the next cell-leave of the grid must do nothing.
extern short gSkipLeaveCell;

// Commits (13, 38, 40, -1) or cancels (27) the floating editor's text.
void CellEditorKeyDown(FlexGrid& grid, TextBox& editBox, int KeyCode, int Shift);
