#pragma once
// The priority channel check that the file save and the write to the radio make before the image
// leaves the program.

// With priority scan ticked and the priority channel outside the scan list: says so, brings the
// settings tab to the front, closes the programming dialog and returns true (the caller stops).
// Otherwise returns false and does nothing.
bool RefusePrioChannelOutsideScanList();
