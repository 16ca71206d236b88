// The cable pulled out (the serial device goes away) during a read, during a write and while the
// program only holds the port open: a running wait ends at once with the transfer's own caption,
// not at the end of its 2-second countdown, and the program never spins on the dead port.
#include "link_ui_fixture.h"

#include "link/frm_program.h"
#include "link/serial_port_instance.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/mdi_form_main.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <sys/resource.h>

namespace {

double ThreadCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// The processor time the program spends while its event loop idles for half a second.
double IdleCpuMs()
{
    const double before = ThreadCpuMs();
    QEventLoop idle;
    QTimer::singleShot(500, &idle, &QEventLoop::quit);
    idle.exec();
    return ThreadCpuMs() - before;
}

class CablePulledTest : public LinkUiFixture {
protected:
    void SetUp() override
    {
        LinkUiFixture::SetUp();
        MSComm1().SetTiming(LinkTiming::Production()); // the real 2-second countdown
    }


    // Starts a read or a write and pulls the cable once the computer has sent `sent` bytes.
    void PullDuring(bool read, std::size_t sent)
    {
        StartProgram();
        if (!read) {
            gCodeplug.Assign(RadioImage(4));
            UnlockEditor();
        }
        (read ? MDIFormMain::Get().mnuRead : MDIFormMain::Get().mnuWrite)->Trigger();
        frmProgram* dialog = frmProgram::Loaded();
        ASSERT_NE(dialog, nullptr);
        QElapsedTimer sincePull;
        When([this, sent] { return sim.Received().size() >= sent; }, [this, &sincePull] {
            sim.PullCable();
            sincePull.start();
        });

        (read ? dialog->cmdRead : dialog->cmdWrite).Press();

        ASSERT_TRUE(sincePull.isValid());
        EXPECT_LT(sincePull.elapsed(), 1000) << "the wait ended before its countdown";
        EXPECT_EQ(dialog->lblProgram.Caption(), QStringLiteral("Communication Error."));
        EXPECT_LT(IdleCpuMs(), 100) << "the dialog waits for the user, not on the port";
    }
};

// 'R', 0x0B, then one acknowledge a block.
TEST_F(CablePulledTest, ReadFailsAtOnceAndThePortIsNotSpunOn) { PullDuring(true, 4 + 2 * 10); }

// 'P', 0x0B, 'T', 0x0B, 'R', then 18 bytes a frame with its checksum.
TEST_F(CablePulledTest, WriteFailsAtOnceAndThePortIsNotSpunOn) { PullDuring(false, 10 + 18 * 10); }

TEST_F(CablePulledTest, IdlePortIsNotSpunOn)
{
    StartProgram();
    ASSERT_TRUE(MSComm1().PortOpen());
    sim.PullCable();
    EXPECT_LT(IdleCpuMs(), 100);
}
} // namespace
