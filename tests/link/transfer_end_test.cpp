// What a transfer that does not succeed leaves behind, through the frame and the programming
// dialog against the simulated radio: the codeplug's protection, and a word to the user when a
// write was cut short.
#include "link_ui_fixture.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "codeplug/frm_protection.h"
#include "link/frm_program.h"
#include "link/link_captions.h"
#include "link/serial_port_instance.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using radio_sim::Step;

class TransferEndTest : public LinkUiFixture {
protected:
    // File > Open of a copy of the radio's image protected by "Ab1", unlocked with the right answer.
    void OpenUnlockedProtectedFile()
    {
        CodeplugBytes image = RadioImage(4);
        for (int i = 0; i < 3; ++i)
            image[Password + i] = std::uint8_t("Ab1"[i]);
        image[PasswordLength] = 3;
        image[PasswordLength2] = 3;
        DialogScript::AnswerFile(WriteProgramFile(QStringLiteral("protected.cpg"), WriteCpg(image)));
        MDIFormMain::Get().mnuFileOpen->Trigger();
        ASSERT_TRUE(frmProtection::IsVisible());
        QTest::keyClicks(frmProtection::Get().txtPassword.Edit(), QStringLiteral("Ab1"));
        QTest::keyClick(frmProtection::Get().txtPassword.Edit(), Qt::Key_Return);
        DoEvents();
        ASSERT_EQ(frmMain::Get().txtPassword.Text(), QStringLiteral("Ab1"));
    }

    // The only box shown is the cut-short write's, once, when told; else none at all.
    static void ExpectWriteCutShortToldOnlyIf(bool told)
    {
        if (!told) {
            EXPECT_TRUE(ShownPrompts().isEmpty());
            return;
        }
        ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
        EXPECT_EQ(MsgBoxScript::Shown()[0].prompt, WriteCutShortMessage);
        EXPECT_EQ(MsgBoxScript::Shown()[0].buttons, vbExclamation);
        EXPECT_EQ(MsgBoxScript::Shown()[0].title, QStringLiteral("Ostrelo CPS"));
    }

    CodeplugBytes SavedImage(const QString& name)
    {
        const QString path = ProgramFile(name);
        DialogScript::AnswerFile(path);
        MDIFormMain::Get().mnuFileSave->Trigger();
        return ReadCpgFile(path).bytes;
    }
};

TEST_F(TransferEndTest, ReadThatDoesNotSucceedKeepsThePasswordField)
{
    ShortTimeouts(); // the radio falls silent
    struct Case {
        const char* name;
        radio_sim::Faults faults;
        bool pressRead;
    };
    const Case cases[] = {
        {"cancelled before it began", {}, false},
        {"failed at block 10", {.silentAt = Step::Block, .silentBlock = 10}, true},
    };
    StartProgram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenUnlockedProtectedFile();
        sim.Reset();
        sim.SetFaults(c.faults);
        MDIFormMain::Get().mnuRead->Trigger();
        frmProgram* dialog = frmProgram::Loaded();
        ASSERT_NE(dialog, nullptr);
        if (c.pressRead)
            dialog->cmdRead.Press();
        dialog->cmdClose.Press();
        DoEvents();
        EXPECT_EQ(frmMain::Get().txtPassword.Text(), QStringLiteral("Ab1"));
        const CodeplugBytes saved = SavedImage(QStringLiteral("after-read.cpg"));
        EXPECT_EQ(saved[Password], 'A');
        EXPECT_EQ(saved[Password + 2], '1');
        EXPECT_EQ(saved[PasswordLength], 3);
        EXPECT_EQ(saved[PasswordLength2], 3);
    }
}

