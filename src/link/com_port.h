#pragma once
// Which device a Com menu choice names. Port N (1 to 8) is the device in the environment variable
// OSTRELO_COMn when set, else the settings key "Ports/comN" when set, else /dev/ttyUSB<N-1>.
#include <QString>
#include <array>

QString ComPortDevice(int portNumber);

// The port of the Com menu: the first of items 1 to 7 that is checked, else 8 (item 8 itself is
// never looked at). checked[0] is item 1.
int ComPortFromMenu(const std::array<bool, 8>& checked);
