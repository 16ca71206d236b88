/*
 * Turns a failed serial-port open into one line of text for the user. ClassifyPortFailure maps
 * Qt's error to a failure kind, and checks the device's access rights to split a permission error
 * in two. SerialGroupOf finds the group to name in the permission advice. PortFailureLine joins
 * the port, the device and the reason.
 */
#include "link/port_failure.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

PortFailure ClassifyPortFailure(const QString& device, QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return PortFailure::NoDevice;
    case QSerialPort::PermissionError:
        // Qt reports a permission error, yet this user may read and write the device: the refusal
        // comes from another holder, so InUse; otherwise NoPermission.
        return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0 ? PortFailure::InUse
                                                                               : PortFailure::NoPermission;
    case QSerialPort::UnsupportedOperationError:
        return PortFailure::NotSerial;
    default:
        return PortFailure::Other;
    }
}

QString SerialGroupOf(const QString& device)
{
    struct stat info {};
    // A device owned by group 0, one that cannot be stat'ed, or a group id with no name all fall
    // back to "dialout".
    if (::stat(QFile::encodeName(device).constData(), &info) == 0 && info.st_gid != 0) {
        if (const group* g = ::getgrgid(info.st_gid))
            return QString::fromLocal8Bit(g->gr_name);
    }
    return QStringLiteral("dialout");
}

QString PortFailureLine(int portNumber, const QString& device, PortFailure failure, const QString& systemText,
                        const QString& group)
{
    QString reason;
    switch (failure) {
    case PortFailure::NoDevice:
        reason = QStringLiteral("no such device.");
        break;
    case PortFailure::NoPermission:
        reason = QStringLiteral("permission denied. Your user must be in the group %1, which may use serial ports: "
                                "sudo adduser $USER %1, then log out and in again.")
                     .arg(group);
        break;
    case PortFailure::InUse:
        reason = QStringLiteral("in use by another program.");
        break;
    case PortFailure::NotSerial:
        reason = QStringLiteral("not a serial port.");
        break;
    case PortFailure::Other:
        reason = systemText.isEmpty() ? QStringLiteral("cannot be opened.") : systemText;
        // System text "Device busy" becomes "device busy.", which reads on after the colon.
        if (!reason.isEmpty())
            reason[0] = reason[0].toLower();
        if (!reason.endsWith(QLatin1Char('.')))
            reason += QLatin1Char('.');
        break;
    }
    // Port 2, "/dev/ttyS1" and NoDevice give "Com2 (/dev/ttyS1): no such device."
    return QStringLiteral("Com%1 (%2): %3").arg(QString::number(portNumber), device, reason);
}
