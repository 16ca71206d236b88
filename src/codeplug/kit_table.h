#pragma once
// The regional kit numbers the program knows: for each, the region code it stands for, the
// regional template file kept in the program folder, and its variant letter (the ninth
// character of the kit number). Pure logic: the kit field's handlers show the messages and
// refill the editor.
#include "codeplug/codeplug_image.h"

#include <QString>

#include <array>
#include <vector>

struct KitRow {
    const char* kit;          // eleven characters, upper case
    int regionCode;           // 1 to 10 or 18
    const char* templateFile; // file name in the program folder
    char variant;             // 'A' or 'B'
};

inline constexpr int KitCount = 29;
extern const std::array<KitRow, KitCount> KitTable;

// The row whose kit number equals text exactly (case-sensitive, no trimming), or nullptr.
const KitRow* FindKit(const QString& text);

// An image of a known kit carries the kit's region code in byte 237: the write.
std::vector<ImageWrite> KitRegionWrites(const KitRow& kit);

// Reads the kit's regional template file over the image (ApplyTemplateFile), then writes the kit's
// region code. False, and the image as it was, when the file cannot be read.
bool LoadKitTemplate(CodeplugImage& image, const KitRow& kit, const QString& path);
