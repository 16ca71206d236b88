// The prompt of a protected codeplug, through the forms: a protected file opens locked behind it.
#include "codeplug_ui_fixture.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/frm_protection.h"
#include "codeplug/password_prompt.h"
#include "platform/events.h"
#include "support/shots.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Opens GoodImage with a stored password and drives the password prompt through real key events.
class ProtectionPromptTest : public CodeplugUiTest {
protected:
    // GoodImage with the password "Ab1" (length in byte 379 only, as a radio may leave it).
    QString OpenProtected(int length2 = 3, const char* password = "Ab1")
    {
        CodeplugBytes image = GoodImage();
        // Copies the password's characters without its terminating zero.
        for (int i = 0; password[i]; ++i)
            image[Password + i] = std::uint8_t(password[i]);
        image[PasswordLength] = 0;
        // The second length byte decides how much of the stored password is compared, as
        // StoredPasswordFollowsByte379 shows.
        image[PasswordLength2] = std::uint8_t(length2);
        const QString path = WriteImage(QStringLiteral("protected.cpg"), image);
        Open(path);
        return path;
    }
    static frmProtection& Prompt() { return frmProtection::Get(); }
    static void Answer(const char* text)
    {
        // Types the whole answer, then presses Return, which confirms it through the default OK
        // button.
        QTest::keyClicks(Prompt().txtPassword.Edit(), QString::fromLatin1(text));
        QTest::keyClick(Prompt().txtPassword.Edit(), Qt::Key_Return); // OK is the default button
        DoEvents();
    }
    // Checks three groups together: save as a menu and toolbar button 2, write as a menu and
    // button 4, and print preview, print and default as menus and buttons 6 and 7.
    static void ExpectGroups(bool save, bool write, bool printAndDefault, const char* where)
    {
        MDIFormMain& frame = MDIFormMain::Get();
        EXPECT_EQ(frame.mnuFileSave->Enabled(), save) << where;
        EXPECT_EQ(frame.tbToolBar->ButtonEnabled(2), save) << where;
        EXPECT_EQ(frame.mnuWrite->Enabled(), write) << where;
        EXPECT_EQ(frame.tbToolBar->ButtonEnabled(4), write) << where;
        for (MenuItem* item : {frame.mnuFilePrintPreview, frame.mnuFilePrint, frame.mnuDefault})
            EXPECT_EQ(item->Enabled(), printAndDefault) << where << ' ' << item->Caption().toStdString();
        EXPECT_EQ(frame.tbToolBar->ButtonEnabled(6), printAndDefault) << where;
        EXPECT_EQ(frame.tbToolBar->ButtonEnabled(7), printAndDefault) << where;
    }
};

TEST_F(ProtectionPromptTest, ProtectedFileOpensLockedBehindThePrompt)
{
    OpenProtected();
    ASSERT_TRUE(frmProtection::IsVisible());
    EXPECT_EQ(Prompt().Caption(), QStringLiteral("Password"));
    EXPECT_EQ(Prompt().Label1.Caption(), QStringLiteral("Codeplug is protected."));
    EXPECT_EQ(Prompt().lblPassWord.Caption(), QStringLiteral("Please enter password."));
    QTest::keyClicks(Prompt().txtPassword.Edit(), QStringLiteral("Ab1"));
    // The field masks what is typed, so three characters show as three asterisks.
    EXPECT_EQ(Prompt().txtPassword.Edit()->displayText(), QStringLiteral("***"));
    SaveShot(Prompt().Widget(), QStringLiteral("password-prompt.png"));
    EXPECT_EQ(Prompt().cmdPassOk.Caption(), QStringLiteral("&OK"));
    EXPECT_EQ(Prompt().cmdPassCancel.Caption(), QStringLiteral("&Cancel"));
    // While the prompt is open, the main frame, the password field, the channel grid and the write
    // menu are all disabled.
    EXPECT_FALSE(MDIFormMain::Get().Enabled());
    EXPECT_FALSE(frmMain::Get().txtPassword.Enabled());
    EXPECT_FALSE(frmMain::Get().fgChannel.Enabled());
    EXPECT_FALSE(MDIFormMain::Get().mnuWrite->Enabled());
}

