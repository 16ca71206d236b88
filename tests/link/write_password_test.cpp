// A write to a radio that has a password, through the frame, the programming dialog and the
// write-password prompt, against the simulated radio on a pseudo-terminal. The radio's byte log
// shows what was sent while the prompt was up and after it closed.
#include "link_ui_fixture.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/frm_password_w.h"
#include "codeplug/frm_protection.h"
#include "codeplug/password_prompt.h"
#include "link/frm_program.h"
#include "link/link_captions.h"
#include "link/link_commands.h"
#include "link/serial_port_instance.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/events.h"
#include "platform/msgbox.h"
#include "radio_sim.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <cstring>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;
const Bytes UpToThePassword{0x50, 0x00, 0x0B, 0x00}; // write request and data request, padded

class WritePasswordTest : public LinkUiFixture {
protected:
    // The radio asks for the write password "abc".
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            radioImage[Password + i] = std::uint8_t("abc"[i]);
        LinkUiFixture::SetUp();
    }

    // The program started with an unprotected image in the unlocked editor and the programming
    // dialog open for a write.
    frmProgram* OpenWriteDialog(const CodeplugBytes& image)
    {
        StartProgram();
        gCodeplug.Assign(image);
        UnlockEditor();
        MsgBoxScript::ClearShown();
        MDIFormMain::Get().mnuWrite->Trigger();
        return frmProgram::Loaded();
    }
    static bool PromptUp() { return frmPasswordW::IsVisible(); }
    static void Answer(const char* text)
    {
        frmPasswordW& prompt = frmPasswordW::Get();
        prompt.txtPassword.SetText(QString());
        QTest::keyClicks(prompt.txtPassword.Edit(), QString::fromLatin1(text));
        QTest::keyClick(prompt.txtPassword.Edit(), Qt::Key_Return);
    }
    Bytes ReceivedWhenQuiet()
    {
        Bytes received;
        do {
            received = sim.Received();
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
        } while (sim.Received() != received);
        return received;
    }
};

TEST_F(WritePasswordTest, WriteWaitsAtThePromptAndGoesOnWithTheRightAnswer)
{
    CodeplugBytes program = RadioImage(3);
    program[PasswordLength] = 6; // lengths left from an earlier password
    program[PasswordLength2] = 6;
    frmProgram* dialog = OpenWriteDialog(program);
    ASSERT_NE(dialog, nullptr);
    const QPointer<frmProgram> unloaded(dialog);
    frmMain::Get().txtPassword.SetText(QString());

    Bytes sentWhileWaiting;
    bool dialogEnabledWhileWaiting = true;
    QString labelAfterWrongAnswer;
    bool secondStartReplacedTheDialog = false;
    When(PromptUp, [&] {
        frmPasswordW& prompt = frmPasswordW::Get();
        EXPECT_EQ(prompt.Caption(), QStringLiteral("Password"));
        EXPECT_EQ(prompt.Label1.Caption(), QStringLiteral("Codeplug is protected."));
        EXPECT_EQ(prompt.lblPassWord.Caption(), QStringLiteral("Please enter password."));
        EXPECT_EQ(prompt.txtPassword.Edit()->echoMode(), QLineEdit::Password);
        dialogEnabledWhileWaiting = dialog->Enabled();
        // Another Read or Write cannot start while this one waits.
        StartWrite();
        StartRead();
        secondStartReplacedTheDialog = frmProgram::Loaded() != dialog;
        Answer("ABC"); // letter case counts
        labelAfterWrongAnswer = prompt.Label1.Caption();
        EXPECT_EQ(prompt.lblPassWord.Caption(), QStringLiteral("Please enter correct password."));
        EXPECT_FALSE(gPasswordAccepted);
        // Enter on OK with a wrong answer presses OK: it compares, it does not release the write.
        prompt.txtPassword.SetText(QStringLiteral("abd"));
        QTest::keyClick(prompt.cmdPassOk.Widget(), Qt::Key_Return);
        EXPECT_EQ(gPasswordTries, 2);
        EXPECT_FALSE(gPasswordAccepted);
        QTimer::singleShot(300, [&] {
            sentWhileWaiting = sim.Received();
            Answer("abc");
        });
    });

    dialog->cmdWrite.Press();

    EXPECT_EQ(sentWhileWaiting, UpToThePassword);
    EXPECT_FALSE(dialogEnabledWhileWaiting);
    EXPECT_FALSE(secondStartReplacedTheDialog);
    EXPECT_EQ(labelAfterWrongAnswer, QStringLiteral("Invalid password."));
    ASSERT_FALSE(unloaded.isNull());
    EXPECT_EQ(dialog->lblProgram.Caption(), CaptionWriteDone);
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    EXPECT_EQ(frmPasswordW::Loaded(), nullptr);
    EXPECT_TRUE(sim.WriteComplete());
    EXPECT_TRUE(gPasswordAccepted);
    EXPECT_EQ(gPasswordTries, 0);
    // The editor's empty password field went to the radio: no password any more.
    const radio_sim::Image radio = sim.GetImage();
    EXPECT_EQ(radio[PasswordLength], 0);
    EXPECT_EQ(radio[PasswordLength2], 0);
    for (int k = Password; k < Password + PasswordSize; ++k)
        EXPECT_EQ(radio[k], 0) << k;
    for (int k = 0; k < CodeplugSize; ++k) {
        if (k != SerialWriteFlag) { // cleared in the program's image after the write
            EXPECT_EQ(radio[k], gCodeplug[k]) << "byte " << k;
        }
    }
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
}

