#pragma once
// Saves a look at a window for a person when OSTRELO_SHOTS names a folder; does nothing otherwise.
#include <QImage>
#include <QString>
#include <QWidget>

inline void SaveShot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("OSTRELO_SHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name);
}

inline void SaveShot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("OSTRELO_SHOTS");
    if (!folder.isEmpty())
        image.save(folder + QLatin1Char('/') + name);
}
