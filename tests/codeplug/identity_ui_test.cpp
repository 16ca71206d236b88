// The identity fields of the editor: serial number, version labels, password field and kit
// number with its regional template, through the forms.
#include "codeplug_ui_fixture.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/frm_protection.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/identity.h"
#include "codeplug/identity_fields.h"
#include "mainwindow/main_state.h"
#include "platform/events.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// Caption a field's label takes while the field holds typed text that Enter has not yet confirmed;
// the serial and kit tests both compare against it.
const QString PressEnter = QStringLiteral("Please Press the 'Enter' Key");

// Drives the editor form with real key events, so that the forms' own key, Enter and focus
// handlers run as they would for a user.
class IdentityUiTest : public CodeplugUiTest {
protected:
    // Every test works on the same editor instance that frmMain::Get returns, so state left by one
    // step is seen by the next.
    static frmMain& Editor() { return frmMain::Get(); }

    // Sends one key click per character, so the field's key handler judges each one; this differs
    // from SetText, which the password test shows is refused whole.
    static void TypeInto(TextBox& box, const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(box.Edit(), *c);
        // Lets queued events run before the caller asserts on labels, fields or the image.
        DoEvents();
    }
    // Enter is the confirming key for the serial and kit fields; the reply to the question it
    // raises must be queued with MsgBoxScript::Answer before this call.
    static void EnterIn(TextBox& box)
    {
        QTest::keyClick(box.Edit(), Qt::Key_Return);
        DoEvents();
    }

    // GoodImage with every serial byte set to 255, which ShowSerial shows as an empty, enabled
    // field (the "not set" case below).
    static CodeplugBytes ImageWithoutSerial()
    {
        CodeplugBytes image = GoodImage();
        // Covers SerialNumber up to SerialNumber + SerialNumberSize - 1, which is the whole serial
        // area and nothing beyond it.
        for (int k = SerialNumber; k < SerialNumber + SerialNumberSize; ++k)
            image[k] = 255;
        return image;
    }

    // The kit's template, as the build writes it beside the program, copied into the program
    // folder of this test.
    QString InstallTemplate(const char* name) const
    {
        // The program looks for its templates in the program folder, so the copy goes there.
        const QString target = ProgramFile(QString::fromLatin1(name));
        // QFile::copy fails if the target already exists, so any older copy is removed first.
        QFile::remove(target);
        // The source path is joined at compile time from the build's template folder; EXPECT
        // records a failed copy but lets the test go on.
        EXPECT_TRUE(QFile::copy(QStringLiteral(OSTRELO_TEMPLATE_DIR "/") + QString::fromLatin1(name), target));
        return target;
    }
};

