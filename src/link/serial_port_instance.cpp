#include "link/serial_port_instance.h"

SerialLink& MSComm1()
{
    // Lives as long as the process: the port must outlast every form, and its notifiers must not
    // be torn down after the application object is gone.
    static SerialLink* const link = new SerialLink;
    return *link;
}
