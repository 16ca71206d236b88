#pragma once
// The user-defined tones TPL1 to TPL3 as their six boxes show them.

// Shows the six tone words of the image in the boxes.
void ShowTplFrequency();
// Validates box k and encodes it into the image.
void SaveTplTxFrequency(int k);
void SaveTplRxFrequency(int k);
