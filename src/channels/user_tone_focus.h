#pragma once
// Keeping the focus in a refused user-tone box. A box that an encoder refused, or that was left
// empty, takes the focus back; the LostFocus that this raises in the box the focus came from must
// not refuse that box in turn (two empty boxes would hand the focus to each other forever), so
// while the held box is still empty or out of range, the other boxes' LostFocus only repaints.
class TextBox;
class frmMain;

// The box of tone k on one side (false receive, true transmit).
TextBox& UserToneBox(const frmMain& editor, bool tx, int k);

// "Invalid Frequency" is shown only while the frame is visible and neither the print preview
// nor the About box is.
bool ToneMessagesShown();

// The box that keeps the focus after a refusal.
void HoldToneFocus(TextBox& box);
// Whether another box than `box` keeps the focus after a refusal, is still refused and has the
// keys of its window.
bool ToneFocusHeldElsewhere(const TextBox& box);
// `box` was left with a good value: it no longer keeps the focus.
void ReleaseToneFocus(const TextBox& box);
// The keys go to the box a refusal holds, while it is still refused: a refusal whose message
// was held until a write ended could not give them while the write held the program.
void FocusHeldToneBox();
// The save refused `box` and told the user so, emptying it: the LostFocus that the save's way
// out raises in that box tells it no second time (the next leaving of the box does again).
void MarkToneRefusalTold(TextBox& box);
// Whether `box` holds a refusal just told; asking forgets it.
bool TakeToneRefusalTold(const TextBox& box);
