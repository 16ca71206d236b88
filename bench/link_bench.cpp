// Transfer time and CPU through the window: the program reads and writes a radio from its
// programming dialog (shown, its progress bar painted on the offscreen platform) against the
// simulated radio run as a process of its own (tools/radio-sim, paced at 1200 baud, 11 bits a
// byte), with the production time-outs and pauses.
//
// For each run it measures from the press of Read or Write to the dialog's end: the wall time,
// the limit (every byte both ways at the line's rate plus the pauses the exchange requires), the
// time the program added to that limit, the CPU time of the program's process and of its
// user-interface thread, and how often the process went to sleep and was woken (its voluntary
// context switches: on an idle program each costs about the same, whatever the machine). Reads and writes alternate, and each read must bring back exactly the
// image the write before it sent. Prints every run and the medians.
//   link_bench [--runs N] [--usb]    (default 5 of each; --usb: the radio's bytes reach the
//                                     program in packets, as through a USB serial adapter)
#include "codeplug/codeplug_image.h"
#include "link/frm_program.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include "codeplug/cpg_format.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// The pauses each exchange requires, in seconds.
constexpr double ReadPauses = (10 + 48 * 2) / 1000.0;
constexpr double WritePauses = (200 + 4 * 10 + 48 * (1 + 2) + 500 + 500) / 1000.0;
constexpr double ByteSeconds = 11.0 / 1200.0;

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long WakeUps()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

struct Sample {
    Clock::time_point at;
    double process = 0;
    double thread = 0;
    long wakeUps = 0;
    static Sample Now() { return {Clock::now(), CpuSeconds(RUSAGE_SELF), CpuSeconds(RUSAGE_THREAD), WakeUps()}; }
};

// Takes a sample when the watched window is hidden: the moment the dialog ends.
class EndWatch : public QObject {
public:
    Sample end;
    bool ended = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !ended) {
            end = Sample::Now();
            ended = true;
        }
        return false;
    }
};

struct Run {
    bool ok = false;
    double wall = 0, limit = 0, process = 0, thread = 0, wakeUps = 0;
    std::size_t toRadio = 0, fromRadio = 0;
    double Added() const { return wall - limit; }
};

// The simulated radio's byte log (its standard error): counts the bytes both ways that were
// logged after a given offset.
struct SimLog {
    QString path;
    qint64 offset = 0;

    void Mark() { offset = QFile(path).size(); }
    void Count(std::size_t& toRadio, std::size_t& fromRadio) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
            return;
        for (const QByteArray& line : file.readAll().split('\n')) {
            toRadio += line.contains("PC->radio");
            fromRadio += line.contains("radio->PC");
        }
    }
};

// The simulated radio, started without Qt: a QProcess would add its pipe and its child's
// descriptor to the event loop the program waits in, which the program alone does not have.
class RadioProcess {
public:
    // Starts it with its errors logged to logPath; returns the device it prints, empty on failure.
    QByteArray Start(const QStringList& options, const QString& logPath)
    {
        int out[2];
        if (pipe(out) != 0)
            return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const QByteArray log = logPath.toLocal8Bit();
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QList<QByteArray> args{QByteArrayLiteral(RADIO_SIM_PATH)};
        for (const QString& option : options)
            args << option.toLocal8Bit();
        std::vector<char*> argv;
        for (QByteArray& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, RADIO_SIM_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(out[0]);
            return {};
        }
        QByteArray line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        return line.trimmed();
    }
    // Ends it and waits until it has saved its image.
    void Stop()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    ~RadioProcess() { Stop(); }

private:
    pid_t pid_ = -1;
};

// Opens the dialog from the menu and presses its transfer button; the run ends with the dialog.
Run Transfer(bool read, SimLog& log)
{
    MDIFormMain& frame = MDIFormMain::Get();
    (read ? frame.mnuRead : frame.mnuWrite)->Trigger();
    // A technician reads the dialog before pressing: what opening it changed (the dialog, and the
    // frame it disables) is painted before the press, and is no part of the transfer.
    QEventLoop reading;
    QTimer::singleShot(300, &reading, &QEventLoop::quit);
    reading.exec();
    frmProgram* dialog = frmProgram::Loaded();
    Run run;
    if (!dialog)
        return run;
    EndWatch watch;
    dialog->Widget()->installEventFilter(&watch);
    log.Mark();
    const Sample start = Sample::Now();
    (read ? dialog->cmdRead : dialog->cmdWrite).Press();
    if (!watch.ended)
        return run; // a failure leaves the dialog up
    DoEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the last bytes reach the log
    log.Count(run.toRadio, run.fromRadio);
    run.wall = std::chrono::duration<double>(watch.end.at - start.at).count();
    run.limit = double(run.toRadio + run.fromRadio) * ByteSeconds + (read ? ReadPauses : WritePauses);
    run.process = watch.end.process - start.process;
    run.thread = watch.end.thread - start.thread;
    run.wakeUps = double(watch.end.wakeUps - start.wakeUps);
    run.ok = MsgBoxScript::Shown().isEmpty();
    return run;
}