// Typing shows a red "press Enter" label, and Enter asks one Yes/No question; No empties the field
// and leaves the image and the changed mark as they were, while Yes stores the text in upper case
// and locks the field.
TEST_F(IdentityUiTest, SerialNumberIsStoredUpperCaseOnYesAndNoTakesItBack)
{
    Open(WriteImage(QStringLiteral("noserial.cpg"), ImageWithoutSerial()));
    frmMain& editor = Editor();
    EXPECT_EQ(editor.txtSerial.Text(), QString());
    editor.txtSerial.SetEnabled(true); // as a template load leaves it for an image without a number
    // Cleared here so that the later EXPECT_FALSE shows the refused number set no changed mark.
    gDataChanged = false;
    const CodeplugBytes before = gCodeplug.Bytes();

    TypeInto(editor.txtSerial, "ab12c");
    EXPECT_EQ(editor.lblSerial.Caption(), PressEnter);
    EXPECT_EQ(editor.lblSerial.ForeColor(), vbRed);
    // Queued before Enter, because the question box is raised inside the Enter handler.
    MsgBoxScript::Answer(vbNo);
    EnterIn(editor.txtSerial);

    ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
    EXPECT_EQ(MsgBoxScript::Shown()[0].prompt, QStringLiteral("Enter Current Serial Number to Radio ?"));
    EXPECT_EQ(MsgBoxScript::Shown()[0].title, QStringLiteral("Save ?"));
    EXPECT_EQ(MsgBoxScript::Shown()[0].buttons, vbYesNo);
    // No: the field empties and the image is as it was, unchanged.
    EXPECT_EQ(gCodeplug.Bytes(), before);
    EXPECT_FALSE(gDataChanged);
    EXPECT_EQ(editor.txtSerial.Text(), QString());
    EXPECT_TRUE(editor.txtSerial.Enabled());
    // A save then carries no trace of the refused number (the empty field gives ten zeros).
    const QString saved = ProgramFile(QStringLiteral("refused-serial.cpg"));
    Save(saved);
    const CodeplugBytes file = FileImage(saved);
    // Each of the ten serial bytes must be zero, with no leftover of "ab12c".
    for (int i = 0; i < SerialNumberSize; ++i)
        EXPECT_EQ(file[SerialNumber + i], 0) << i;
    editor.txtSerial.SetEnabled(true);
    EXPECT_EQ(editor.lblSerial.Caption(), QStringLiteral("Serial Number"));
    EXPECT_EQ(editor.lblSerial.ForeColor(), vbButtonText);

    TypeInto(editor.txtSerial, "x9");
    editor.txtSerial.LostFocus(); // leaving the field restores its label
    EXPECT_EQ(editor.lblSerial.Caption(), QStringLiteral("Serial Number"));
    MsgBoxScript::Answer(vbYes);
    EnterIn(editor.txtSerial);
    // "x9" comes back as "X9": the stored text is upper-cased, and the field locks once a number
    // is stored.
    EXPECT_EQ(editor.txtSerial.Text(), QStringLiteral("X9"));
    EXPECT_FALSE(editor.txtSerial.Enabled());
    EXPECT_EQ(gCodeplug[SerialNumber], 'X');
    // Only two characters were typed, so the third serial byte is zero padding.
    EXPECT_EQ(gCodeplug[SerialNumber + 2], 0);
    EXPECT_TRUE(gDataChanged); // the number changed the image

    // With the field locked, hovering shows the read-only hint in status panel 1.
    editor.txtSerial_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(editor.sbStatusBar.PanelText(1), QStringLiteral("Serial Number (Read Only)"));
}

// Enter on more than ten characters shows only "Invalid Serial Number", with no question, and it
// empties the field without touching the image.
TEST_F(IdentityUiTest, SerialNumberLongerThanTenCharactersIsRefused)
{
    Open(WriteImage(QStringLiteral("noserial.cpg"), ImageWithoutSerial()));
    frmMain& editor = Editor();
    editor.txtSerial.SetEnabled(true);
    editor.txtSerial.SetText(QStringLiteral("abcdefghijk")); // reached the field before its limit was set
    const CodeplugBytes before = gCodeplug.Bytes();
    EnterIn(editor.txtSerial);
    EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Invalid Serial Number")});
    EXPECT_EQ(editor.txtSerial.Text(), QString());
    EXPECT_TRUE(editor.txtSerial.Enabled());
    EXPECT_EQ(gCodeplug.Bytes(), before);
    // Enter on the empty field writes ten zero bytes, then asks.
    MsgBoxScript::ClearShown();
    MsgBoxScript::Answer(vbYes);
    // Even an empty field goes through the Yes/No question; Yes writes zeros into all ten bytes.
    EnterIn(editor.txtSerial);
    EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Enter Current Serial Number to Radio ?")});
    for (int i = 0; i < SerialNumberSize; ++i)
        EXPECT_EQ(gCodeplug[SerialNumber + i], 0) << i;
}