TEST_F(TransferEndTest, WriteCutShortAfterItsFirstFramesIsTold)
{
    struct Case {
        const char* name;
        bool write;
        radio_sim::Faults faults;
        std::function<bool(frmProgram&)> closeWhen;
        std::function<void(frmProgram&)> close;
        bool told;
    };
    const auto cancel = [](frmProgram& dialog) { dialog.cmdClose.Press(); };
    const auto escape = [](frmProgram& dialog) { QTest::keyClick(dialog.cmdWrite.Widget(), Qt::Key_Escape); };
    const auto closeBox = [](frmProgram& dialog) { dialog.Widget()->close(); };
    // Once this many bytes of the image are prepared.
    const auto atProgress = [](int bytes) { return [bytes](frmProgram& dialog) { return dialog.pgrProgram.Value() >= bytes; }; };
    // In the pause after the success caption, the radio holding the whole image.
    const auto afterLastFrame = [](frmProgram& dialog) { return dialog.lblProgram.Caption() == CaptionWriteDone; };
    // Before the frames: the radio keeps silent after the identity, and the dialog closes then.
    const auto onFirstByte = [this](frmProgram&) { return !sim.Received().empty(); };
    const radio_sim::Faults silentAfterIdentity{.silentAt = Step::Identity};
    const Case cases[] = {
        {"Cancel mid-write", true, {}, atProgress(56), cancel, true},
        {"Cancel in the pause after the last frame", true, {}, afterLastFrame, cancel, false},
        {"Esc mid-write", true, {}, atProgress(120), escape, true},
        {"close box mid-write", true, {}, atProgress(200), closeBox, true},
        {"Cancel before the first frame", true, silentAfterIdentity, onFirstByte, cancel, false},
        {"Cancel mid-read", false, {}, atProgress(56), cancel, false},
    };
    StartProgram();
    gCodeplug.Assign(radioImage); // an image the radio takes
    UnlockEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.Reset();
        sim.SetFaults(c.faults);
        MsgBoxScript::ClearShown();
        (c.write ? MDIFormMain::Get().mnuWrite : MDIFormMain::Get().mnuRead)->Trigger();
        frmProgram* dialog = frmProgram::Loaded();
        ASSERT_NE(dialog, nullptr);
        bool closed = false;
        When([&] { return c.closeWhen(*dialog); },
             [&] {
                 closed = true;
                 c.close(*dialog);
             });
        (c.write ? dialog->cmdWrite : dialog->cmdRead).Press();
        DoEvents();

        EXPECT_TRUE(closed);
        EXPECT_EQ(frmProgram::Loaded(), nullptr);
        if (c.told) {
            EXPECT_FALSE(sim.WriteComplete());
        }
        ExpectWriteCutShortToldOnlyIf(c.told);
        EXPECT_TRUE(MDIFormMain::Get().Enabled());
    }
}

// The link ends the write (the radio silent or refusing, the cable pulled): the dialog keeps its
// caption, and closing it tells that the radio may hold part of the image, once; a write that
// ended before its first frame changed nothing in the radio and is not told.
TEST_F(TransferEndTest, WriteTheLinkEndsAfterItsFirstFramesIsToldOnceTheDialogCloses)
{
    ShortTimeouts(); // the radio falls silent
    struct Case {
        const char* name;
        radio_sim::Faults faults;
        std::size_t pullCableAt; // bytes the radio has heard when the cable is pulled; 0: never
        bool closeBox;           // closed by its close box, else by Cancel
        QString caption;
        bool told;
    };
    // 'P', 0x0B, 'T', 0x0B, 'R' (a byte and its pad each), then 18 bytes a frame with its checksum.
    const std::size_t frame10 = 10 + 18 * 10;
    const Case cases[] = {
        {"silent at frame 20", {.silentAt = Step::Block, .silentBlock = 20}, 0, false, CaptionCommunicationError, true},
        {"four refusals of frame 10", {.badBlock = 10, .badCount = 4}, 0, true, CaptionCommunicationError, true},
        {"silent after the go byte", {.silentAt = Step::GoReply}, 0, false, CaptionCheckCodeplugVersion, false},
        {"silent at the identity", {.silentAt = Step::Identity}, 0, true, CaptionCheckProgrammingMode, false},
        // Last: the radio's device is gone for good.
        {"cable pulled at frame 10", {}, frame10, false, CaptionCommunicationError, true},
    };
    StartProgram();
    gCodeplug.Assign(radioImage); // an image the radio takes
    UnlockEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.Reset();
        sim.ClearLog();
        sim.SetFaults(c.faults);
        MsgBoxScript::ClearShown();
        MDIFormMain::Get().mnuWrite->Trigger();
        frmProgram* dialog = frmProgram::Loaded();
        ASSERT_NE(dialog, nullptr);
        if (c.pullCableAt)
            When([&] { return sim.Received().size() >= c.pullCableAt; }, [&] { sim.PullCable(); });
        dialog->cmdWrite.Press();
        DoEvents();

        ASSERT_EQ(frmProgram::Loaded(), dialog); // the caption stays up until the user closes it
        EXPECT_EQ(dialog->lblProgram.Caption(), c.caption);
        EXPECT_FALSE(sim.WriteComplete());
        EXPECT_TRUE(ShownPrompts().isEmpty()) << "nothing is said over the dialog";
        if (c.closeBox)
            dialog->Widget()->close();
        else
            dialog->cmdClose.Press();
        DoEvents();
        DoEvents();

        EXPECT_EQ(frmProgram::Loaded(), nullptr);
        ExpectWriteCutShortToldOnlyIf(c.told);
        EXPECT_TRUE(MDIFormMain::Get().Enabled());
    }
}

} // namespace
