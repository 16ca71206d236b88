#pragma once
// The per-user settings store: QSettings for the application name, kept in one file,
// "<settings folder>/<name>/<name>.conf". The store is read and written only while that file is a
// regular file or not there yet; anything else at its name (a FIFO would hold the program before
// its first window) is ignored, and the settings then read as their fallbacks.
#include <QString>

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& fallback);
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