// After the right answer the write goes on with no button holding the keys: one more Enter or
// Space, typed while the radio is written, presses nothing.
TEST_F(WritePasswordTest, NoButtonHoldsTheKeysWhileTheWriteGoesOn)
{
    frmProgram* dialog = OpenWriteDialog(RadioImage(3));
    ASSERT_NE(dialog, nullptr);
    QString heldBy = QStringLiteral("(not checked)");
    When(PromptUp, [&] {
        Answer("abc");
        QTimer::singleShot(0, [&] {
            QWidget* keys = QApplication::focusWidget();
            heldBy = keys ? keys->objectName() : QString();
            if (keys) {
                QTest::keyClick(keys, Qt::Key_Return);
                if (QApplication::focusWidget())
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            }
        });
    });
    dialog->cmdWrite.Widget()->setFocus(Qt::MouseFocusReason);
    dialog->cmdWrite.Press();
    EXPECT_NE(heldBy, QStringLiteral("(not checked)"));
    EXPECT_NE(heldBy, QStringLiteral("cmdClose"));
    EXPECT_NE(heldBy, QStringLiteral("cmdWrite"));
    EXPECT_TRUE(sim.WriteComplete());
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
}

// A user-tone box refused while the radio is written has its message held until the write has
// ended; once the message is answered, the keys are in that box.
TEST_F(WritePasswordTest, ARefusedToneBoxHasTheKeysAfterTheWrite)
{
    frmProgram* dialog = OpenWriteDialog(RadioImage(3));
    ASSERT_NE(dialog, nullptr);
    frmMain& editor = frmMain::Get();
    for (int i = 0; i < 3; ++i) {
        editor.txtTPL_RxFrequency(i).SetText(QStringLiteral("100.0"));
        editor.txtTPL_TxFrequency(i).SetText(QStringLiteral("100.0"));
    }
    editor.txtTPL_RxFrequency(1).SetText(QStringLiteral("10"));
    When(PromptUp, [&] { Answer("abc"); });
    dialog->cmdWrite.Press();
    DoEvents();
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    EXPECT_TRUE(ShownPrompts().contains(QStringLiteral("Invalid Frequency")));
    EXPECT_EQ(QApplication::focusWidget(), editor.txtTPL_RxFrequency(1).Widget());
}

