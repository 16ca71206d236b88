// Data report speed on the offscreen platform: from the Print Preview command to the preview
// window showing its first page, and the Print command printing the report into a PDF file, for
// the largest codeplug (16 channels, every channel in the scan list). Prints the fastest and the
// median of several runs of each.
#include "channels/channel_grid.h"
#include "codeplug/band_plan.h"
#include "codeplug/codeplug_image.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/frm_spla.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/settings_decoders.h"
#include "platform/common_dialog.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "print/frm_multi_pg_preview.h"
#include "report/report_commands.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void LoadFullCodeplug()
{
    CodeplugImage image;
    for (int n = 1; n <= 16; ++n) {
        for (int i = 0; i < ChannelRecordSize; ++i)
            image[ChannelRecordOffset(n) + i] = BlankChannelRecord[i];
        image[ScanMemberBase + n] = n;
    }
    image[ModelCode] = 1;
    image[RegionCode] = 1;
    gCodeplug.Assign(image.Bytes());
    SetBandLimitsCore();
    ApplyChannelCount();
    UnlockEditor();
    FillChannelGrid();
    frmMain& editor = frmMain::Get();
    const char* cells[13] = {"146.52000", "TPL 100.0", "Normal", "1", "146.52000", "DPL 023", "H",
                             "Off",       "Off",       "None",   "Off", "25",        "Off"};
    for (int n = 1; n <= 16; ++n)
        for (int c = 1; c <= 13; ++c)
            editor.fgChannel.SetTextMatrix(n, c, QString::fromLatin1(cells[c - 1]));
    editor.lblModel.SetCaption(QStringLiteral("QZ4417BKA"));
    gButton1Short = 4;
    gButton2Short = 2;
    DoEvents();
}

// Milliseconds from the Print Preview command to its window showing page 0.
double TimePreview()
{
    Clock::time_point shown{};
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        frmMultiPgPreview* preview = frmMultiPgPreview::Loaded();
        if (preview && preview->Visible()) {
            poll.stop();
            preview->Widget()->repaint();
            shown = Clock::now();
            preview->cmd_quit.Press();
        }
    });
    poll.start();
    const Clock::time_point start = Clock::now();
    MDIFormMain::Get().mnuFilePrintPreview->Trigger();
    poll.stop();
    return Ms(shown - start);
}

double TimePrint(const QString& pdf)
{
    DialogScript::AnswerPrinter(1);
    DialogScript::AnswerFile(pdf);
    const Clock::time_point start = Clock::now();
    MDIFormMain::Get().mnuFilePrint->Trigger();
    return Ms(Clock::now() - start);
}

void Report(const char* name, double first, std::vector<double> ms, double limit)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-24s first %7.1f ms  fastest %7.1f ms  median %7.1f ms  limit %4.0f ms\n", name, first, ms.front(),
                ms[ms.size() / 2], limit);
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("OSTRELO_PROGRAM_DIR", dir.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    // The start-up registers the .cpg type: its desktop files go into the run's own folder, never
    // into the user's.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("xdg-data")).toLocal8Bit());
    // A pseudo-terminal for every Com port, so the start-up finds a port to open.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
        for (int n = 1; n <= 8; ++n)
            qputenv(QStringLiteral("OSTRELO_COM%1").arg(n).toLatin1().constData(), ptsname(master));
    QApplication app(argc, argv);
    MsgBoxScript::Start();
    DialogScript::Start();
    frmSpla::Get().cmdPassOk.Press();
    DoEvents();
    LoadFullCodeplug();

    constexpr int Runs = 7;
    std::vector<double> preview, print;
    // The first run of each also loads fonts and plug-ins; it is shown on its own.
    const double firstPreview = TimePreview();
    for (int i = 0; i < Runs; ++i)
        preview.push_back(TimePreview());
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const double firstPrint = TimePrint(pdf);
    for (int i = 0; i < Runs; ++i)
        print.push_back(TimePrint(pdf));
    Report("preview, to first page", firstPreview, preview, 300);
    Report("print to PDF", firstPrint, print, 500);
    return 0;
}
