#pragma once
// The program started against the simulated radio: Com1 points at the radio's pseudo-terminal, the
// link runs with its real time-outs unless a test of a silent radio shortens them (ShortTimeouts),
// and conditions can be acted on from inside the transfer's waits.
#include "support/app_fixture.h"
#include "support/condition_watcher.h"

#include "codeplug/codeplug_image.h"
#include "link/link_timing.h"
#include "link/serial_port_instance.h"
#include "radio_sim.h"

#include <functional>

// A radio of identity 0x23 (region 2, model 3) without a password, whose bytes differ from their
// neighbours; the fields the editor shows hold values it takes as they are.
inline CodeplugBytes RadioImage(int seed)
{
    CodeplugBytes image{};
    for (int i = 0; i < CodeplugSize; ++i)
        image[i] = std::uint8_t((i * 37 + 11 + seed * 101) & 0xFF);
    image[ChannelCount] = 16;
    image[ModelCode] = 3;
    image[RegionCode] = 2;
    image[PrioScanChannel] = 1;
    // Timers the fields can show (an invalid one is reset to the defaults).
    for (const auto& [k, v] : {std::pair{TotTime, 18}, {ScanSpeedTime, 10}, {ScanDelayTime, 8}, {LookBackTime, 16},
                               {TotPenaltyTime, 5}})
        image[k] = std::uint8_t(v);
    image[CodeplugVersion + 3] = 20;
    for (int i = 0; i < PasswordSize; ++i)
        image[Password + i] = 0;
    image[SerialWriteFlag] = 1;
    // The six user tones at 100.0 Hz, as a radio holds them (a word above 255.0 Hz is refused).
    for (int k = UserToneRx; k < UserToneTx + 6; k += 2) {
        image[k] = 0xE8;
        image[k + 1] = 0x03;
    }
    return image;
}

class LinkUiFixture : public AppFixture {
protected:
    // The radio starts with radioImage: change it before calling this SetUp.
    void SetUp() override
    {
        AppFixture::SetUp();
        qputenv("OSTRELO_COM1", QByteArray::fromStdString(sim.DevicePath()));
        sim.SetImage(radioImage);
        MSComm1().SetTiming(LinkTiming::Production());
    }
    void TearDown() override
    {
        watcher.Stop();
        AppFixture::TearDown();
        MSComm1().ClosePort();
        MSComm1().SetTiming(LinkTiming::Production());
        qunsetenv("OSTRELO_COM1");
    }

    // A test that waits out the radio's silence runs the link at an eighth of its time-outs
    // (countdown 0.25 s, first reply 1.25 s). The others keep the real ones: a loaded machine can
    // hold the radio's thread back longer than the short countdown between two bytes.
    static void ShortTimeouts() { MSComm1().SetTiming(LinkTiming::Scaled(0.125)); }

    // Runs action once, from the transfer's waits, as soon as condition holds.
    void When(std::function<bool()> condition, std::function<void()> action)
    {
        watcher.When(std::move(condition), std::move(action));
    }

    radio_sim::RadioSim sim;
    CodeplugBytes radioImage = RadioImage(1);
    ConditionWatcher watcher;
};
