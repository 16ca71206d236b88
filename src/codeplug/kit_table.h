#pragma once
// The regional kit numbers the program knows: for each, the region code it stands for, the
// regional template file kept in the program folder, and its variant letter (the ninth
// character of the kit number). Pure logic: the kit field's handlers show the messages and load
// the templates.
#include <QString>

#include <array>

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
