#pragma once
// The settings panels of the editor refilled from the image.

void ShowOptions();
// Unticks the six option boxes without their Click handling, as the program starts with them: a
// load then decodes byte 5 into them, and stores through their handlers, as a fresh program does,
// whatever the codeplug before left ticked.
void ResetOptionSwitches();
void ShowSideButtons();
void FillChannelList();
void FillScanList();
void ShowTimers();
void SyncTimerText();
void ShowPrioScanCh();

// Selects the entry that bears function `code` in the short-press or long-press list of button 1
// or 2, as a click would (the list's handler runs); a code the list does not offer selects nothing.
void SelectShortPressCode(int button, int code);
void SelectLongPressCode(int button, int code);

// The short-press code chosen for button 1 and button 2, minus one (-1 while nothing is chosen);
// the long-press lists and the data report follow it.
extern short gButton1Short;
extern short gButton2Short;
