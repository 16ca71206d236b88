// The settings bytes as the settings tab reads and writes them: option bits, button codes, the
// scan list, the timers, the priority channel check and the status-bar help texts.
#include "mainwindow/settings_codec.h"

#include "platform/runtime_error.h"

#include <gtest/gtest.h>

namespace {

// One row of the switch table: the byte before the edit, then the byte WithOption must return with
// the switch ticked and with it unticked.
struct OptionCase {
    OptionSwitch option;
    int from;
    int ticked;
    int unticked;
};

class OptionBits : public ::testing::TestWithParam<OptionCase> {};

// WithOption returns a new byte rather than changing one, so both calls start from the same
// c.from, and any bit outside the switch's mask must come back as it was.
TEST_P(OptionBits, EachSwitchWritesOnlyItsOwnBits)
{
    const OptionCase c = GetParam();
    EXPECT_EQ(WithOption(c.from, c.option, true), c.ticked);
    EXPECT_EQ(WithOption(c.from, c.option, false), c.unticked);
}

// From 0x10, each ticked result minus 0x10 is that switch's mask: QuickKey 0x01, PrioScan 0x02,
// TotEnable 0x04, ScanEnable 0x08, PowerSave 0x60 (bits 5 and 6 together), TalkbackScan 0x80. The
// two 0xFF rows show that unticking clears the whole mask and nothing else: 0xFF without 0x60 is
// 0x9F, and without 0x01 it is 0xFE.
INSTANTIATE_TEST_SUITE_P(FromBit4, OptionBits,
                         ::testing::Values(OptionCase{OptionSwitch::QuickKey, 0x10, 0x11, 0x10},
                                           OptionCase{OptionSwitch::PrioScan, 0x10, 0x12, 0x10},
                                           OptionCase{OptionSwitch::TotEnable, 0x10, 0x14, 0x10},
                                           OptionCase{OptionSwitch::ScanEnable, 0x10, 0x18, 0x10},
                                           OptionCase{OptionSwitch::PowerSave, 0x10, 0x70, 0x10},
                                           OptionCase{OptionSwitch::TalkbackScan, 0x10, 0x90, 0x10},
                                           OptionCase{OptionSwitch::PowerSave, 0xFF, 0xFF, 0x9F},
                                           OptionCase{OptionSwitch::QuickKey, 0xFF, 0xFF, 0xFE}));

// Ticking PowerSave writes bits 5 and 6, but reading it tests bit 6 only, so 0x20 reads as
// unticked; TalkbackScan is bit 7, which 0x7F lacks.
TEST(OptionBitsRead, BatterySaveIsReadFromBit6Alone)
{
    EXPECT_TRUE(OptionTicked(0x40, OptionSwitch::PowerSave));
    EXPECT_FALSE(OptionTicked(0x20, OptionSwitch::PowerSave));
    EXPECT_TRUE(OptionTicked(0x80, OptionSwitch::TalkbackScan));
    EXPECT_FALSE(OptionTicked(0x7F, OptionSwitch::TalkbackScan));
}

// With 3 as the second argument, every short-press code from 1 to 10 is offered; with 5 or 7, code
// 1 is left out, which leaves nine. The long-press list depends on the short code: 2 and 4 allow
// only 8, 3 allows 4 and 8, and 5 adds 11 to the usual list. A second argument of 5 or 7 drops
// code 1 here as well. The short codes 0, 11, 12 and 255 give an empty list, and the names for 0
// and 13 come back empty.
TEST(ButtonCodes, ShortAndLongPressListsFollowTheTable)
{
    EXPECT_EQ(ShortPressCodes(3), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(ShortPressCodes(5), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(ShortPressCodes(7).size(), 9u);
    const std::vector<int> usual{1, 2, 6, 7, 8, 9, 10, 12};
    for (int shortCode : {1, 6, 7, 8, 9, 10})
        EXPECT_EQ(LongPressCodes(shortCode, 3), usual) << shortCode;
    EXPECT_EQ(LongPressCodes(2, 3), std::vector<int>{8});
    EXPECT_EQ(LongPressCodes(4, 3), std::vector<int>{8});
    EXPECT_EQ(LongPressCodes(3, 3), (std::vector<int>{4, 8}));
    EXPECT_EQ(LongPressCodes(5, 3), (std::vector<int>{1, 2, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(LongPressCodes(5, 7), (std::vector<int>{2, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(LongPressCodes(1, 5), (std::vector<int>{2, 6, 7, 8, 9, 10, 12}));
    for (int none : {0, 11, 12, 255})
        EXPECT_TRUE(LongPressCodes(none, 3).empty()) << none;
    EXPECT_EQ(ButtonFunctionName(11), QStringLiteral("Nuisance Channel Delete"));
    EXPECT_EQ(ButtonFunctionName(6), QStringLiteral("Repeater/Talkaround"));
    EXPECT_EQ(ButtonFunctionName(0), QString());
    EXPECT_EQ(ButtonFunctionName(13), QString());
}

// Member bytes start at offset 220, one per channel slot, so slot 3 is byte 222 and slot 16 is
// byte 235. A member is listed as its byte's value in three digits, and the channels not listed
// make up others (16 - 3 = 13). With a count of 8, only slots 1 to 8 are read, so 016 drops out.
// ListedChannels gives 8 for the codes 4 and 9, and 16 for 1.
TEST(ScanListBytes, ListsComeFromTheMemberBytesInChannelOrder)
{
    CodeplugImage image;
    image[220] = 1;
    image[222] = 3;
    image[235] = 16;
    const ScanListView sixteen = ScanListOf(image, 16);
    EXPECT_EQ(sixteen.members, QStringList({"001", "003", "016"}));
    EXPECT_EQ(sixteen.others.first(), QStringLiteral("002"));
    EXPECT_EQ(sixteen.others.size(), 13);
    const ScanListView eight = ScanListOf(image, 8);
    EXPECT_EQ(eight.members, QStringList({"001", "003"}));
    EXPECT_EQ(eight.others, QStringList({"002", "004", "005", "006", "007", "008"}));
    EXPECT_EQ(ListedChannels(4), 8);
    EXPECT_EQ(ListedChannels(9), 8);
    EXPECT_EQ(ListedChannels(1), 16);
}

// Channel 12 lands in slot 12, byte 220 + 11 = 231, and sets bit 12 - 9 = 3 of the high mask byte
// (0x08). Channels 1 and 8 set bits 0 and 7 of the low byte, which gives 0x81. Channels 0 and 17
// lie outside 1 to 16 and throw.
TEST(ScanListBytes, PuttingAChannelInSetsItsMemberByteAndMaskBit)
{
    CodeplugImage image;
    PutIntoScanList(image, 12);
    EXPECT_EQ(image[231], 12);
    EXPECT_EQ(image[ScanMaskHi], 0x08);
    EXPECT_EQ(image[ScanMaskLo], 0);
    PutIntoScanList(image, 1);
    PutIntoScanList(image, 8);
    EXPECT_EQ(image[ScanMaskLo], 0x81);
    EXPECT_THROW(PutIntoScanList(image, 0), RuntimeError);
    EXPECT_THROW(PutIntoScanList(image, 17), RuntimeError);
}

// Each row holds the shown value, the key's direction and the value TimerKeyValue must return. The
// rows give each field's step and clamp: TOT time moves by 10 within 10 to 600, scan speed by 10
// with 50 at the bottom, scan delay by 500 with 9500 at the top, look-back by 250 within 250 to
// 5000, and the TOT penalty stays within 1 to 10.
TEST(TimerFields, KeysStepAndStopAtTheLimits)
{
    struct Case {
        TimerField field;
        double shown;
        bool up;
        int expected;
    };
    const Case cases[] = {
        {TimerField::TotTime, 600, true, 600},        {TimerField::TotTime, 10, false, 10},
        {TimerField::TotTime, 180, true, 190},        {TimerField::TotPenaltyTime, 10, true, 10},
        {TimerField::TotPenaltyTime, 1, false, 1},    {TimerField::ScanSpeedTime, 100, true, 110},
        {TimerField::ScanSpeedTime, 50, false, 50},   {TimerField::ScanDelayTime, 4000, false, 3500},
        {TimerField::ScanDelayTime, 9500, true, 9500}, {TimerField::LookBackTime, 4000, true, 4250},
        {TimerField::LookBackTime, 250, false, 250},  {TimerField::LookBackTime, 5000, true, 5000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerKeyValue(c.field, c.shown, c.up), c.expected) << int(c.field) << " " << c.shown;
    // TimerByte divides the shown value by the field's step: 600 / 10 = 60, 3500 / 500 = 7 and
    // 2000 / 250 = 8.
    EXPECT_EQ(TimerByte(TimerField::TotTime, 600), 60);
    EXPECT_EQ(TimerByte(TimerField::ScanDelayTime, 3500), 7);
    EXPECT_EQ(TimerByte(TimerField::LookBackTime, 2000), 8);
    EXPECT_EQ(ScaleOf(TimerField::ScanSpeedTime).byte, 7);
}

// A channel counts as outside when its three-digit form is an entry of others: 5 matches "005",
// but 1 finds no "001".
TEST(PriorityChannel, OnlyRealEntriesOfTheOtherListMatch)
{
    const QStringList others{"002", "005"};
    EXPECT_TRUE(PriorityChannelOutside(5, others));
    EXPECT_FALSE(PriorityChannelOutside(1, others));
    EXPECT_FALSE(PriorityChannelOutside(0, others)); // nothing past the last entry matches
    EXPECT_FALSE(PriorityChannelOutside(0, {}));
}

// Help texts are looked up by control name and compared with their trailing spaces. An indexed
// name such as "txtTPL_TxFrequency(2)" gets the text of its whole array. The button combo boxes
// have no text, and the priority channel text takes its upper bound from the channel count.
TEST(StatusHelp, TextsAreExactAndArraysShareOne)
{
    EXPECT_EQ(StatusHelpText(QStringLiteral("Frame2")), QStringLiteral("User Defined TPL "));
    EXPECT_EQ(StatusHelpText(QStringLiteral("chkTalkbakScan")), QStringLiteral("Talkback Scan Enable Option "));
    EXPECT_EQ(StatusHelpText(QStringLiteral("txtTPL_TxFrequency(2)")), QStringLiteral("TPL Frequency : 67 to 255Hz"));
    EXPECT_EQ(StatusHelpText(QStringLiteral("lblTotTime")), QStringLiteral("TX Time Out Time (sec)"));
    EXPECT_EQ(StatusHelpText(QStringLiteral("cmbButton_S1")), QString());
    EXPECT_EQ(PrioScanHelpText(8), QStringLiteral("Priority Scan Channel Number : 1 to 8Ch"));
    EXPECT_EQ(PrioScanHelpText(16), QStringLiteral("Priority Scan Channel Number : 1 to 16Ch"));
}

} // namespace