TEST_F(ProtectionPromptTest, ThreeWrongAnswersKeepTheCodeplugLocked)
{
    const QString path = OpenProtected();
    // "ab1" is refused, so letter case matters in the comparison.
    Answer("ab1"); // letter case counts
    EXPECT_EQ(Prompt().Label1.Caption(), QStringLiteral("Invalid password."));
    EXPECT_EQ(Prompt().lblPassWord.Caption(), QStringLiteral("Please enter correct password."));
    // A wrong answer clears the field and changes both captions.
    EXPECT_EQ(Prompt().txtPassword.Text(), QString());
    EXPECT_EQ(gPasswordTries, 1);
    EXPECT_FALSE(MDIFormMain::Get().Enabled());
    Answer("Ab");
    EXPECT_EQ(gPasswordTries, 2);
    // No message box appears until the third wrong answer.
    EXPECT_TRUE(ShownPrompts().isEmpty());
    // The third wrong answer shows the error box, unloads the prompt and resets the counter; only
    // the save group comes back.
    Answer("Ab12");

    ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
    const ShownMessage& box = MsgBoxScript::Shown()[0];
    EXPECT_EQ(box.prompt, QStringLiteral("                Error!\r\n\r\nInvalid password.\r\nCodeplug is password protected."));
    EXPECT_EQ(box.title, QStringLiteral("Password"));
    EXPECT_EQ(box.buttons, vbOKOnly);
    EXPECT_EQ(frmProtection::Loaded(), nullptr);
    EXPECT_EQ(gPasswordTries, 0);
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
    ExpectGroups(true, false, false, "after the third answer");
    EXPECT_FALSE(frmMain::Get().txtPassword.Enabled());
    EXPECT_FALSE(frmMain::Get().fgChannel.Enabled());

    // Default does nothing on a locked codeplug; a save keeps the stored password.
    const CodeplugBytes locked = gCodeplug.Bytes();
    // Default leaves a locked image unchanged.
    MDIFormMain::Get().mnuDefault_Click();
    EXPECT_EQ(gCodeplug.Bytes(), locked);
    FillToneBoxes();
    const QString copy = ProgramFile(QStringLiteral("copy.cpg"));
    Save(copy);
    const CodeplugBytes saved = FileImage(copy);
    // The saved file keeps the stored password and its length.
    EXPECT_EQ(saved[Password], 'A');
    EXPECT_EQ(saved[Password + 2], '1');
    EXPECT_EQ(saved[PasswordLength2], 3);
}

TEST_F(ProtectionPromptTest, RightAnswerOnAnyOfTheThreeTriesUnlocks)
{
    // The right answer unlocks whether it comes first, second or third.
    for (int wrong = 0; wrong < 3; ++wrong) {
        OpenProtected();
        for (int i = 0; i < wrong; ++i)
            Answer("nope");
        Answer("Ab1");
        EXPECT_EQ(frmProtection::Loaded(), nullptr) << wrong;
        EXPECT_TRUE(ShownPrompts().isEmpty()) << wrong;
        EXPECT_EQ(gPasswordTries, 0) << wrong;
        EXPECT_TRUE(MDIFormMain::Get().Enabled()) << wrong;
        ExpectGroups(true, true, true, "unlocked");
        frmMain& editor = frmMain::Get();
        // A correct answer is copied into the editor's password field.
        EXPECT_EQ(editor.txtPassword.Text(), QStringLiteral("Ab1")) << wrong;
        EXPECT_TRUE(editor.txtPassword.Enabled()) << wrong;
        EXPECT_TRUE(editor.fgChannel.Enabled()) << wrong;
        // Unlocking does not mark the codeplug as changed.
        EXPECT_FALSE(gDataChanged) << wrong;
    }
}

TEST_F(ProtectionPromptTest, CancelHidesThePromptAndTheNextLoadAllowsThreeAnswersAgain)
{
    OpenProtected();
    Answer("x");
    ASSERT_EQ(gPasswordTries, 1);
    // Cancel resets the counter and hides the prompt, leaving the same locked groups as a third
    // wrong answer.
    Prompt().cmdPassCancel.Press();
    EXPECT_EQ(gPasswordTries, 0);
    EXPECT_FALSE(frmProtection::IsVisible());
    EXPECT_NE(frmProtection::Loaded(), nullptr); // hidden, not unloaded
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
    EXPECT_TRUE(frmMain::Get().Enabled());
    EXPECT_FALSE(frmMain::Get().txtPassword.Enabled());
    ExpectGroups(true, false, false, "after Cancel");

    OpenProtected();
    EXPECT_TRUE(frmProtection::IsVisible());
    EXPECT_EQ(Prompt().Label1.Caption(), QStringLiteral("Codeplug is protected."));
    EXPECT_EQ(Prompt().lblPassWord.Caption(), QStringLiteral("Please enter password."));
    // Two wrong answers show no box after the reload, so the counter started again from zero.
    Answer("x");
    Answer("y");
    EXPECT_TRUE(ShownPrompts().isEmpty());
    Answer("Ab1");
    EXPECT_TRUE(frmMain::Get().txtPassword.Enabled());
}

