#include "mainwindow/port_file.h"

#include "platform/regular_file.h"

const QString PortFileName = QStringLiteral("QTX_port.txt");

QString ReadPortWord(const QString& path)
{
    // A FIFO or a device in its place is unreadable rather than waited on or read without end.
    const std::optional<QByteArray> data = ReadRegularFile(path, 4096);
    if (!data)
        return QString();
    const QString text = QString::fromLatin1(*data).trimmed();
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype end = text.indexOf(QLatin1Char('"'), 1);
        return end < 0 ? text.mid(1).section(QLatin1Char('\n'), 0, 0).trimmed() : text.mid(1, end - 1);
    }
    return text.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(','), 0, 0).trimmed();
}

bool WritePortWord(const QString& path, const QString& word)
{
    // Never through onto a device or FIFO that stands at the file's name.
    return WriteRegularFile(path, "\"" + word.toLatin1() + "\"\r\n");
}

int PortOfWord(const QString& word)
{
    for (int n = 1; n <= 7; ++n)
        if (word == WordOfPort(n))
            return n;
    return 8;
}

QString WordOfPort(int port) { return QStringLiteral("com%1").arg(port); }
