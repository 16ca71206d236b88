#pragma once
// The bytes the settings tab's handlers store: each function decides the writes of one choice, from
// the image and what the control shows, and returns them for the handler to apply. Pure logic: the
// handlers read the controls, apply these writes and keep their controls in step.
#include "codeplug/codeplug_image.h"
#include "mainwindow/settings_codec.h"

#include <QString>
#include <vector>

// A ticked or cleared option box: byte 5 with the switch's bits set or cleared, every other bit kept.
std::vector<ImageWrite> OptionSwitchWrites(const CodeplugImage& image, OptionSwitch option, bool ticked);

// An image with both scan bits of byte 5 set is taken as priority scan: the write that clears
// normal scan (0x08); none when the bits do not clash.
std::vector<ImageWrite> OneScanModeWrites(const CodeplugImage& image);

// A timer field showing `shown` (in its unit): its byte = shown / step, rounded half to even.
// Raises ErrOverflow for a value whose byte lies outside 0 to 255.
std::vector<ImageWrite> TimerWrites(TimerField field, double shown);

enum class ButtonPress { Short, Long };
// The byte of a programmable button's function: 240 (button 1 short), 241 (1 long), 242 (2 short)
// or 243 (2 long). Any button other than 1 counts as button 2.
int ButtonFunctionByte(int button, ButtonPress press);
// Programmable button 1 or 2 given function `code` for a press: its byte = code.
std::vector<ImageWrite> ButtonFunctionWrites(int button, ButtonPress press, int code);

// The priority channel field showing `shown`: byte 14 = its number (the text's Val), rounded half to
// even. Raises ErrOverflow outside 0 to 255.
std::vector<ImageWrite> PriorityChannelWrites(const QString& shown);

// A priority channel the field cannot show, below `lowest` or above `highest` (a smaller channel
// count, a damaged image), falls back to channel 1: byte 14 = 1; none for a channel in range.
std::vector<ImageWrite> PriorityChannelFallbackWrites(int channel, int lowest, int highest);
