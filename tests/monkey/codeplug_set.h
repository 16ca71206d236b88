#pragma once
// The codeplugs a walk opens: 16 and 8 channels, a protected one, every squelch kind, user tones,
// an empty and a full scan list, frequencies stored on either raster.
#include "codeplug/codeplug_image.h"

#include <QString>
#include <vector>

struct WalkCodeplug {
    QString name;     // file name in the program folder
    CodeplugBytes bytes;
    QString password; // empty: not protected
};

const std::vector<WalkCodeplug>& WalkCodeplugs();
// The radio's own image: a 16-channel codeplug it sends on a read and takes on a write.
CodeplugBytes RadioCodeplug();
