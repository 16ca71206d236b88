#pragma once
// Flags of the radio link that other parts of the program read. Everything else the link keeps
// (its error, abort and countdown flags, its receive and frame buffers) belongs to the SerialLink
// object and the running transfer.

// True from the start of a read until the programming dialog closes; a write start clears it.
extern bool gReadSession;
