#include "platform/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <memory>
#include <sys/stat.h>

namespace {
// The store's file. A QSettings made for the application's own name reads its files at once, so
// the settings folder is asked of one made for a name that no file carries.
QString SettingsFile(const QString& appName)
{
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ostrelo-settings-folder"));
    return QFileInfo(probe.fileName()).absolutePath() + QLatin1Char('/') + appName + QLatin1Char('/') + appName +
           QStringLiteral(".conf");
}

// The store, or nothing when something other than a regular file stands at its name.
std::unique_ptr<QSettings> OpenSettings(const QString& appName)
{
    const QString file = SettingsFile(appName);
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return nullptr;
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}
} // namespace

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& fallback)
{
    const std::unique_ptr<QSettings> settings = OpenSettings(appName);
    if (!settings)
        return fallback;
    return settings->value(section + QLatin1Char('/') + key, fallback).toString();
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value)
{
    if (const std::unique_ptr<QSettings> settings = OpenSettings(appName))
        settings->setValue(section + QLatin1Char('/') + key, value);
}
