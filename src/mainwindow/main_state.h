#pragma once
// Flags of the application frame.

// File > Exit is in progress.
extern bool gExiting;
// The frame has begun to unload; a transfer's waits end on it.
extern bool gAppClosing;
// The left mouse button is held down on the toolbar.
extern bool gToolbarDown;
// A print preview was made in this run; later prints use the inch layout.
extern bool gPrintInInches;
