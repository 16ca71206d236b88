#include "link/com_port.h"

#include <QSettings>

QString ComPortDevice(int portNumber)
{
    const QString n = QString::number(portNumber);
    const QString fromEnvironment = qEnvironmentVariable(qPrintable(QStringLiteral("OSTRELO_COM") + n));
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QSettings settings(QStringLiteral("Ostrelo CPS"), QStringLiteral("Ostrelo CPS"));
    const QString fromSettings = settings.value(QStringLiteral("Ports/com") + n).toString();
    if (!fromSettings.isEmpty())
        return fromSettings;
    return QStringLiteral("/dev/ttyUSB") + QString::number(portNumber - 1);
}

int ComPortFromMenu(const std::array<bool, 8>& checked)
{
    for (int i = 0; i < 7; ++i) {
        if (checked[i])
            return i + 1;
    }
    return 8;
}
