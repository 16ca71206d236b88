#pragma once
// The settings panels of the editor refilled from the image.

void ShowOptions();
void ShowSideButtons();
void FillChannelList();
void FillScanList();
void ShowTimers();
void SyncTimerText();
void ShowPrioScanCh();

// The short-press code chosen for button 1 and button 2, minus one (-1 while nothing is chosen);
// the long-press lists and the data report follow it.
extern short gButton1Short;
extern short gButton2Short;
