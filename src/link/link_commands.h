#pragma once
// The frame's entry points into the radio link.

// Opens (or reopens) the serial port of the checked Com menu item; reports a port that fails.
// True when the port is open.
bool OpenComPort();
// Prepares and shows the programming dialog for a read or a write. A port left closed (a failed
// open, or a line that hung up) is opened first; when it cannot be, its message is the only answer.
void StartRead();
void StartWrite();
// A close of the frame asked while a transfer talks to the radio waits for the transfer's end: a
// question now would hold the link still behind it, and ending the transfer would leave the radio
// half-written. True when the close is put off; the frame is closed again once the transfer's
// handler has returned, after its success or its own failure caption.
bool PutOffCloseUntilTransferEnds();
