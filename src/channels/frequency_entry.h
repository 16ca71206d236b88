#pragma once
// Committing the text of a frequency cell of the channel grid into the image.

// Working copies of ScanMaskLo and ScanMaskHi, taken just before a mask byte is rewritten.
extern short gScanMaskLow;
extern short gScanMaskHigh;

// Judges the text of cell (Row, 1) and stores, deletes or refuses it; every path rewrites the cell
// from the image. KeyCode is the key that ended the edit (always 13).
void CommitRxFrequency(int Row, int KeyCode, int Shift);
// The same for the transmit frequency, cell (Row, 5).
void CommitTxFrequency(int Row, int KeyCode, int Shift);
