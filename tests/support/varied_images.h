#pragma once
// Codeplug images that differ in everything a load shows, for the tests that compare a load after
// another with a fresh one.
#include "codeplug/codeplug_image.h"

#include <iterator>
#include <random>
#include <vector>

// Varied images, unprotected unless asked for (then every seventh has a password): random bytes, with the model and band, the option byte, user tones,
// squelch codes and button codes drawn from values in use and values out of every table.
inline std::vector<CodeplugBytes> VariedImages(int count, unsigned seed = 2604, bool protectedToo = false)
{
    std::mt19937 random(seed);
    const int models[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x0F, 0x13, 0x23, 0x33, 0x44, 0x1A, 0xFF};
    std::vector<CodeplugBytes> images;
    for (int n = 0; n < count; ++n) {
        CodeplugBytes b{};
        for (auto& byte : b)
            byte = std::uint8_t(random());
        for (int k = Password; k < Password + PasswordSize; ++k)
            b[k] = 0;
        b[ModelCode] = std::uint8_t(models[n % std::size(models)]);
        b[ChannelCount] = std::uint8_t(n % 5 == 0 ? 8 : 16);
        b[RegionCode] = std::uint8_t(n % 11 + 1);
        b[PrioScanChannel] = std::uint8_t(n % 16 + 1);
        if (n % 3 == 0) { // blank channels in a third of them: the grid then shows what the rest decode to
            for (int c = 0; c < 16; ++c)
                for (int i = 0; i < ChannelRecordSize; ++i)
                    b[ChannelRecordBase + ChannelRecordSize * c + i] = BlankChannelRecord[i];
        }
        if (n % 4 == 1) { // user tones that a radio holds, one of them 0
            for (int k = UserToneRx; k < UserToneTx + 6; k += 2) {
                const int word = 670 + int(random() % 1880);
                b[k] = std::uint8_t(word & 0xFF);
                b[k + 1] = std::uint8_t(word >> 8);
            }
            b[UserToneRx + 2] = b[UserToneRx + 3] = 0;
        }
        if (protectedToo && n % 7 == 6) { // a password: the editor stays locked behind its prompt
            b[Password] = 'P';
            b[Password + 1] = '7';
            b[PasswordLength] = 2;
            b[PasswordLength2] = std::uint8_t(n % 2 == 0 ? 0 : 2);
        }
        images.push_back(b);
    }
    return images;
}
