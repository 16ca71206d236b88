// radio-sim: a simulated radio on a pseudo-terminal, for trying the program without a radio.
//   radio-sim [--image file.cpg] [--fast] [--usb] [--save out.cpg] [fault options]
// Prints the device to point a Com port at (OSTRELO_COM1=<device>), logs every byte both ways,
// and runs until interrupted; --save writes the radio's image then. --fast drops the pacing at
// the line's real rate. --usb hands the radio's bytes over as a USB serial adapter does: in
// packets of up to 62 bytes, each sent once full or 16 ms after its first byte. Without --image the radio holds DefaultRadioImage(). The fault options
// (see --help) make the radio stay silent, misreport itself, spoil checksums or refuse frames.
#include "radio_sim.h"
#include "sim_options.h"

#include "codeplug/cpg_format.h"

#include <QString>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {
// The editor's blank image with an identity: a radio of model byte 3 in region 2 (model
// TQM03XR70000, 150 ~ 174 MHz) with sixteen blank channels and no password, enough to read it,
// edit it and write it back.
CodeplugBytes DefaultRadioImage()
{
    gCodeplug.Clear();
    SetDefaultChannels();
    SetDefaultTimers();
    gCodeplug[ChannelCount] = 16;
    gCodeplug[PrioScanChannel] = 1;
    gCodeplug[StartMarker] = 0xA5;
    gCodeplug[ModelCode] = 3;
    gCodeplug[RegionCode] = 2;
    return gCodeplug.Bytes();
}

const char Usage[] = "usage: radio-sim [--image file.cpg] [--fast] [--usb] [--save out.cpg] [fault options]\n"
                     "fault options:\n";
} // namespace

int main(int argc, char** argv)
{
    QString imagePath;
    QString savePath;
    bool paced = true;
    auto delivery = radio_sim::Delivery::Bytes;
    radio_sim::Faults faults;
    for (int i = 1; i < argc; ++i) {
        const int used = radio_sim::ParseFaultOption(argc, argv, i, faults);
        if (used > 0) {
            i += used - 1;
            continue;
        }
        if (used == 0 && !std::strcmp(argv[i], "--image") && i + 1 < argc)
            imagePath = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--save") && i + 1 < argc)
            savePath = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--fast"))
            paced = false;
        else if (!std::strcmp(argv[i], "--usb"))
            delivery = radio_sim::Delivery::UsbPackets;
        else {
            const bool help = !std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h");
            std::fprintf(help ? stdout : stderr, "%s%s", Usage, radio_sim::FaultUsage);
            return help ? 0 : 2;
        }
    }
    CodeplugBytes image = DefaultRadioImage();
    if (!imagePath.isEmpty()) {
        const CpgReadResult file = ReadCpgFile(imagePath);
        if (file.status != CpgReadStatus::Ok) {
            std::fprintf(stderr, "radio-sim: %s is not a readable .cpg file\n", qPrintable(imagePath));
            return 1;
        }
        image = file.bytes;
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // before the simulator's thread starts

    radio_sim::RadioSim sim;
    sim.SetImage(image);
    sim.SetPacing(paced);
    sim.SetDelivery(delivery);
    sim.SetFaults(faults);
    sim.SetLogCallback([](const radio_sim::LogEntry& e) {
        std::fprintf(stderr, "%12.6f  %s  %02X\n", e.time.count() / 1e9,
                     e.direction == radio_sim::Direction::ToRadio ? "PC->radio" : "radio->PC", e.byte);
    });
    std::printf("%s\n", sim.DevicePath().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    if (!savePath.isEmpty() && !WriteCpgFile(savePath, sim.GetImage())) {
        std::fprintf(stderr, "radio-sim: cannot write %s\n", qPrintable(savePath));
        return 1;
    }
    return 0;
}
