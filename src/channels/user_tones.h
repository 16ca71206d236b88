#pragma once
// The user-defined tones TPL1 to TPL3 as their six boxes show them.
#include <QString>

// The text TPL1 to TPL3 (k = 0 to 2) show when the program starts, on both sides.
QString StartUpToneText(int k);
// Shows the six tone words of the image in the boxes; a word 0 shows the start-up text.
void ShowTplFrequency();
// Validates box k and encodes it into the image.
void SaveTplTxFrequency(int k);
void SaveTplRxFrequency(int k);