// Each case writes ten serial bytes straight into the image; ShowSerial reads up to the first
// zero, and the field is enabled only when the resulting text is empty.
TEST_F(IdentityUiTest, ShowSerialEnablesTheFieldOnlyWhenItShowsNothing)
{
    const struct {
        const char* name;
        std::vector<int> bytes;
        const char* text;
    } cases[] = {
        {"not set", {255, 255, 255, 255, 255, 255, 255, 255, 255, 255}, ""},
        {"ten zeros", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
        {"zero first", {0, 'A', 'B', 0, 0, 0, 0, 0, 0, 0}, ""},
        {"number", {'S', 'N', '1', 0, 'X', 0, 0, 0, 0, 0}, "SN1"},
        {"ten characters", {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}, "0123456789"},
    };
    // Example: 'S','N','1',0,'X' shows "SN1", because reading stops at the zero; "zero first"
    // shows nothing although 'A','B' follow.
    for (const auto& c : cases) {
        for (int i = 0; i < SerialNumberSize; ++i)
            gCodeplug[SerialNumber + i] = c.bytes[i];
        ShowSerial();
        EXPECT_EQ(Editor().txtSerial.Text(), QString::fromLatin1(c.text)) << c.name;
        // An empty expected text (first char zero) means the field must be open for typing.
        EXPECT_EQ(Editor().txtSerial.Enabled(), *c.text == 0) << c.name;
    }
}

TEST_F(IdentityUiTest, LoadShowsVersionLabelsAndTheKitWithItsRegion)
{
    CodeplugBytes image = GoodImage(); // model 3, region 1
    // Sets four codeplug-version bytes and four firmware-version bytes for the version labels
    // checked below.
    for (int i = 0; i < 4; ++i) {
        image[CodeplugVersion + i] = std::vector<int>{1, 2, 10, 5}[i];
        image[FirmwareVersion + i] = std::vector<int>{1, 2, 3, 4}[i];
    }
    const char kit[] = "KTX28ZW4A0A"; // region 18, variant A
    // Copies the 11 kit characters without the string's terminating zero.
    for (int i = 0; i < 11; ++i)
        image[KitNumber + i] = kit[i];
    Open(WriteImage(QStringLiteral("versions.cpg"), image));
    frmMain& editor = Editor();
    EXPECT_EQ(editor.lblCodeplug.Caption(), QStringLiteral("R12.A0"));
    // The image held 5 in the fourth codeplug-version byte, but after loading it reads 0.
    EXPECT_EQ(gCodeplug[CodeplugVersion + 3], 0);
    // The firmware bytes 1, 2, 3 and 4 appear as the digits of "R12.34".
    EXPECT_EQ(editor.lblVersion.Caption(), QStringLiteral("R12.34"));
    EXPECT_EQ(editor.txtSuper.Text(), QStringLiteral("KTX28ZW4A0A"));
    EXPECT_FALSE(editor.txtSuper.Enabled());
    // The region byte is taken from the kit (18), not from the image's own value of 1.
    EXPECT_EQ(gCodeplug[RegionCode], 18);
    // Rewriting the region during a load does not set the changed mark.
    EXPECT_FALSE(gDataChanged);

    // A kit in lower case matches nothing: the region stays, the field is still locked.
    image[KitNumber] = 'k';
    image[KitNumber + 8] = 'B';
    Open(WriteImage(QStringLiteral("lower.cpg"), image));
    // An unmatched kit leaves the image's own region, 1.
    EXPECT_EQ(gCodeplug[RegionCode], 1);
    EXPECT_FALSE(editor.txtSuper.Enabled());
    EXPECT_EQ(editor.lblCodeplug.Caption(), QStringLiteral("R12.A1")); // model 3, variant B
    EXPECT_EQ(editor.lblVersion.Caption(), QStringLiteral("R12.34.UV2"));

    // No kit at all: the field is empty and open for typing.
    for (int i = 0; i < KitNumberSize; ++i)
        image[KitNumber + i] = 0;
    Open(WriteImage(QStringLiteral("nokit.cpg"), image));
    EXPECT_EQ(editor.txtSuper.Text(), QString());
    EXPECT_TRUE(editor.txtSuper.Enabled());
    EXPECT_EQ(gCodeplug[RegionCode], 1);
}

// Each typed key is checked on its own: a refused key shows "Invalid Password" and is dropped,
// while the keys around it stay.
TEST_F(IdentityUiTest, PasswordFieldAdmitsLettersAndDigitsOnly)
{
    OpenGoodFile();
    frmMain& editor = Editor();
    gDataChanged = false;
    TypeInto(editor.txtPassword, "ab-1");
    // "ab-1" keeps "ab1": only the '-' was refused, so exactly one box appears.
    EXPECT_EQ(editor.txtPassword.Text(), QStringLiteral("ab1"));
    EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Invalid Password")});
    EXPECT_EQ(MsgBoxScript::Shown()[0].title, QStringLiteral("Ostrelo CPS"));
    // Accepted keys mark the codeplug as changed.
    EXPECT_TRUE(gDataChanged);

    MsgBoxScript::ClearShown();
    // Backspace removes the '1', leaving "ab"; a space is then refused like '-'.
    QTest::keyClick(editor.txtPassword.Edit(), Qt::Key_Backspace);
    TypeInto(editor.txtPassword, " ");
    EXPECT_EQ(editor.txtPassword.Text(), QStringLiteral("ab"));
    EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Invalid Password")});

    // Text that arrives without a key press is refused whole.
    MsgBoxScript::ClearShown();
    // Set so the test can show that the refused-text path clears it.
    gToolbarDown = true;
    // SetText delivers text without key presses; a text holding any refused character empties the
    // whole field.
    editor.txtPassword.SetText(QStringLiteral("ab-cd"));
    EXPECT_EQ(editor.txtPassword.Text(), QString());
    EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Invalid Password")});
    EXPECT_FALSE(gToolbarDown);

    // Nine characters never fit.
    MsgBoxScript::ClearShown();
    // The ninth key is dropped without a message, because the field holds eight characters.
    TypeInto(editor.txtPassword, "abcdefghi");
    EXPECT_EQ(editor.txtPassword.Text(), QStringLiteral("abcdefgh"));
    EXPECT_TRUE(ShownPrompts().isEmpty());

    editor.txtPassword_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(editor.sbStatusBar.PanelText(1), QStringLiteral("Input Password 8 Characters"));
}

// StorePassword copies the field into the image unless gKeepPassword is set, in which case not one
// byte changes.
TEST_F(IdentityUiTest, StorePasswordCopiesTheFieldUnlessKept)
{
    OpenGoodFile();
    frmMain& editor = Editor();
    editor.txtPassword.SetText(QStringLiteral("ab12"));
    // A marker value used to show that StorePassword leaves this flag alone.
    gCodeplug[SerialWriteFlag] = 3;
    gKeepPassword = true;
    const CodeplugBytes before = gCodeplug.Bytes();
    StorePassword();
    EXPECT_EQ(gCodeplug.Bytes(), before);

    gKeepPassword = false;
    StorePassword();
    // The length, 4 for "ab12", goes into both length bytes.
    EXPECT_EQ(gCodeplug[PasswordLength], 4);
    EXPECT_EQ(gCodeplug[PasswordLength2], 4);
    // 97, 98, 49 and 50 are the ASCII codes of "ab12"; the rest of the eight-byte area is
    // zero-filled.
    const std::vector<int> bytes{97, 98, 49, 50, 0, 0, 0, 0};
    for (int i = 0; i < PasswordSize; ++i)
        EXPECT_EQ(gCodeplug[Password + i], bytes[i]) << i;
    EXPECT_EQ(gCodeplug[SerialWriteFlag], 3);

    // A save stores it into the file as well.
    const QString path = ProgramFile(QStringLiteral("pw.cpg"));
    // The save writes the stored password into the file as well.
    Save(path);
    const CodeplugBytes saved = FileImage(path);
    EXPECT_EQ(saved[PasswordLength], 4);
    EXPECT_EQ(saved[Password + 3], 50);
}

TEST_F(IdentityUiTest, KitNumberLoadsItsRegionalTemplate)
{
    InstallTemplate("V2_LACR.cpg");
    // The expected image is built from the kit table entry for the same kit number that is typed
    // below.
    const CodeplugBytes expected = BuildTemplateImage(*FindKit(QStringLiteral("KTX05ZW4A0A")));
    frmMain& editor = Editor();
    ASSERT_TRUE(editor.txtSuper.Enabled()); // the one field open before anything is loaded
    // Set beforehand, so the final EXPECT_TRUE shows that a template load keeps the mark and does
    // not clear it.
    gDataChanged = true;

    // Typed in lower case; the field shows it in upper case after the load.
    TypeInto(editor.txtSuper, "ktx05zw4a0a");
    EXPECT_EQ(editor.lblSuper.Caption(), PressEnter);
    EXPECT_EQ(editor.lblSuper.ForeColor(), vbRed);
    MsgBoxScript::Answer(vbYes);
    EnterIn(editor.txtSuper);

    ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
    EXPECT_EQ(MsgBoxScript::Shown()[0].prompt, QStringLiteral("Enter Current Regional Super Verodo Number to Radio ?"));
    EXPECT_EQ(MsgBoxScript::Shown()[0].title, QStringLiteral("Save ?"));
    EXPECT_EQ(MsgBoxScript::Shown()[0].buttons, vbYesNo);
    // The whole image must equal the built template, byte for byte.
    EXPECT_EQ(gCodeplug.Bytes(), expected);
    EXPECT_EQ(editor.txtSuper.Text(), QStringLiteral("KTX05ZW4A0A"));
    EXPECT_FALSE(editor.txtSuper.Enabled());
    EXPECT_EQ(editor.lblSuper.Caption(), QStringLiteral("Regional Super Verodo"));
    EXPECT_EQ(editor.lblSuper.ForeColor(), vbButtonText);
    // The template has no serial number: the field is open for one.
    EXPECT_EQ(editor.txtSerial.Text(), QString());
    EXPECT_TRUE(editor.txtSerial.Enabled());
    EXPECT_TRUE(editor.txtPassword.Enabled());
    // Loading a template enables writing to the radio.
    EXPECT_TRUE(MDIFormMain::Get().mnuWrite->Enabled());
    EXPECT_FALSE(gLoadingCodeplug);
    EXPECT_TRUE(gDataChanged); // a template load keeps the changed mark
}

// A serial number typed into a template is an edit: closing the program asks to save it.
TEST_F(IdentityUiTest, SerialNumberTypedAfterATemplateIsAskedAboutAtClose)
{
    InstallTemplate("V2_LACR.cpg");
    frmMain& editor = Editor();
    TypeInto(editor.txtSuper, "KTX05ZW4A0A");
    MsgBoxScript::Answer(vbYes);
    EnterIn(editor.txtSuper);
    ASSERT_TRUE(editor.txtSerial.Enabled());
    // The template load itself leaves the mark clear here, so the true value below comes from the
    // serial entry alone.
    ASSERT_FALSE(gDataChanged);

    TypeInto(editor.txtSerial, "ab12");
    MsgBoxScript::Answer(vbYes);
    EnterIn(editor.txtSerial);
    EXPECT_EQ(gCodeplug[SerialNumber], 'A');
    EXPECT_TRUE(gDataChanged);

    MsgBoxScript::ClearShown();
    // Cancel at the save question stops the close, so the main frame is still loaded.
    MsgBoxScript::Answer(vbCancel);
    MDIFormMain::Get().Widget()->close();
    EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Save Current Data to File ?")});
    EXPECT_TRUE(MDIFormMain::Loaded());
}

// A template load ends with the focus in the serial field; a protected template stays locked
// behind the password prompt, and the changed mark is kept either way.
TEST_F(IdentityUiTest, TemplateLoadEndsInTheSerialFieldOrBehindThePrompt)
{
    const struct {
        const char* name;
        bool protectedImage;
    } cases[] = {{"unprotected", false}, {"protected", true}};
    for (const auto& c : cases) {
        CodeplugBytes image = BuildTemplateImage(*FindKit(QStringLiteral("KTX05ZW4A0A")));
        if (c.protectedImage) {
            // Only the first length byte is set; after loading, the second one reads 1 (checked
            // below).
            image[Password] = 'Q';
            image[PasswordLength] = 1;
            image[PasswordLength2] = 0;
        }
        // Written under the template's file name, so the kit entry below loads this image; each
        // iteration overwrites it.
        WriteImage(QStringLiteral("V2_LACR.cpg"), image);
        // Opening an image without a serial number first leaves the kit field open, as the ASSERT
        // below checks.
        Open(WriteImage(QStringLiteral("blank-kit.cpg"), ImageWithoutSerial()));
        frmMain& editor = Editor();
        ASSERT_TRUE(editor.txtSuper.Enabled()) << c.name;
        gDataChanged = false;
        TypeInto(editor.txtSuper, "KTX05ZW4A0A");
        MsgBoxScript::Answer(vbYes);
        EnterIn(editor.txtSuper);

        MDIFormMain& frame = MDIFormMain::Get();
        EXPECT_FALSE(gLoadingCodeplug) << c.name;
        EXPECT_FALSE(gDataChanged) << c.name;
        EXPECT_EQ(frmProtection::IsVisible(), c.protectedImage) << c.name;
        EXPECT_EQ(frame.Enabled(), !c.protectedImage) << c.name;
        EXPECT_EQ(frame.mnuWrite->Enabled(), !c.protectedImage) << c.name;
        EXPECT_EQ(frame.tbToolBar->ButtonEnabled(4), !c.protectedImage) << c.name;
        EXPECT_EQ(editor.txtPassword.Enabled(), !c.protectedImage) << c.name;
        if (c.protectedImage) {
            EXPECT_EQ(gCodeplug[PasswordLength2], 1) << c.name;
            EXPECT_EQ(frmProtection::Get().Label1.Caption(), QStringLiteral("Codeplug is protected.")) << c.name;
            EXPECT_EQ(frmProtection::Get().lblPassWord.Caption(), QStringLiteral("Please enter password.")) << c.name;
            // The prompt must be dismissed before the next iteration opens another file.
            frmProtection::Get().cmdPassCancel_Click();
        } else {
            // The template carries no serial number: the field is open and has the focus.
            EXPECT_TRUE(editor.txtSerial.Enabled()) << c.name;
            EXPECT_TRUE(editor.txtSerial.HasFocus()) << c.name;
        }
    }
}

TEST_F(IdentityUiTest, TemplateIsReadLenientlyAndTheTypedKitGivesTheRegion)
{
    const CodeplugBytes good = GoodImage();
    Open(WriteImage(QStringLiteral("good.cpg"), good));
    // A template of 100 values behind any first line; its kit bytes are beyond its end.
    QByteArray data = "not the header\r\n";
    CodeplugBytes changed = good;
    // One value changed inside the first 100, so the test can see the template's values being
    // used.
    changed[TotTime] = 30;
    for (int k = 0; k < 100; ++k)
        data += ' ' + QByteArray::number(changed[k]) + " \r\n";
    WriteProgramFile(QStringLiteral("V2_LACR.cpg"), data);

    frmMain& editor = Editor();
    ASSERT_TRUE(editor.txtSuper.Enabled());
    TypeInto(editor.txtSuper, "KTX05ZW4A0A");
    MsgBoxScript::Answer(vbYes);
    EnterIn(editor.txtSuper);

    EXPECT_EQ(gCodeplug[TotTime], 30);
    EXPECT_EQ(gCodeplug[RegionCode], 3);
    EXPECT_EQ(KitNumberText(gCodeplug), QStringLiteral("KTX05ZW4A0A"));
    // Bytes beyond the template's 100 values keep the open file's contents, apart from the region
    // and kit bytes that come from the typed kit.
    for (int k = 100; k < CodeplugSize; ++k) {
        if (k != RegionCode && (k < KitNumber || k >= KitNumber + KitNumberSize)) {
            EXPECT_EQ(gCodeplug[k], good[k]) << "byte " << k;
        }
    }
    // Only the Yes/No question appears, with no read error.
    EXPECT_EQ(ShownPrompts().size(), 1); // only the question
}

TEST_F(IdentityUiTest, TemplateHeaderIsSkippedWholeEvenWithCommas)
{
    const CodeplugBytes expected = BuildTemplateImage(*FindKit(QStringLiteral("KTX05ZW4A0A")));
    QByteArray data = WriteCpg(expected);
    // The header text is replaced by one holding commas, which must not be read as value
    // separators.
    data.replace(0, qsizetype(sizeof(CpgHeader) - 1), "Ostrelo, programmer data file, V2 LACR");
    WriteProgramFile(QStringLiteral("V2_LACR.cpg"), data);

    frmMain& editor = Editor();
    TypeInto(editor.txtSuper, "KTX05ZW4A0A");
    MsgBoxScript::Answer(vbYes);
    EnterIn(editor.txtSuper);

    EXPECT_EQ(gCodeplug.Bytes(), expected);
    EXPECT_EQ(ShownPrompts().size(), 1); // only the question
}

TEST_F(IdentityUiTest, RefusedKitsLeaveTheFieldEmptyAndOpen)
{
    struct Case {
        const char* name;
        const char* typed;
        int answer;
        QStringList prompts;
    };
    const QString question = QStringLiteral("Enter Current Regional Super Verodo Number to Radio ?");
    const Case cases[] = {
        {"trailing blank", "KTX05ZW4A0A ", vbYes, {question, QStringLiteral("Region Code is not valid...")}},
        {"one short", "KTX05ZW4A0", vbYes, {question, QStringLiteral("Region Code is not valid...")}},
        {"answered No", "ktx05zw4a0a", vbNo, {question}},
    };
    const CodeplugBytes good = GoodImage();
    for (const Case& c : cases) {
        // Each case reopens the same file, so every refused kit starts from the same image.
        Open(WriteImage(QStringLiteral("good.cpg"), good));
        MsgBoxScript::ClearShown();
        frmMain& editor = Editor();
        TypeInto(editor.txtSuper, c.typed);
        MsgBoxScript::Answer(c.answer);
        EnterIn(editor.txtSuper);
        EXPECT_EQ(ShownPrompts(), c.prompts) << c.name;
        EXPECT_EQ(editor.txtSuper.Text(), QString()) << c.name;
        EXPECT_TRUE(editor.txtSuper.Enabled()) << c.name;
        EXPECT_FALSE(gLoadingCodeplug) << c.name;
        // A refused kit number is taken back: the image is the file's, and unchanged.
        for (int k = 0; k < CodeplugSize; ++k)
            EXPECT_EQ(gCodeplug[k], good[k]) << c.name << " byte " << k;
        EXPECT_FALSE(gDataChanged) << c.name;
    }
    // Leaving the kit field restores its label caption.
    Editor().txtSuper_LostFocus();
    EXPECT_EQ(Editor().lblSuper.Caption(), QStringLiteral("Regional Super Verodo"));
    Editor().txtSuper_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(Editor().sbStatusBar.PanelText(1), QStringLiteral("Input Regional Super Verodo Number 16 Characters"));
}

TEST_F(IdentityUiTest, MissingTemplateIsNamedAndChangesNothing)
{
    const CodeplugBytes good = GoodImage();
    Open(WriteImage(QStringLiteral("good.cpg"), good));
    MsgBoxScript::ClearShown();
    frmMain& editor = Editor();
    const QString model = editor.lblModel.Caption();
    // This kit's template, V2_EMEA1.cpg, is not installed in the program folder.
    TypeInto(editor.txtSuper, "KTX28ZW4A0A");
    MsgBoxScript::Answer(vbYes);
    EnterIn(editor.txtSuper);

    const QString path = ProgramFile(QStringLiteral("V2_EMEA1.cpg"));
    ASSERT_EQ(ShownPrompts().size(), 2);
    // The error names the full path after a CRLF.
    EXPECT_EQ(ShownPrompts()[1], QStringLiteral("The regional template could not be read:\r\n") + path);
    EXPECT_EQ(gCodeplug[RegionCode], good[RegionCode]);
    // Kit bytes are excluded from the comparison; every other byte, the region included, must
    // match the file.
    for (int k = 0; k < CodeplugSize; ++k) {
        if (k < KitNumber || k >= KitNumber + KitNumberSize) {
            EXPECT_EQ(gCodeplug[k], good[k]) << "byte " << k;
        }
    }
    // A failed template read leaves the model label unchanged as well.
    EXPECT_EQ(editor.lblModel.Caption(), model);
    EXPECT_EQ(editor.txtSuper.Text(), QString());
    EXPECT_TRUE(editor.txtSuper.Enabled());
    EXPECT_FALSE(gLoadingCodeplug);
}

} // namespace
