#pragma once
// The talkaround rule: a channel whose receive and transmit frequency texts are equal either has
// nothing to talk around (equal PL texts: "Off", greyed) or must talk around (different PL texts:
// "On"). The texts are compared exactly as the grid shows them.
#include <QString>
#include <cstdint>
#include <optional>

struct ChannelSideTexts {
    QString rxFreq; // column 1
    QString rxPL;   // column 2
    QString txFreq; // column 5
    QString txPL;   // column 6
};

// False when frequency texts and PL texts are both equal: the TA cell does not apply.
bool TalkaroundApplies(const ChannelSideTexts& texts);

// Fore colour of the TA cell by the grid fill's rule.
std::uint32_t TalkaroundCellColor(const ChannelSideTexts& texts);

// The rule applied after a stored frequency or a squelch choice.
struct TalkaroundDecision {
    std::uint32_t color;            // the TA cell's fore colour
    std::optional<bool> talkaround; // the new Talkaround bit; nullopt: unchanged
    std::optional<QString> text;    // the new TA text; nullopt: unchanged
};
TalkaroundDecision DecideTalkaround(const ChannelSideTexts& texts);

// ChannelFlagsB with the Talkaround bit set or cleared and every other bit kept.
int WithTalkaround(int flagsB, bool on);
