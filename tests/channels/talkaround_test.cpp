/*
 * Checks the talkaround rule, which decides from a channel's four grid texts, and the setter for
 * its flag bit. With equal frequencies, DecideTalkaround sets the bit and text by whether the PL
 * texts differ; with different frequencies it gives only a colour. TalkaroundApplies and
 * TalkaroundCellColor must agree with that decision in every case.
 */
#include "channels/talkaround.h"

#include "channels/channel_record.h"
#include "channel_test_image.h"

#include <gtest/gtest.h>

namespace {

TEST(Talkaround, RuleFollowsTheGridTexts)
{
    struct Case {
        ChannelSideTexts texts;
        std::uint32_t color;
        std::optional<bool> bit;
        std::optional<QString> text;
        bool applies;
    };
    const Case cases[] = {
        // equal frequencies, equal PL texts: nothing to talk around
        {{"146.52000", " CSQ", "146.52000", " CSQ"}, CellGreyText, false, QStringLiteral("Off"), false},
        {{"", " CSQ", "", " CSQ"}, CellGreyText, false, QStringLiteral("Off"), false}, // blank channel
        // equal frequencies, different PL texts: talkaround on
        {{"146.52000", " CSQ", "146.52000", " TPL1"}, CellButtonText, true, QStringLiteral("On"), true},
        {{"146.52000", " TPL1", "146.52000", " tpl1"}, CellButtonText, true, QStringLiteral("On"), true},
        // different frequencies: only the colour
        {{"146.52000", " CSQ", "146.53000", " CSQ"}, CellButtonText, std::nullopt, std::nullopt, true},
        {{"146.52000", " CSQ", "", " TPL1"}, CellButtonText, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.texts.rxFreq.toStdString() << "|" << c.texts.rxPL.toStdString() << "|"
                                        << c.texts.txFreq.toStdString() << "|" << c.texts.txPL.toStdString());
        const TalkaroundDecision d = DecideTalkaround(c.texts);
        EXPECT_EQ(d.color, c.color);
        EXPECT_EQ(d.talkaround, c.bit);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(TalkaroundApplies(c.texts), c.applies);
        EXPECT_EQ(TalkaroundCellColor(c.texts), c.applies ? CellButtonText : CellGreyText);
    }
}

TEST(Talkaround, BitKeepsTheOtherFlags)
{
    // WithTalkaround sets or clears only 0x02: 0xFF becomes 0xFD, and 0x80 becomes 0x82.
    EXPECT_EQ(WithTalkaround(0xFF, false), 0xFD);
    EXPECT_EQ(WithTalkaround(0xFD, true), 0xFF);
    EXPECT_EQ(WithTalkaround(0x80, true), 0x82);
    EXPECT_EQ(WithTalkaround(0x82, false), 0x80);
}

} // namespace
