// Windows that come up while a read or a write runs, against the simulated radio. A close request
// for the frame at each phase of the exchange: the transfer keeps going to its end (the whole
// codeplug, or its own failure caption), and only then does the frame close, asking "Save ?" when
// data changed; while a write waits on its password prompt the close goes through at once and
// nothing more is sent. A message of the write's own steps waits for the write's end.
#include "link_ui_fixture.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/frm_password_w.h"
#include "link/frm_program.h"
#include "link/link_captions.h"
#include "link/serial_port_instance.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

const QString SaveQuestion = QStringLiteral("Save Current Data to File ?");

class CloseDuringTransferTest : public LinkUiFixture {
protected:
    // The close box of the frame, as the window manager sends it.
    static void CloseFrame() { MDIFormMain::Get().Widget()->windowHandle()->close(); }
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < timeoutMs)
            DoEvents();
        return condition();
    }
    // Closes the frame once the computer has sent `sent` bytes; records whether it stayed.
    void CloseWhenSent(std::size_t sent)
    {
        When([this, sent] { return sim.Received().size() >= sent; }, [this] {
            CloseFrame();
            frameStayed = MDIFormMain::Loaded() != nullptr && MSComm1().TransferRunning();
        });
    }
    bool frameStayed = false;
};

struct Phase {
    const char* name;
    std::size_t sent; // the computer's bytes (each padded with 0x00) when the close comes
};

TEST_F(CloseDuringTransferTest, ReadRunsToItsEndThenTheFrameCloses)
{
    // 'R', 0x0B, then one acknowledge per block.
    const Phase phases[] = {{"identity", 2}, {"first reply", 4}, {"block 10", 4 + 2 * 10}, {"last block", 4 + 2 * 47}};
    for (const Phase& p : phases) {
        StartProgram();
        sim.Reset();
        sim.ClearLog();
        gDataChanged = true; // the read clears it: no question once it has ended
        MsgBoxScript::Answer(vbNo); // the read's own question: the read goes on
        MDIFormMain::Get().mnuRead->Trigger();
        frmProgram* dialog = frmProgram::Loaded();
        ASSERT_NE(dialog, nullptr) << p.name;
        MsgBoxScript::ClearShown();
        MsgBoxScript::Answer(vbNo);
        CloseWhenSent(p.sent);

        dialog->cmdRead.Press();

        EXPECT_TRUE(frameStayed) << p.name << ": the close waited for the read";
        // The last acknowledge may still be on its way to the radio when the handler returns.
        EXPECT_TRUE(sim.WaitReceived(4u + 2 * 48, std::chrono::seconds(10))) << p.name;
        EXPECT_EQ(sim.Received().size(), 4u + 2 * 48) << p.name << ": every block was read and acknowledged";
        EXPECT_EQ(gCodeplug[ModelCode], radioImage[ModelCode]) << p.name << ": the radio's codeplug is in the editor";
        EXPECT_TRUE(WaitUntil([] { return MDIFormMain::Loaded() == nullptr; })) << p.name << ": then the frame closed";
        EXPECT_FALSE(ShownPrompts().contains(SaveQuestion)) << p.name;
        CloseProgram();
    }
}

TEST_F(CloseDuringTransferTest, WriteRunsToItsEndThenTheFrameClosesAfterTheQuestion)
{
    // 'P', 0x0B, 'T', 0x0B, 'R', then 18 bytes a frame with its checksum.
    const Phase phases[] = {{"identity", 2}, {"model check", 6}, {"block 10", 10 + 18 * 10}, {"last block", 10 + 18 * 47}};
    for (const Phase& p : phases) {
        StartProgram();
        sim.Reset();
        sim.ClearLog();
        gCodeplug.Assign(RadioImage(4));
        UnlockEditor();
        gDataChanged = true;
        MDIFormMain::Get().mnuWrite->Trigger();
        frmProgram* dialog = frmProgram::Loaded();
        ASSERT_NE(dialog, nullptr) << p.name;
        MsgBoxScript::ClearShown();
        MsgBoxScript::Answer(vbNo);
        CloseWhenSent(p.sent);

        dialog->cmdWrite.Press();

        EXPECT_TRUE(frameStayed) << p.name << ": the close waited for the write";
        EXPECT_TRUE(sim.WriteComplete()) << p.name << ": the radio got the whole codeplug";
        EXPECT_TRUE(WaitUntil([] { return MDIFormMain::Loaded() == nullptr; })) << p.name << ": then the frame closed";
        EXPECT_EQ(ShownPrompts(), QStringList{SaveQuestion}) << p.name << ": asked once the write had ended";
        CloseProgram();
    }
}

TEST_F(CloseDuringTransferTest, WriteFailingOnItsOwnEndsWithItsCaptionThenTheFrameCloses)
{
    ShortTimeouts(); // the radio falls silent
    StartProgram();
    sim.SetFaults({.silentAt = radio_sim::Step::Block, .silentBlock = 20});
    gCodeplug.Assign(RadioImage(4));
    UnlockEditor();
    MDIFormMain::Get().mnuWrite->Trigger();
    frmProgram* dialog = frmProgram::Loaded();
    ASSERT_NE(dialog, nullptr);
    CloseWhenSent(10 + 18 * 10);

    dialog->cmdWrite.Press();

    EXPECT_TRUE(frameStayed);
    EXPECT_EQ(dialog->lblProgram.Caption(), QStringLiteral("Communication Error."));
    EXPECT_TRUE(WaitUntil([] { return MDIFormMain::Loaded() == nullptr; }));
    // Told as the program closes: there is no later moment.
    EXPECT_EQ(ShownPrompts(), QStringList{WriteCutShortMessage});
}

TEST_F(CloseDuringTransferTest, RefusedUserToneIsToldOnceTheWriteHasEnded)
{
    StartProgram();
    gCodeplug.Assign(RadioImage(4));
    UnlockEditor();
    frmMain::Get().txtTPL_TxFrequency(0).SetText(QString()); // refused when the write encodes it
    MDIFormMain::Get().mnuWrite->Trigger();
    frmProgram* dialog = frmProgram::Loaded();
    ASSERT_NE(dialog, nullptr);
    MsgBoxScript::Stop(); // a real box, with its own event loop
    bool shown = false, transferRunning = true, writeComplete = false;
    When([] { return QApplication::activeModalWidget() != nullptr; }, [&] {
        shown = true;
        transferRunning = MSComm1().TransferRunning();
        writeComplete = sim.WriteComplete();
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
    });

    dialog->cmdWrite.Press();

    EXPECT_TRUE(shown);
    EXPECT_FALSE(transferRunning) << "the message came up while the radio waited on its frames";
    EXPECT_TRUE(writeComplete);
    MsgBoxScript::Start();
}

TEST_F(CloseDuringTransferTest, CloseWhileTheWriteWaitsOnItsPasswordEndsItAtOnce)
{
    sim.SetFaults({.password = std::string("abc")});
    StartProgram();
    gCodeplug.Assign(RadioImage(4));
    UnlockEditor();
    MDIFormMain::Get().mnuWrite->Trigger();
    frmProgram* dialog = frmProgram::Loaded();
    ASSERT_NE(dialog, nullptr);
    std::size_t sentAtClose = 0;
    When([] { return frmPasswordW::IsVisible(); }, [&] {
        sentAtClose = sim.Received().size();
        CloseFrame();
    });

    dialog->cmdWrite.Press();

    EXPECT_EQ(MDIFormMain::Loaded(), nullptr);
    EXPECT_EQ(sim.Received().size(), sentAtClose);
    EXPECT_FALSE(sim.WriteComplete());
}
} // namespace
