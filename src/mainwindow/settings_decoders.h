#pragma once
// The settings panels of the editor refilled from the image.

void ShowOptions();
void ShowSideButtons();
void FillChannelList();
void FillScanList();
void ShowTimers();
void SyncTimerText();
void ShowPrioScanCh();
