/*
 * Maps a Com menu choice to a device path and finds which menu item is checked.
 */
#include "link/com_port.h"

#include "platform/settings_store.h"

QString ComPortDevice(int portNumber)
{
    const QString n = QString::number(portNumber);
    const QString fromEnvironment = qEnvironmentVariable(qPrintable(QStringLiteral("OSTRELO_COM") + n));
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromSettings = GetSetting(QStringLiteral("Ostrelo CPS"), QStringLiteral("Ports"),
                                            QStringLiteral("com") + n, QString());
    if (!fromSettings.isEmpty())
        return fromSettings;
    // Example: port 3 with nothing set gives /dev/ttyUSB2.
    return QStringLiteral("/dev/ttyUSB") + QString::number(portNumber - 1);
}

int ComPortFromMenu(const std::array<bool, 8>& checked)
{
    for (int i = 0; i < 7; ++i) {
        if (checked[i])
            return i + 1;
    }
    // When no item from 1 to 7 is checked, including when none is checked at all, the result is 8.
    return 8;
}
