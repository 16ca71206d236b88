#pragma once
// Small builders for channel tests: an image of blank channels and record writes.
#include "codeplug/codeplug_image.h"

#include <QString>
#include <initializer_list>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline CodeplugImage BlankChannelImage(int modelByte)
{
    CodeplugImage image;
    for (int n = 1; n <= 16; ++n)
        for (int i = 0; i < ChannelRecordSize; ++i)
            image[ChannelRecordOffset(n) + i] = BlankChannelRecord[i];
    image[ModelCode] = modelByte;
    return image;
}

inline void PutBytes(CodeplugImage& image, int offset, std::initializer_list<int> bytes)
{
    for (const int b : bytes)
        image[offset++] = b;
}
