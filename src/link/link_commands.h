#pragma once
// The frame's entry points into the radio link.

// Opens (or reopens) the serial port of the checked Com menu item; reports a port that fails.
void OpenComPort();
// Prepares and shows the programming dialog for a read or a write.
void StartRead();
void StartWrite();
