/*
 * Calls the channels' pure rule functions directly, with no widgets. These rules decode a stored
 * squelch code into a picker option and list position, move through the tone and code lists, give
 * the list labels, step an option cell from its shown text and flag byte, and turn a step into a
 * write to the image. StepOptionCell combines the step rule with a CodeplugImage, and a column
 * without an option, or a channel beyond the image, throws RuntimeError.
 */
#include "channels/option_cell_rules.h"
#include "channels/tone_list_rules.h"

#include "channels/channel_record.h"
#include "channel_test_image.h"
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

namespace {

// Code 0 is CSQ whatever the invert flag. Codes 1 to 42 are TPL at code - 1, so 42 gives 41. Codes
// 43 to 127 are DPL or IDPL, chosen by the invert flag, at code - 43, so 127 gives 84. Codes 128
// to 130 are TPL1 to TPL3, and higher codes have no option and position 0.
TEST(ToneListRules, StoredCodeSelectsOptionAndPosition)
{
    const struct {
        int code;
        bool inverted;
        std::optional<int> option;
        int position;
    } cases[] = {
        {0, false, OptionCsq, 0},   {0, true, OptionCsq, 0},    {1, true, OptionTpl, 0},  {42, false, OptionTpl, 41},
        {43, false, OptionDpl, 0},  {43, true, OptionIdpl, 0},  {127, false, OptionDpl, 84},
        {128, false, OptionTpl1, 0}, {129, true, OptionTpl2, 0}, {130, false, OptionTpl3, 0},
        {131, false, std::nullopt, 0}, {200, true, std::nullopt, 0}, {255, false, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const ToneOptionDecode d = DecodeToneOption(c.code, c.inverted);
        EXPECT_EQ(d.option, c.option);
        EXPECT_EQ(d.position, c.position);
    }
}

// In the tone list, key 39 keeps the row and moves one column right, wrapping to column 0 past the
// last column or onto a missing entry: 35 (column 3, row 8) goes to 8. Key 37 goes the other way,
// falling back to column 3 when the last column lacks the row: 7 goes to 34. Key 13 leaves the
// position unchanged.
TEST(ToneListRules, ArrowKeysMoveAndWrap)
{
    const struct {
        ToneListShape list;
        int from;
        int key;
        int to;
    } cases[] = {
        // tone list: 5 columns of 9, the last holding 6
        {ToneListShapeTpl, 0, 39, 9},   {ToneListShapeTpl, 35, 39, 8},  {ToneListShapeTpl, 33, 39, 6},
        {ToneListShapeTpl, 36, 39, 0},  {ToneListShapeTpl, 41, 39, 5},  {ToneListShapeTpl, 9, 37, 0},
        {ToneListShapeTpl, 0, 37, 36},  {ToneListShapeTpl, 5, 37, 41},  {ToneListShapeTpl, 7, 37, 34},
        {ToneListShapeTpl, 1, 38, 0},   {ToneListShapeTpl, 0, 38, 8},   {ToneListShapeTpl, 27, 38, 35},
        {ToneListShapeTpl, 36, 38, 41}, {ToneListShapeTpl, 8, 40, 0},   {ToneListShapeTpl, 35, 40, 27},
        {ToneListShapeTpl, 41, 40, 36}, {ToneListShapeTpl, 40, 40, 41}, {ToneListShapeTpl, 4, 13, 4},
        // code list: 8 columns of 11, the last holding 8
        {ToneListShapeDpl, 76, 39, 10}, {ToneListShapeDpl, 74, 39, 8},  {ToneListShapeDpl, 84, 39, 7},
        {ToneListShapeDpl, 0, 37, 77},  {ToneListShapeDpl, 10, 37, 76}, {ToneListShapeDpl, 77, 38, 84},
        {ToneListShapeDpl, 66, 38, 76}, {ToneListShapeDpl, 84, 40, 77}, {ToneListShapeDpl, 76, 40, 66},
        {ToneListShapeDpl, 21, 40, 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoveInToneList(c.list, c.from, c.key), c.to) << c.from << " key " << c.key;
    // No key ever reaches a placeholder.
    for (const ToneListShape& list : {ToneListShapeTpl, ToneListShapeDpl})
        for (int k = 0; k < list.entries; ++k)
            for (int key = 37; key <= 40; ++key) {
                const int to = MoveInToneList(list, k, key);
                EXPECT_TRUE(to >= 0 && to < list.entries) << k << " " << key;
            }
}

TEST(ToneListRules, ToneLabels)
{
    EXPECT_EQ(ToneNumberLabel(0), QStringLiteral("01"));
    EXPECT_EQ(ToneNumberLabel(9), QStringLiteral("0A"));
    EXPECT_EQ(ToneNumberLabel(41), QStringLiteral("2A"));
    EXPECT_EQ(ToneCodeLabel(0), QStringLiteral("XZ"));
    EXPECT_EQ(ToneCodeLabel(32), QStringLiteral("M1"));
    EXPECT_EQ(ToneCodeLabel(41), QStringLiteral("0Z"));
}

// Every case except Rev Burst decides its step from the shown text alone, so an unknown squelch
// text falls back to Normal. Rev Burst ignores the text and reads FlagsA: 240 with FlagsA 0 steps
// to 180.
TEST(OptionCellRules, NextValueFollowsTheShownText)
{
    const struct {
        int column;
        const char* shown;
        int flagsA;
        OptionCellStep step;
    } cases[] = {
        {ColSquelch, "Normal", 0, {RecFlagsA, 0x20, 0x20, "Tight"}},
        {ColSquelch, "Tight", 0x20, {RecFlagsA, 0x20, 0, "Normal"}},
        {ColSquelch, "", 0, {RecFlagsA, 0x20, 0, "Normal"}},
        {ColMute, "1", 0, {RecFlagsA, 0x03, 2, "2"}},
        {ColMute, "2", 0, {RecFlagsA, 0x03, 3, "3"}},
        {ColMute, "3", 0, {RecFlagsA, 0x03, 1, "1"}},
        {ColPower, "L", 0, {RecFlagsA, 0x80, 0x80, "H"}},
        {ColPower, "H", 0, {RecFlagsA, 0x80, 0, "L"}},
        {ColTOC, "Off", 0, {RecFlagsA, 0x10, 0x10, "On"}},
        {ColTOC, "On", 0, {RecFlagsA, 0x10, 0, "Off"}},
        {ColRxOnly, "Off", 0, {RecFlagsA, 0x40, 0x40, "On"}},
        {ColBCLO, "Off", 0, {RecFlagsB, 0x10, 0x10, "On"}},
        {ColBand, "12.5", 0, {RecFlagsB, 0x80, 0x80, "25"}},
        {ColBand, "25", 0, {RecFlagsB, 0x80, 0, "12.5"}},
        {ColTA, "Off", 0, {RecFlagsB, 0x02, 0x02, "On"}},
        {ColTA, "On", 0, {RecFlagsB, 0x02, 0, "Off"}},
        // Rev Burst steps from the record: None (bit 3 clear, whatever bit 2) -> 180 -> 240 -> None.
        {ColRevBurst, "240", 0x00, {RecFlagsA, 0x0C, 0x08, "180"}},
        {ColRevBurst, "None", 0x04, {RecFlagsA, 0x0C, 0x08, "180"}},
        {ColRevBurst, "None", 0x08, {RecFlagsA, 0x0C, 0x0C, "240"}},
        {ColRevBurst, "None", 0x0C, {RecFlagsA, 0x0C, 0x00, "None"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " " << c.shown << " " << c.flagsA);
        EXPECT_EQ(NextOptionCellValue(c.column, QString::fromLatin1(c.shown), c.flagsA), c.step);
    }
    EXPECT_THROW(NextOptionCellValue(ColRxPL, QStringLiteral("Off"), 0), RuntimeError);
    // Only the option's own bits change.
    EXPECT_EQ(ApplyOptionCellStep(0xFF, {RecFlagsB, 0x80, 0, "12.5"}), 0x7F);
    EXPECT_EQ(ApplyOptionCellStep(0x61, {RecFlagsA, 0x0C, 0x08, "180"}), 0x69);
}

// StepOptionCell reads channel 3's flag byte from the image and returns a single write of the
// whole new byte, plus the new text. Squelch clears 0x20 from 0x61 to give 0x41. TA sets 0x02,
// which 0xFF already has, so the write is still made with 0xFF.
TEST(OptionCellRules, AStepWritesTheChannelsFlagByteAndGivesTheCellText)
{
    CodeplugImage image;
    const int record = ChannelRecordOffset(3);
    image[record + RecFlagsA] = 0x61;
    image[record + RecFlagsB] = 0xFF;
    const struct {
        int column;
        const char* shown;
        ImageWrite write;
        const char* text;
    } cases[] = {
        {ColRevBurst, "None", {record + RecFlagsA, 0x69}, "180"}, // from the record's bits, not the text
        {ColSquelch, "Tight", {record + RecFlagsA, 0x41}, "Normal"},
        {ColBand, "25", {record + RecFlagsB, 0x7F}, "12.5"},
        {ColTA, "Off", {record + RecFlagsB, 0xFF}, "On"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const OptionCellChange change = StepOptionCell(image, 3, c.column, QString::fromLatin1(c.shown));
        EXPECT_EQ(change.writes, std::vector<ImageWrite>{c.write});
        EXPECT_EQ(change.text, QString::fromLatin1(c.text));
    }
    // A channel whose record lies beyond the image, and a column without an option.
    EXPECT_THROW(StepOptionCell(image, 37, ColSquelch, QStringLiteral("Normal")), RuntimeError);
    EXPECT_THROW(StepOptionCell(image, 3, ColRxPL, QStringLiteral("Off")), RuntimeError);
}

} // namespace
