// Transfer time against the line's limit: a read and a write against the simulated radio paced
// at 1200 baud (11 bits a byte), with the program's production time-outs and pauses. Prints, for
// each, the wall time, the limit (all bytes both ways at 11 bits / 1200 baud, plus the pauses the
// exchange requires), their ratio, and the CPU time used meanwhile: the whole process (which
// includes the simulator's thread) and the program's own thread.
#include "link/read_transfer.h"
#include "link/write_transfer.h"
#include "radio_sim.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

struct QuietView : TransferView {
    void SetCaption(const QString&) override {}
    void SetCaptionColour(unsigned) override {}
    void SetProgress(int) override {}
    void SetLamp(unsigned) override {}
    void FocusClose() override {}
};

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The pauses each exchange requires, in seconds.
constexpr double ReadPauses = (10 + 48 * 2) / 1000.0;
constexpr double WritePauses = (200 + 4 * 10 + 48 * (1 + 2) + 500 + 500) / 1000.0;

bool Measure(const char* name, radio_sim::RadioSim& sim, double pauses, const std::function<bool()>& transfer)
{
    sim.ClearLog();
    const double process0 = CpuSeconds(RUSAGE_SELF), thread0 = CpuSeconds(RUSAGE_THREAD);
    const Clock::time_point start = Clock::now();
    const bool ok = transfer();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double process = CpuSeconds(RUSAGE_SELF) - process0, thread = CpuSeconds(RUSAGE_THREAD) - thread0;
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the last bytes reach the log
    const std::size_t toRadio = sim.Received().size(), fromRadio = sim.Sent().size();
    const double line = double(toRadio + fromRadio) * 11.0 / 1200.0;
    const double limit = line + pauses;
    std::printf("%-5s %s  bytes %zu to radio + %zu from radio\n", name, ok ? "ok    " : "FAILED", toRadio, fromRadio);
    std::printf("      wall %.3f s  limit %.3f s (line %.3f s + pauses %.3f s)  ratio %.3f\n", wall, limit, line, pauses,
                wall / limit);
    std::printf("      cpu  process %.3f s (%.2f%% of a core)  program thread %.3f s (%.2f%%)\n", process,
                100.0 * process / wall, thread, 100.0 * thread / wall);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    radio_sim::RadioSim sim;
    radio_sim::Image radioImage{};
    for (int i = 0; i < 384; ++i)
        radioImage[i] = std::uint8_t((i * 37 + 11) & 0xFF);
    radioImage[4] = 3;   // model
    radioImage[237] = 2; // region: identity 0x23
    for (int i = 370; i < 378; ++i)
        radioImage[i] = 0; // no password
    sim.SetImage(radioImage);
    sim.SetPacing(true);
    qputenv("OSTRELO_COM1", QByteArray::fromStdString(sim.DevicePath()));

    SerialLink link; // production timing
    if (!link.OpenComPort(1).ok) {
        std::fprintf(stderr, "cannot open %s\n", sim.DevicePath().c_str());
        return 1;
    }
    QuietView view;
    CodeplugImage image;
    const bool read = Measure("read", sim, ReadPauses, [&] {
        const ReadResult r = ReadTransfer(link, view);
        image.Assign(r.image);
        return r.outcome == TransferOutcome::Succeeded && r.image == radioImage;
    });
    image[20] = 0x5A;
    image[SerialWriteFlag] = 1; // serial bytes go out as they stand
    const CodeplugBytes sent = image.Bytes();
    const bool write = Measure("write", sim, WritePauses, [&] {
        return WriteTransfer(link, image, view).outcome == TransferOutcome::Succeeded && sim.GetImage() == sent;
    });
    return read && write ? 0 : 1;
}
