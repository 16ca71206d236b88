#pragma once
// Opening the squelch-tone picker for the receive or transmit squelch of channel Row, and the
// picker's state: which channel and side it edits, and the option last chosen per channel.
#include <array>
#include <cstdint>

void ShowRxToneOption(int Row);
void ShowTxToneOption(int Row);

// The channel the picker edits, 0-based (grid row - 1), and its side (false receive, true transmit).
extern short gToneChannel;
extern bool gToneIsTx;
// The option index 0 to 6 last chosen for each channel (index = channel - 1; 16 is never used).
// Never stored in the codeplug.
extern std::array<std::uint8_t, 17> gRxToneOption;
extern std::array<std::uint8_t, 17> gTxToneOption;

// The option array entry of channel index ch; an index outside 0 to 16 is error 9.
std::uint8_t& ToneOptionEntry(std::array<std::uint8_t, 17>& options, int ch);
