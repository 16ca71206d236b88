/*
 * Applies the talkaround rule to the grid texts of one channel. The TA cell applies unless both
 * the frequency texts and the PL texts match, and DecideTalkaround changes the bit only when the
 * frequencies match.
 */
#include "channels/talkaround.h"

#include "channels/channel_record.h"

namespace {
bool SameFrequency(const ChannelSideTexts& t) { return t.rxFreq == t.txFreq; }
bool SamePL(const ChannelSideTexts& t) { return t.rxPL == t.txPL; }
} // namespace

bool TalkaroundApplies(const ChannelSideTexts& texts) { return !(SameFrequency(texts) && SamePL(texts)); }

std::uint32_t TalkaroundCellColor(const ChannelSideTexts& texts)
{
    return TalkaroundApplies(texts) ? CellButtonText : CellGreyText;
}

TalkaroundDecision DecideTalkaround(const ChannelSideTexts& texts)
{
    if (!SameFrequency(texts))
        return {CellButtonText, std::nullopt, std::nullopt};
    if (SamePL(texts))
        return {CellGreyText, false, QStringLiteral("Off")};
    return {CellButtonText, true, QStringLiteral("On")};
}

// The 0xFF mask keeps the cleared result within one byte.
int WithTalkaround(int flagsB, bool on) { return on ? (flagsB | TalkaroundBit) : (flagsB & ~TalkaroundBit & 0xFF); }