TEST_F(WritePasswordTest, EveryOtherWayOutOfThePromptEndsTheWriteWithNothingMoreSent)
{
    struct Case {
        const char* name;
        std::function<void()> end;
        bool programCloses;
        QStringList prompts;
    };
    const Case cases[] = {
        {"Cancel", [] { frmPasswordW::Get().cmdPassCancel.Press(); }, false, {}},
        {"close box", [] { frmPasswordW::Get().Widget()->close(); }, false, {}},
        {"three wrong answers",
         [] {
             Answer("x");
             Answer("abcd");
             Answer("ab");
         },
         false, {PasswordErrorMessage}},
        {"programming dialog closed", [] { frmProgram::Get().Unload(); }, false, {}},
        {"program closed", [] { MDIFormMain::Get().mnuFileExit_Click(); }, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.Reset();
        sim.ClearLog();
        CodeplugBytes program = RadioImage(4);
        frmProgram* dialog = OpenWriteDialog(program);
        program[Reserved11] = 60; // the start of every write sets these two
        program[Reserved12] = 20;
        ASSERT_NE(dialog, nullptr);
        gDataChanged = false;
        When(PromptUp, [&] { QTimer::singleShot(100, c.end); });

        dialog->cmdWrite.Press();

        EXPECT_EQ(ReceivedWhenQuiet(), UpToThePassword);
        EXPECT_FALSE(MSComm1().TransferRunning());
        EXPECT_FALSE(gPasswordAccepted);
        EXPECT_EQ(gPasswordTries, 0);
        EXPECT_EQ(frmPasswordW::Loaded(), nullptr);
        EXPECT_EQ(gCodeplug.Bytes(), program);
        EXPECT_EQ(ShownPrompts(), c.prompts);
        const bool dialogStays = c.name != std::string("programming dialog closed") && !c.programCloses;
        if (dialogStays) {
            ASSERT_EQ(frmProgram::Loaded(), dialog);
            EXPECT_TRUE(dialog->Enabled());
            EXPECT_TRUE(dialog->cmdWrite.Enabled());
            EXPECT_TRUE(dialog->cmdClose.TabStop());
        } else {
            EXPECT_EQ(frmProgram::Loaded(), nullptr);
        }
        if (c.programCloses) {
            EXPECT_EQ(MDIFormMain::Loaded(), nullptr);
        }
        CloseProgram();
    }
}

// Cancel as the radio answers the identity request: the reply that asks for the password comes
// after the dialog has gone, and no prompt opens for a write that has already ended.
TEST_F(WritePasswordTest, CancelAsTheRadioAsksForThePasswordOpensNoPrompt)
{
    sim.SetPacing(true); // the reply takes its time on the line
    frmProgram* dialog = OpenWriteDialog(RadioImage(3));
    ASSERT_NE(dialog, nullptr);
    When([&] { return sim.Received().size() >= 4; }, [&] { dialog->cmdClose.Press(); });
    dialog->cmdWrite.Press();
    DoEvents();

    EXPECT_EQ(frmPasswordW::Loaded(), nullptr);
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    EXPECT_FALSE(gPasswordAccepted);
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
}

TEST_F(WritePasswordTest, WriteStoresTheEditorsPasswordFieldBeforeTheFirstBlock)
{
    const struct {
        const char* field;
        std::vector<int> bytes;
    } cases[] = {{"", {0, 0, 0, 0, 0, 0, 0, 0}}, {"Zq9", {'Z', 'q', '9', 0, 0, 0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        sim.Reset();
        sim.SetImage(RadioImage(1)); // no password on the radio: no prompt
        CodeplugBytes program = RadioImage(5);
        program[PasswordLength] = 5;
        program[PasswordLength2] = 7;
        frmProgram* dialog = OpenWriteDialog(program);
        ASSERT_NE(dialog, nullptr);
        frmMain::Get().txtPassword.SetText(QString::fromLatin1(c.field));

        dialog->cmdWrite.Press();

        EXPECT_EQ(frmPasswordW::Loaded(), nullptr);
        ASSERT_TRUE(sim.WriteComplete());
        const radio_sim::Image radio = sim.GetImage();
        const int n = int(std::strlen(c.field));
        EXPECT_EQ(radio[PasswordLength], n);
        EXPECT_EQ(radio[PasswordLength2], n);
        for (int i = 0; i < PasswordSize; ++i)
            EXPECT_EQ(radio[Password + i], c.bytes[i]) << i;
        CloseProgram();
    }
}

TEST_F(WritePasswordTest, ProtectedImageArrivingByAReadOpensLocked)
{
    CodeplugBytes radio = RadioImage(6);
    radio[Password] = 'K';
    radio[PasswordLength] = 1;
    radio[PasswordLength2] = 0;
    sim.SetImage(radio);
    StartProgram();
    MDIFormMain::Get().mnuRead->Trigger();
    frmProgram* dialog = frmProgram::Loaded();
    ASSERT_NE(dialog, nullptr);

    dialog->cmdRead.Press();

    EXPECT_EQ(gCodeplug[Password], 'K');
    EXPECT_EQ(gCodeplug[PasswordLength2], 1);
    EXPECT_TRUE(frmProtection::IsVisible());
    EXPECT_FALSE(MDIFormMain::Get().Enabled());
    EXPECT_FALSE(MDIFormMain::Get().mnuWrite->Enabled());
    EXPECT_FALSE(frmMain::Get().txtPassword.Enabled());
    EXPECT_FALSE(frmMain::Get().fgChannel.Enabled());
    EXPECT_FALSE(gDataChanged);

    frmProtection::Get().txtPassword.SetText(QStringLiteral("K"));
    frmProtection::Get().cmdPassOk.Press();
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
    EXPECT_TRUE(MDIFormMain::Get().mnuWrite->Enabled());
    EXPECT_EQ(frmMain::Get().txtPassword.Text(), QStringLiteral("K"));
}

} // namespace
