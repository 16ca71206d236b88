#pragma once
// Puts an image that has just been read from the radio into the editor: the radio read's own
// order of the load steps, every step run with its errors skipped, then the closing steps of a
// read (not changed, serial-number flag cleared, serial field disabled).
void ShowReadImageInEditor();
