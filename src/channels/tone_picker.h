#pragma once
// Opening the squelch-tone picker for the receive or transmit squelch of channel Row.
void ShowRxToneOption(int Row);
void ShowTxToneOption(int Row);
