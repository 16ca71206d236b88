#pragma once
// Why a Com port could not be opened, as the line that follows "Comm. Port Unavailable !" tells
// it: the port, its device and the system's reason, with what the user can do about a refused
// permission. Pure text apart from looking at the device (its access rights and group).
#include <QSerialPort>
#include <QString>

enum class PortFailure {
    NoDevice,     // nothing at that name (a cable not plugged in)
    NoPermission, // the user may not open the device
    InUse,        // another program holds the device
    NotSerial,    // a device or file that is no serial line
    Other,        // any other reason, told in the system's words
};

// The kind of failure behind QSerialPort's error for the device. A permission error is the
// user's when the device refuses reading and writing to this user, else another program's lock.
PortFailure ClassifyPortFailure(const QString& device, QSerialPort::SerialPortError error);

// The group whose members may use the device: the device's own group, or "dialout" (Debian's
// serial group) when the device has none other than root or cannot be looked at.
QString SerialGroupOf(const QString& device);

// The line for Com portNumber on device, e.g. "Com1 (/dev/ttyUSB0): no such device."; systemText
// is the system's own words, used for PortFailure::Other; group names the serial group.
QString PortFailureLine(int portNumber, const QString& device, PortFailure failure, const QString& systemText,
                        const QString& group);
