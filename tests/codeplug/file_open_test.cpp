// File > Open: the question about unsaved edits, the load into the editor, and refused files.
#include "codeplug_ui_fixture.h"

#include "channels/channel_grid.h"
#include "channels/channel_record.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/load_sequence.h"
#include "mainwindow/main_state.h"
#include "platform/msgbox.h"

namespace {
// Each test starts from CodeplugUiTest's set-up program and dialog scripts.
class FileOpenTest : public CodeplugUiTest {};

// After a clean load the image is shown unchanged, the load flag is cleared, and the commands that
// need an image are enabled.
TEST_F(FileOpenTest, LoadUnlocksTheEditorAsUnchanged)
{
    CodeplugBytes image = GoodImage();
    image[ModelCode] = 5; // single power: no list offers "Hi/Low Power"
    image[PasswordLength] = 5; // a length without password bytes is no protection
    gDataChanged = false;
    gChannelDataInvalid = true; // left over from an earlier fill; must not blank this file
    Open(WriteImage(QStringLiteral("a.cpg"), image));

    MDIFormMain& frame = MDIFormMain::Get();
    frmMain& editor = frmMain::Get();
    EXPECT_EQ(gCodeplug.Bytes(), image);
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_FALSE(gLoadingCodeplug);
    EXPECT_FALSE(gDataChanged);
    EXPECT_FALSE(gKeepButtonCodes);
    for (MenuItem* item : {frame.mnuFileSave, frame.mnuWrite, frame.mnuDefault})
        EXPECT_TRUE(item->Enabled()) << item->Caption().toStdString();
    // Toolbar button 2 follows File > Save; the refused-file test checks both together.
    EXPECT_TRUE(frame.tbToolBar->ButtonEnabled(2));
    EXPECT_TRUE(editor.txtPassword.Enabled());
    // After a load the serial field stays disabled while the password field is enabled.
    EXPECT_FALSE(editor.txtSerial.Enabled());
    // For model 5 the short-press lists hold nine entries, from Volume Set to Squelch.
    for (ComboBox* list : {&editor.cmbButton_S1, &editor.cmbButton_S2}) {
        EXPECT_EQ(list->ListCount(), 9);
        EXPECT_EQ(list->List(0), QStringLiteral("Volume Set"));
        EXPECT_EQ(list->List(8), QStringLiteral("Squelch"));
    }
    // The common dialog's title, flags, filter and CancelError are checked as the Open left them.
    const auto* dialog = &frame.dlgCommonDialog;
    EXPECT_EQ(dialog->DialogTitle, QStringLiteral("Open"));
    EXPECT_EQ(dialog->Flags, 4100);
    EXPECT_EQ(dialog->Filter, QStringLiteral("Programmer data file (*.cpg)|*.cpg"));
    EXPECT_TRUE(dialog->CancelError);
}

// File Open fills the short-press lists as the radio read does: the single-power models (model
// bytes 5 and 7) have no "Hi/Low Power" in any list, and every stored code keeps its entry.
TEST_F(FileOpenTest, ShortPressListsFollowTheModel)
{
    const struct {
        int model;
        int entries;
        const char* first;
    } cases[] = {{3, 10, "Hi/Low Power"}, {5, 9, "Volume Set"}, {7, 9, "Volume Set"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        CodeplugBytes image = GoodImage();
        image[ModelCode] = std::uint8_t(c.model);
        // These codes sit at different list positions when Hi/Low Power is absent, so a match by
        // position would show the wrong entry.
        image[ButtonS1] = 6; // Repeater/Talkaround, long press Volume Set
        image[ButtonL1] = 2;
        image[ButtonS2] = 5; // Scan, long press Nuisance Channel Delete
        image[ButtonL2] = 11;
        Open(WriteImage(QStringLiteral("model.cpg"), image));
        frmMain& editor = frmMain::Get();
        for (ComboBox* list : {&editor.cmbButton_S1, &editor.cmbButton_S2}) {
            EXPECT_EQ(list->ListCount(), c.entries);
            EXPECT_EQ(list->List(0), QString::fromLatin1(c.first));
        }
        // Only model 3 has Hi/Low Power, and only as the first entry, in the long-press lists too.
        for (ComboBox* list : {&editor.cmbButton_L1, &editor.cmbButton_L2})
            for (int i = 0; i < list->ListCount(); ++i)
                EXPECT_EQ(list->List(i) == QStringLiteral("Hi/Low Power"), c.entries == 10 && i == 0) << i;
        EXPECT_EQ(editor.cmbButton_S1.Text(), QStringLiteral("Repeater/Talkaround"));
        EXPECT_EQ(editor.cmbButton_L1.Text(), QStringLiteral("Volume Set"));
        // Filling the lists must not rewrite the button bytes.
        EXPECT_EQ(gCodeplug.Bytes(), image);
    }
}

// A password byte with length 4 marks the image as protected. A second length of 0 is set to the
// first length (4), while 6 is kept.
TEST_F(FileOpenTest, ProtectedImageStaysLockedBehindThePrompt)
{
    const struct {
        int length2;
        int expected;
    } cases[] = {{0, 4}, {6, 6}};
    for (const auto& c : cases) {
        CodeplugBytes image = GoodImage();
        image[Password] = 'K';
        image[PasswordLength] = 4;
        image[PasswordLength2] = std::uint8_t(c.length2);
        // Re-enabling the frame first makes each case show that the load itself disabled it.
        MDIFormMain::Get().SetEnabled(true);
        Open(WriteImage(QStringLiteral("locked.cpg"), image));
        EXPECT_EQ(gCodeplug[PasswordLength2], c.expected);
        EXPECT_FALSE(MDIFormMain::Get().Enabled());
        EXPECT_FALSE(MDIFormMain::Get().mnuWrite->Enabled());
        EXPECT_FALSE(MDIFormMain::Get().tbToolBar->ButtonEnabled(4));
        EXPECT_FALSE(frmMain::Get().txtPassword.Enabled());
        EXPECT_FALSE(frmMain::Get().fgChannel.Enabled());
        EXPECT_FALSE(gLoadingCodeplug);
        EXPECT_FALSE(gDataChanged);
    }
}

// The uppercase header is refused as in the reader tests. The error prompt keeps its trailing
// blanks, and nothing loaded before is lost.
TEST_F(FileOpenTest, RefusedFileLeavesEverythingAsItWas)
{
    const QString bad = WriteProgramFile(QStringLiteral("bad.cpg"), "OSTRELO PROGRAMMER DATA FILE\r\n 1 \r\n");
    MDIFormMain& frame = MDIFormMain::Get();
    frmMain& editor = frmMain::Get();
    const struct {
        const char* name;
        bool loadedFirst; // a good file is open and edited, its password field filled
    } cases[] = {{"blank editor", false}, {"edited codeplug", true}};
    for (const auto& c : cases) {
        if (c.loadedFirst) {
            OpenGoodFile();
            editor.txtPassword.SetText(QStringLiteral("abc1"));
            gCodeplug[TotTime] = 30;
            gDataChanged = true;
            // The edit makes Open ask about saving first, so a No is queued for that question.
            MsgBoxScript::Answer(vbNo); // do not save first
        }
        // These values are captured before the Open so the refusal can be checked against them.
        const CodeplugBytes before = gCodeplug.Bytes();
        const bool saveEnabled = frame.mnuFileSave->Enabled();
        const bool changed = gDataChanged;
        MsgBoxScript::ClearShown();
        Open(bad);
        EXPECT_TRUE(gOpenError) << c.name;
        EXPECT_TRUE(ShownPrompts().contains(QStringLiteral("Error! invalid data type     "))) << c.name;
        EXPECT_EQ(gCodeplug.Bytes(), before) << c.name;
        EXPECT_EQ(frame.mnuFileSave->Enabled(), saveEnabled) << c.name;
        EXPECT_EQ(frame.tbToolBar->ButtonEnabled(2), saveEnabled) << c.name;
        EXPECT_EQ(gDataChanged, changed) << c.name;
        EXPECT_FALSE(gLoadingCodeplug) << c.name;
        EXPECT_EQ(editor.txtPassword.Text(), c.loadedFirst ? QStringLiteral("abc1") : QString()) << c.name;
    }
}

// Unlike Default, a cancelled save still goes on to open the new file; only Cancel stops it. The
// dialog counts are: the open dialog alone, save plus open, or none.
TEST_F(FileOpenTest, UnsavedEditsAreOfferedForSavingFirst)
{
    enum class Then { OpensNew, StopsOpen };
    const struct {
        const char* name;
        int answer;
        bool saveCancelled; // answered Yes, then cancelled the save dialog
        Then then;
        int dialogs;
    } cases[] = {
        {"No", vbNo, false, Then::OpensNew, 1},
        {"Yes, saved", vbYes, false, Then::OpensNew, 2},
        {"Yes, save cancelled", vbYes, true, Then::OpensNew, 2},
        {"Cancel", vbCancel, false, Then::StopsOpen, 0},
    };
    CodeplugBytes other = GoodImage();
    other[TotTime] = 44;
    const QString otherPath = WriteImage(QStringLiteral("other.cpg"), other);
    const QString savedPath = ProgramFile(QStringLiteral("saved.cpg"));
    for (const auto& c : cases) {
        OpenGoodFile();
        gCodeplug[TotTime] = 33;
        gDataChanged = true;
        MsgBoxScript::ClearShown();
        DialogScript::Start();
        MsgBoxScript::Answer(c.answer);
        if (c.answer == vbYes) {
            if (c.saveCancelled)
                DialogScript::AnswerCancel();
            else
                DialogScript::AnswerFile(savedPath);
        }
        // Queued answers are taken in the order the dialogs appear, so the open-file answer comes
        // after any save answer.
        DialogScript::AnswerFile(otherPath);
        MDIFormMain::Get().mnuFileOpen_Click();

        ASSERT_FALSE(MsgBoxScript::Shown().isEmpty()) << c.name;
        const ShownMessage& box = MsgBoxScript::Shown().first();
        EXPECT_EQ(box.prompt, QStringLiteral("Save Current Data to File ?")) << c.name;
        EXPECT_EQ(box.title, QStringLiteral("Save ?")) << c.name;
        EXPECT_EQ(box.buttons, vbYesNoCancel | vbDefaultButton3) << c.name;
        EXPECT_EQ(DialogScript::ShownCount(), c.dialogs) << c.name;
        if (c.then == Then::OpensNew) {
            EXPECT_EQ(gCodeplug[TotTime], 44) << c.name;
            EXPECT_FALSE(gDataChanged) << c.name;
        } else {
            EXPECT_EQ(gCodeplug[TotTime], 33) << c.name;
            EXPECT_TRUE(gDataChanged) << c.name;
        }
        if (c.answer == vbYes && !c.saveCancelled) {
            EXPECT_EQ(FileImage(savedPath)[TotTime], 33) << c.name;
        }
    }
}

// The loads' channel check: a grid fill that could not decode the records is told once, then all
// sixteen records are blanked and shown blank; the rest of the image stays as loaded.
TEST_F(FileOpenTest, UndecodableChannelsAreReportedAndBlanked)
{
    // Programming channel 3 gives row 3 a decoded frequency, so the blanking below has something
    // visible to clear.
    CodeplugBytes image = GoodImage();
    const std::uint8_t programmed[ChannelRecordSize] = {0x10, 0xFD, 0x00, 0x40, 0x19, 0x01, 0x00, 0x00, 0x81, 0x80};
    for (int i = 0; i < ChannelRecordSize; ++i)
        image[ChannelRecordOffset(3) + i] = programmed[i];
    Open(WriteImage(QStringLiteral("channels.cpg"), image));
    frmMain& editor = frmMain::Get();
    ASSERT_FALSE(editor.fgChannel.TextMatrix(3, ColRxFreq).isEmpty());
    const CodeplugBytes before = gCodeplug.Bytes();

    MsgBoxScript::ClearShown();
    // The flag is set by hand, as a failed grid fill would leave it.
    gChannelDataInvalid = true;
    RecoverInvalidChannels();
    ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
    const ShownMessage& box = MsgBoxScript::Shown().first();
    EXPECT_EQ(box.prompt, QStringLiteral("Channel data is not valid..."));
    EXPECT_EQ(box.title, QStringLiteral("Ostrelo CPS"));
    EXPECT_EQ(box.buttons, vbOKOnly);
    EXPECT_FALSE(gChannelDataInvalid);
    // Only the sixteen records, starting at ChannelRecordBase, take the blank pattern; every other
    // byte matches the loaded image.
    for (int k = 0; k < CodeplugSize; ++k) {
        const bool inRecords = k >= ChannelRecordBase && k < ChannelRecordBase + 16 * ChannelRecordSize;
        const int expected = inRecords ? BlankChannelRecord[(k - ChannelRecordBase) % ChannelRecordSize] : before[k];
        EXPECT_EQ(gCodeplug[k], expected) << "byte " << k;
    }
    for (int row = 1; row <= 16; ++row) {
        EXPECT_TRUE(editor.fgChannel.TextMatrix(row, ColRxFreq).isEmpty()) << row;
        EXPECT_TRUE(editor.fgChannel.TextMatrix(row, ColTxFreq).isEmpty()) << row;
    }

    // A good fill is no failure: nothing is said and nothing blanked.
    MsgBoxScript::ClearShown();
    RecoverInvalidChannels();
    EXPECT_TRUE(MsgBoxScript::Shown().isEmpty());
}

// Neither a held toolbar nor a dialog closed without a file may load anything or leave the load
// flag set.
TEST_F(FileOpenTest, HeldToolbarOrCancelledDialogOpensNothing)
{
    OpenGoodFile();
    const CodeplugBytes before = gCodeplug.Bytes();
    // If this image were loaded it would differ from the good file, so any stray load would fail
    // the bytes check.
    const QString other = WriteImage(QStringLiteral("other.cpg"), CodeplugBytes{});
    gToolbarDown = true;
    Open(other);
    EXPECT_EQ(DialogScript::ShownCount(), 1); // only the first open's dialog
    gToolbarDown = false;
    // Restarting the script resets the dialog count. Then the Open with an empty path shows one
    // dialog and loads nothing.
    DialogScript::Start();
    Open(QString());
    EXPECT_EQ(DialogScript::ShownCount(), 1);
    EXPECT_EQ(gCodeplug.Bytes(), before);
    EXPECT_FALSE(gLoadingCodeplug);
    EXPECT_TRUE(ShownPrompts().isEmpty());
}
} // namespace
