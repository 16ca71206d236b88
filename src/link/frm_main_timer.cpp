// The editor form's timer is the link's one clock: each tick counts a transfer's time-out down
// and blinks the transfer lamp, and no second timer wakes the program in between.
#include "link/serial_port_instance.h"
#include "mainwindow/frm_main.h"

void frmMain::WireTimer()
{
    tmrTimer1.Tick = [this] { tmrTimer1_Timer(); };
    MSComm1().DriveClockFrom(&tmrTimer1, [this](int milliseconds) { tmrTimer1.SetInterval(milliseconds); });
}

void frmMain::tmrTimer1_Timer() { MSComm1().Tick(); }
