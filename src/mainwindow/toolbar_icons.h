#pragma once
// The pictures of the frame's toolbar buttons, drawn here: Open (a folder), Save (a disk), Read (an
// arrow out of a radio), Write (an arrow into it), Preview (a sheet under a magnifier), Print (a
// printer with its sheet) and Help (a question mark). Each comes with its own dimmed picture for
// the disabled button, so a button that cannot act is told apart at a glance.
#include <QIcon>
#include <QImage>
#include <QString>

// The icon of the image-list key ("Open", "Save", "Read", "Write", "Preview", "Print", "Help");
// an empty icon for any other key.
QIcon ToolbarIcon(const QString& key);

// A picture as a disabled button shows it: grey, light and half transparent.
QImage DimmedPicture(const QImage& picture);
