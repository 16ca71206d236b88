// The bytes the settings tab stores, decided without a control: which byte each choice writes and
// the value it gets.
#include "mainwindow/settings_writes.h"

#include "platform/runtime_error.h"

#include <gtest/gtest.h>

namespace {

using Writes = std::vector<ImageWrite>;

// Builds a fresh image with only the option byte set, so each case starts from a known bit pattern
// in that byte.
CodeplugImage WithOptionFlags(int flags)
{
    CodeplugImage image;
    image[OptionFlags] = flags;
    return image;
}

TEST(SettingsWrites, AnOptionBoxWritesByteFiveKeepingTheOtherBits)
{
    // Each case gives the starting byte, the box, its new tick state and the byte expected back.
    // From the rows, QuickKey owns bit 0x01 and PowerSave bits 0x60: 0x04 ticked gives 0x64, and
    // 0xFF unticked gives 0x9F. PrioScan owns 0x02 and ScanEnable 0x08. Every other bit must come
    // back as it went in.
    const struct {
        int flags;
        OptionSwitch option;
        bool ticked;
        int stored;
    } cases[] = {{0x00, OptionSwitch::QuickKey, true, 0x01},   {0x81, OptionSwitch::QuickKey, false, 0x80},
                 {0x04, OptionSwitch::PowerSave, true, 0x64},  {0xFF, OptionSwitch::PowerSave, false, 0x9F},
                 {0x08, OptionSwitch::PrioScan, true, 0x0A},   {0x0A, OptionSwitch::ScanEnable, false, 0x02}};
    for (const auto& c : cases)
        EXPECT_EQ(OptionSwitchWrites(WithOptionFlags(c.flags), c.option, c.ticked), (Writes{{OptionFlags, c.stored}}))
            << c.flags << " " << int(c.option) << " " << c.ticked;
}

TEST(SettingsWrites, BothScanModesSetAreTakenAsPriorityScan)
{
    // A write is expected only when both scan bits, 0x02 and 0x08, are set. It clears 0x08 alone,
    // so 0x0A becomes 0x02 and 0xFF becomes 0xF7. One bit or none yields an empty list.
    const struct {
        int flags;
        Writes writes;
    } cases[] = {{0x0A, {{OptionFlags, 0x02}}}, {0xFF, {{OptionFlags, 0xF7}}}, {0x02, {}}, {0x08, {}}, {0x00, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(OneScanModeWrites(WithOptionFlags(c.flags)), c.writes) << c.flags;
}

TEST(SettingsWrites, ATimerStoresItsShownValueInItsOwnUnits)
{
    // The shown value is divided by the field's unit. TotTime 180 stores 18, ScanSpeedTime 100
    // stores 10, ScanDelayTime 4000 stores 8 and LookBackTime 4000 stores 16, while TotPenaltyTime
    // stores 5 as shown. TotTime 185 and 195 give 18.5 and 19.5, which become 18 and 20.
    const struct {
        TimerField field;
        double shown;
        ImageWrite write;
    } cases[] = {
        {TimerField::TotTime, 180, {TotTime, 18}},         {TimerField::TotPenaltyTime, 5, {TotPenaltyTime, 5}},
        {TimerField::ScanSpeedTime, 100, {ScanSpeedTime, 10}}, {TimerField::ScanDelayTime, 4000, {ScanDelayTime, 8}},
        {TimerField::LookBackTime, 4000, {LookBackTime, 16}},
        // Half a unit goes to the even neighbour, as the byte conversion rounds.
        {TimerField::TotTime, 185, {TotTime, 18}},         {TimerField::TotTime, 195, {TotTime, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimerWrites(c.field, c.shown), (Writes{c.write})) << int(c.field) << " " << c.shown;
    // 2560 divides to 256, one past what a byte holds; a negative value is refused in the same
    // way.
    EXPECT_THROW(TimerWrites(TimerField::TotTime, 2560), RuntimeError);
    EXPECT_THROW(TimerWrites(TimerField::TotPenaltyTime, -1), RuntimeError);
}

TEST(SettingsWrites, EachButtonAndPressHasItsByte)
{
    // Button 1 short and button 2 long land on 240 and 243, the first and last of the four button
    // bytes.
    EXPECT_EQ(ButtonFunctionByte(1, ButtonPress::Short), 240);
    EXPECT_EQ(ButtonFunctionByte(2, ButtonPress::Long), 243);
    EXPECT_EQ(ButtonFunctionWrites(1, ButtonPress::Short, 3), (Writes{{ButtonS1, 3}}));
    EXPECT_EQ(ButtonFunctionWrites(1, ButtonPress::Long, 8), (Writes{{ButtonL1, 8}}));
    EXPECT_EQ(ButtonFunctionWrites(2, ButtonPress::Short, 0), (Writes{{ButtonS2, 0}}));
    EXPECT_EQ(ButtonFunctionWrites(2, ButtonPress::Long, 12), (Writes{{ButtonL2, 12}}));
}

TEST(SettingsWrites, ThePriorityChannelFieldStoresTheNumberItShows)
{
    // The text is trimmed before it is read, and empty text stores 0. Halves go to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4. 255 still fits a byte, and 256 throws.
    const struct {
        const char* shown;
        int stored;
    } cases[] = {{"5", 5}, {" 16 ", 16}, {"", 0}, {"2.5", 2}, {"3.5", 4}, {"255", 255}};
    for (const auto& c : cases)
        EXPECT_EQ(PriorityChannelWrites(QString::fromLatin1(c.shown)), (Writes{{PrioScanChannel, c.stored}})) << c.shown;
    EXPECT_THROW(PriorityChannelWrites(QStringLiteral("256")), RuntimeError);
}

TEST(SettingsWrites, APriorityChannelTheFieldCannotShowFallsBackToOne)
{
    // Channel 1 is written only when the stored channel lies outside lowest..highest, both ends
    // included. Against 1..8, channel 9 falls back while 8 does not. A channel inside the range
    // writes nothing.
    const struct {
        int channel, lowest, highest;
        bool fallsBack;
    } cases[] = {{0, 1, 16, true}, {1, 1, 16, false}, {16, 1, 16, false}, {17, 1, 16, true},
                 {9, 1, 8, true},  {8, 1, 8, false},  {200, 1, 16, true}};
    const Writes fallback{{PrioScanChannel, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PriorityChannelFallbackWrites(c.channel, c.lowest, c.highest), c.fallsBack ? fallback : Writes())
            << c.channel << " in " << c.lowest << ".." << c.highest;
}

} // namespace