TEST_F(ProtectionPromptTest, CloseBoxLeavesTheCodeplugLockedWithSaveOnly)
{
    OpenProtected();
    Answer("x");
    // The close box unloads the prompt, whereas Cancel only hides it; the lock and the save-only
    // groups are the same.
    Prompt().Widget()->close();
    DoEvents();
    EXPECT_EQ(frmProtection::Loaded(), nullptr);
    EXPECT_EQ(gPasswordTries, 0);
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
    ExpectGroups(true, false, false, "after the close box");
    EXPECT_FALSE(frmMain::Get().txtPassword.Enabled());
}

TEST_F(ProtectionPromptTest, StoredPasswordFollowsByte379)
{
    // Length 0: the stored password is empty, and an empty answer unlocks.
    OpenProtected(0);
    // An empty answer matches the empty stored password.
    Answer("");
    EXPECT_EQ(frmProtection::Loaded(), nullptr);
    EXPECT_TRUE(frmMain::Get().txtPassword.Enabled());
    EXPECT_EQ(frmMain::Get().txtPassword.Text(), QString());

    // A length beyond the password's characters ends in zero characters: no answer unlocks.
    OpenProtected(4);
    Answer("Ab1");
    // The prompt stays open and the try is counted.
    EXPECT_NE(frmProtection::Loaded(), nullptr);
    EXPECT_EQ(gPasswordTries, 1);
}

TEST_F(ProtectionPromptTest, StoredPasswordTheFieldCannotHoldIsKeptUntilANewOneIsTyped)
{
    // '-' is a character the password field refuses.
    OpenProtected(3, "a-b");
    // The answer is compared with the stored bytes, so it is accepted even though the field cannot
    // hold it.
    Answer("a-b");
    EXPECT_EQ(frmProtection::Loaded(), nullptr);
    EXPECT_TRUE(ShownPrompts().isEmpty());
    frmMain& editor = frmMain::Get();
    // The field stays empty, yet the stored password is kept.
    EXPECT_EQ(editor.txtPassword.Text(), QString());
    EXPECT_TRUE(editor.txtPassword.Enabled());

    // Saved untouched: the file keeps the protection.
    const QString kept = ProgramFile(QStringLiteral("kept.cpg"));
    Save(kept);
    const CodeplugBytes keptBytes = FileImage(kept);
    EXPECT_EQ(keptBytes[Password], 'a');
    EXPECT_EQ(keptBytes[Password + 1], '-');
    EXPECT_EQ(keptBytes[Password + 2], 'b');
    EXPECT_EQ(keptBytes[PasswordLength2], 3);

    // A password typed into the field replaces it.
    QTest::keyClicks(editor.txtPassword.Edit(), QStringLiteral("Q7"));
    const QString typed = ProgramFile(QStringLiteral("typed.cpg"));
    Save(typed);
    const CodeplugBytes typedBytes = FileImage(typed);
    EXPECT_EQ(typedBytes[Password], 'Q');
    EXPECT_EQ(typedBytes[Password + 1], '7');
    EXPECT_EQ(typedBytes[Password + 2], 0);
    EXPECT_EQ(typedBytes[PasswordLength], 2);

    // Another codeplug opened forgets the kept one: its empty field is what a save stores.
    OpenProtected(3, "a-b");
    Answer("a-b");
    CodeplugBytes open = GoodImage();
    // The image's own length byte is not what a save writes; the empty field gives 0.
    open[PasswordLength] = 5; // a stale length without a password
    Open(WriteImage(QStringLiteral("open.cpg"), open));
    const QString reopened = ProgramFile(QStringLiteral("reopened.cpg"));
    Save(reopened);
    EXPECT_EQ(FileImage(reopened)[PasswordLength], 0);
}

} // namespace
