/*
 * Each function turns one settings choice into writes for the caller to apply, and none of them
 * changes the image itself. Option and scan-clash writes rework the OptionFlags byte and keep its
 * other bits. Timer, button and priority-channel writes put a converted value into their own byte.
 * Every function returns at most one write.
 */
#include "mainwindow/settings_writes.h"

#include "platform/runtime_error.h"
#include "platform/text_rules.h"

std::vector<ImageWrite> OptionSwitchWrites(const CodeplugImage& image, OptionSwitch option, bool ticked)
{
    return {{OptionFlags, WithOption(image[OptionFlags], option, ticked)}};
}

std::vector<ImageWrite> OneScanModeWrites(const CodeplugImage& image)
{
    const int flags = image[OptionFlags];
    if (!OptionTicked(flags, OptionSwitch::PrioScan) || !OptionTicked(flags, OptionSwitch::ScanEnable))
        return {};
    return {{OptionFlags, WithOption(flags, OptionSwitch::ScanEnable, false)}};
}

std::vector<ImageWrite> TimerWrites(TimerField field, double shown) { return {{ScaleOf(field).byte, TimerByte(field, shown)}}; }

int ButtonFunctionByte(int button, ButtonPress press)
{
    const bool shortPress = press == ButtonPress::Short;
    return button == 1 ? (shortPress ? ButtonS1 : ButtonL1) : (shortPress ? ButtonS2 : ButtonL2);
}

std::vector<ImageWrite> ButtonFunctionWrites(int button, ButtonPress press, int code)
{
    return {{ButtonFunctionByte(button, press), code}};
}

std::vector<ImageWrite> PriorityChannelWrites(const QString& shown) { return {{PrioScanChannel, CByte(Val(shown))}}; }

// Both ends count as in range: with lowest 1 and highest 16, channel 16 gives no write, while
// channel 0 or 17 sets PrioScanChannel to 1.
std::vector<ImageWrite> PriorityChannelFallbackWrites(int channel, int lowest, int highest)
{
    if (channel >= lowest && channel <= highest)
        return {};
    return {{PrioScanChannel, 1}};
}
