#pragma once
// The frame's entry points into the radio link.

// Opens (or reopens) the serial port of the checked Com menu item; reports a port that fails.
void OpenComPort();
// Prepares and shows the programming dialog for a read or a write.
void StartRead();
void StartWrite();
// A close of the frame asked while a transfer talks to the radio waits for the transfer's end: a
// question now would hold the link still behind it, and ending the transfer would leave the radio
// half-written. True when the close is put off; the frame is closed again once the transfer's
// handler has returned, after its success or its own failure caption.
bool PutOffCloseUntilTransferEnds();
