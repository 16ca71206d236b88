#pragma once
// The application's one serial port (the frame's communications control). It is opened by the
// frame's load and stays open until the program ends or another port is chosen.
#include "link/serial_link.h"

SerialLink& MSComm1();
