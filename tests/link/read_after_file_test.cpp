// A read from the radio over a codeplug the editor already holds: unsaved edits are offered for
// saving first, as File > Open and Exit offer them, and the file the codeplug came from is no
// longer proposed as the name to save the radio's codeplug under.
#include "link_ui_fixture.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/cpg_format.h"
#include "link/frm_program.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "support/file_dialog_user.h"

#include <QFileInfo>

namespace {

class ReadAfterFileTest : public LinkUiFixture {
protected:
    // File > Open, through the scripted dialog, of a codeplug whose time-out time (20) differs
    // from the radio's (18).
    void OpenFile(const QString& name)
    {
        CodeplugBytes image = RadioImage(2);
        image[TotTime] = 20;
        DialogScript::AnswerFile(WriteProgramFile(name, WriteCpg(image)));
        MDIFormMain::Get().mnuFileOpen->Trigger();
        ASSERT_EQ(gCodeplug[TotTime], 20) << "the file opened";
        ASSERT_NE(radioImage[TotTime], 20);
    }
};

TEST_F(ReadAfterFileTest, UnsavedEditsAreOfferedForSavingBeforeTheRead)
{
    const struct {
        const char* name;
        bool changed;
        int answer;          // to "Save Current Data to File ?"
        bool saveCancelled;  // answered Yes, then cancelled the save dialog
        bool readGoesOn;     // the programming dialog comes
        int dialogs;         // file dialogs shown
    } cases[] = {
        {"unchanged", false, 0, false, true, 0},
        {"No", true, vbNo, false, true, 0},
        {"Yes, saved", true, vbYes, false, true, 1},
        // As for Open: the programming dialog that follows still lets the user stop.
        {"Yes, save cancelled", true, vbYes, true, true, 1},
        {"Cancel", true, vbCancel, false, false, 0},
    };
    const QString savedPath = ProgramFile(QStringLiteral("saved.cpg"));
    StartProgram();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFile(QStringLiteral("fleet1.cpg"));
        gCodeplug[TotTime] = 33; // an edit
        gDataChanged = c.changed;
        MsgBoxScript::ClearShown();
        DialogScript::Start();
        if (c.answer)
            MsgBoxScript::Answer(c.answer);
        if (c.answer == vbYes) {
            if (c.saveCancelled)
                DialogScript::AnswerCancel();
            else
                DialogScript::AnswerFile(savedPath);
        }

        MDIFormMain::Get().mnuRead->Trigger();

        if (c.changed) {
            ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
            const ShownMessage& box = MsgBoxScript::Shown().first();
            EXPECT_EQ(box.prompt, QStringLiteral("Save Current Data to File ?"));
            EXPECT_EQ(box.title, QStringLiteral("Save ?"));
            EXPECT_EQ(box.buttons, vbYesNoCancel | vbDefaultButton3);
        } else {
            EXPECT_TRUE(ShownPrompts().isEmpty()) << ShownPrompts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(DialogScript::ShownCount(), c.dialogs);
        if (c.answer == vbYes && !c.saveCancelled) {
            const CpgReadResult saved = ReadCpgFile(savedPath);
            ASSERT_EQ(saved.status, CpgReadStatus::Ok);
            EXPECT_EQ(saved.bytes[TotTime], 33) << "the edits were saved before the read";
        }
        frmProgram* dialog = frmProgram::Loaded();
        ASSERT_EQ(dialog != nullptr, c.readGoesOn);
        if (!dialog) {
            EXPECT_EQ(gCodeplug[TotTime], 33) << "the edits are still in the editor";
            EXPECT_TRUE(gDataChanged);
            EXPECT_TRUE(MDIFormMain::Get().Enabled());
            continue;
        }
        dialog->cmdRead.Press();
        EXPECT_EQ(frmProgram::Loaded(), nullptr) << "the read succeeded";
        EXPECT_EQ(gCodeplug[TotTime], radioImage[TotTime]) << "the radio's codeplug is in the editor";
    }
}

// The radio's codeplug is not the file opened before: Save proposes no name (a second radio's
// read saved over the first radio's file otherwise), and still starts in that file's folder.
TEST_F(ReadAfterFileTest, SaveAfterAReadProposesNoEarlierFileName)
{
    StartProgram();
    OpenFile(QStringLiteral("fleet1.cpg"));
    DialogScript::Stop(); // the real Save dialog
    const auto save = [] { MDIFormMain::Get().mnuFileSave->Trigger(); };
    FileDialogSeen seen = MeetFileDialogs(save, QString());
    EXPECT_EQ(seen.name, QStringLiteral("fleet1.cpg")) << "before the read, the file opened";

    frmProgram* dialog = (MDIFormMain::Get().mnuRead->Trigger(), frmProgram::Loaded());
    ASSERT_NE(dialog, nullptr);
    dialog->cmdRead.Press();
    ASSERT_EQ(gCodeplug[TotTime], radioImage[TotTime]) << "the read succeeded";

    seen = MeetFileDialogs(save, QString());
    EXPECT_EQ(seen.dialogs, 1);
    EXPECT_EQ(seen.name, QString());
    EXPECT_EQ(seen.folder, QFileInfo(ProgramDir()).absoluteFilePath());
}

} // namespace
