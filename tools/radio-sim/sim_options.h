#pragma once
// The simulator CLI's fault options, so a person can try every refusal of the radio by hand.
#include "radio_protocol.h"

#include <string>

namespace radio_sim {

// The usage lines of the fault options.
extern const char FaultUsage[];

// Takes the option at argv[i] (and its value at argv[i + 1]) into faults. Returns the number of
// arguments used (2), 0 when argv[i] is not a fault option, or -1 when its value is missing or bad.
int ParseFaultOption(int argc, char** argv, int i, Faults& faults);

} // namespace radio_sim
