#pragma once
// The settings panels of the editor refilled from the image.

void ShowOptions();
void ShowSideButtons();
void FillChannelList();
void FillScanList();
void ShowTimers();
void SyncTimerText();
void ShowPrioScanCh();

// The short-press function code of programmable button 1 / 2 minus one (-1 while none is
// chosen), kept by the button lists; the data report names the functions from these.
extern short gButton1Short;
extern short gButton2Short;
