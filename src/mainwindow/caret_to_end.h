#pragma once
// The settings tab's stepped fields (the timers, the priority channel) keep the caret behind their
// text after each step, where the End key would put it.
#include "platform/controls.h"

inline void CaretToEnd(TextBox& box) { box.SetSelStart(int(box.Text().size())); }
