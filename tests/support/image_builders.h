#pragma once
// Codeplug images that tests build again and again.
#include "codeplug/codeplug_image.h"

// An image whose byte k holds k mod 256: every byte differs from its neighbours.
inline CodeplugBytes PatternImage()
{
    CodeplugBytes bytes{};
    for (int k = 0; k < CodeplugSize; ++k)
        bytes[k] = static_cast<std::uint8_t>(k % 256);
    return bytes;
}