void Print(const char* name, int n, const Run& r)
{
    std::printf("%-5s %d %s  bytes %3zu + %3zu  wall %.3f s  limit %.3f s  added %+5.0f ms  "
                "cpu process %4.0f ms (%.2f %%)  thread %4.0f ms (%.2f %%)  wake-ups %4.0f\n",
                name, n, r.ok ? "ok    " : "FAILED", r.toRadio, r.fromRadio, r.wall, r.limit, 1000 * r.Added(),
                1000 * r.process, 100 * r.process / r.wall, 1000 * r.thread, 100 * r.thread / r.wall, r.wakeUps);
}

// The machine's load average over the last minute: the figures follow how busy it is.
QByteArray LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0) : QByteArray("?");
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void PrintMedians(const char* name, const std::vector<Run>& runs)
{
    std::vector<double> added, wall, limit, process, thread, processShare, threadShare, wakeUps;
    for (const Run& r : runs) {
        added.push_back(1000 * r.Added());
        wall.push_back(r.wall);
        limit.push_back(r.limit);
        process.push_back(1000 * r.process);
        thread.push_back(1000 * r.thread);
        processShare.push_back(100 * r.process / r.wall);
        threadShare.push_back(100 * r.thread / r.wall);
        wakeUps.push_back(r.wakeUps);
    }
    std::printf("%-5s median of %zu: wall %.3f s  limit %.3f s  added %+.0f ms  cpu process %.0f ms (%.2f %% of a "
                "core)  thread %.0f ms (%.2f %%)  wake-ups %.0f\n",
                name, runs.size(), Median(wall), Median(limit), Median(added), Median(process), Median(processShare),
                Median(thread), Median(threadShare), Median(wakeUps));
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 5;
    QStringList radioOptions{QStringLiteral("--save")};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--usb"))
            radioOptions.prepend(QStringLiteral("--usb"));
    }
    const bool usb = radioOptions.contains(QStringLiteral("--usb"));
    std::printf("load average %s; delivery: %s\n", LoadAverage().constData(),
                usb ? "USB packets (up to 62 bytes, 16 ms latency timer)" : "byte-wise");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("OSTRELO_PROGRAM_DIR", dir.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("xdg-data")).toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    QApplication app(argc, argv);

    // The radio: its default image (model byte 3, region 2, blank channels, no password).
    SimLog log{dir.filePath(QStringLiteral("radio.log"))};
    const QString saved = dir.filePath(QStringLiteral("radio.cpg"));
    RadioProcess radio;
    const QByteArray device = radio.Start(radioOptions << saved, log.path);
    if (device.isEmpty()) {
        std::fprintf(stderr, "link_bench: the simulated radio did not start (%s)\n", RADIO_SIM_PATH);
        return 1;
    }
    qputenv("OSTRELO_COM1", device);

    MsgBoxScript::Start();
    DialogScript::Start();
    frmSpla::Get().cmdPassOk.Press();
    DoEvents();

    std::vector<Run> reads, writes;
    bool ok = true;
    CodeplugBytes written{};
    for (int n = 1; n <= runs && ok; ++n) {
        reads.push_back(Transfer(true, log));
        if (n > 1 && gCodeplug.Bytes() != written)
            reads.back().ok = false; // the read must bring back what the write before it sent
        Print("read", n, reads.back());
        writes.push_back(Transfer(false, log));
        written = gCodeplug.Bytes(); // the write sends the image as it leaves it
        Print("write", n, writes.back());
        ok = reads.back().ok && writes.back().ok;
    }
    radio.Stop();
    const CpgReadResult kept = ReadCpgFile(saved);
    if (ok && (kept.status != CpgReadStatus::Ok || kept.bytes != written)) {
        std::printf("write FAILED: the radio does not hold the image written\n");
        ok = false;
    }
    PrintMedians("read", reads);
    PrintMedians("write", writes);
    std::printf("load average %s\n", LoadAverage().constData());
    return ok ? 0 : 1;
}
