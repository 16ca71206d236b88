// File > Default through the frame: the default settings and channel 1 for the radio's region and
// model, shown in the editor; every regional template saves and opens again.
#include "codeplug_ui_fixture.h"

#include "channels/channel_record.h"
#include "codeplug/codeplug_state.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/kit_table.h"

namespace {

class DefaultCommandTest : public CodeplugUiTest {};

TEST_F(DefaultCommandTest, Region18Model3GetsChannel1At150525)
{
    CodeplugBytes image = GoodImage();
    image[RegionCode] = 18;
    image[ModelCode] = 3;
    image[FirmwareVersion] = 1;
    Open(WriteImage(QStringLiteral("r18.cpg"), image));
    frmMain& editor = frmMain::Get();
    editor.txtPassword.SetText(QStringLiteral("pw12"));
    editor.sstMain.SetTab(1);
    gDataChanged = false;

    MDIFormMain::Get().mnuDefault->Trigger();

    const std::vector<int> record{68, 122, 0, 20, 94, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(gCodeplug[ChannelRecordBase + i], record[i]) << i;
    EXPECT_EQ(gCodeplug[SubBandBase + 1], 4);
    EXPECT_EQ(gCodeplug[RxStepFlagBase + 1], 1);
    EXPECT_EQ(gCodeplug[TxStepFlagBase + 1], 1);
    EXPECT_EQ(gCodeplug[OptionFlags], 236);
    EXPECT_EQ(gCodeplug[TotTime], 6);
    EXPECT_EQ(gCodeplug[UserToneRx], 176);
    // The button lists' selections: Monitor / Sticky Monitor, Scan / Nuisance Channel Delete.
    EXPECT_EQ(std::vector<int>({gCodeplug[ButtonS1], gCodeplug[ButtonL1], gCodeplug[ButtonS2], gCodeplug[ButtonL2]}),
              std::vector<int>({3, 4, 5, 11}));
    for (int i = 6; i < ChannelRecordSize; ++i)
        EXPECT_EQ(gCodeplug[ChannelRecordBase + i], BlankChannelRecord[i]) << i;
    for (int c = 2; c <= 16; ++c)
        EXPECT_EQ(gCodeplug[ChannelRecordOffset(c) + 2], 0xFC) << c;
    EXPECT_EQ(editor.fgChannel.TextMatrix(1, ColRxFreq), QStringLiteral("150.52500"));
    EXPECT_EQ(editor.fgChannel.TextMatrix(1, ColTxFreq), QStringLiteral("150.52500"));
    EXPECT_EQ(editor.sstMain.Tab(), 0);
    // The identity is kept: the password field (its removal would reach the radio at the next
    // write), and the image bytes behind the emptied serial field and firmware label.
    EXPECT_EQ(editor.txtPassword.Text(), QStringLiteral("pw12"));
    EXPECT_EQ(editor.txtSerial.Text(), QString());
    EXPECT_EQ(editor.lblVersion.Caption(), QString());
    for (int k = SerialNumber; k < SerialNumber + SerialNumberSize; ++k)
        EXPECT_EQ(gCodeplug[k], image[k]) << k;
    for (int k : {int(ModelCode), int(RegionCode), int(FirmwareVersion)})
        EXPECT_EQ(gCodeplug[k], image[k]) << k;
    EXPECT_TRUE(gDataChanged);
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

// Default replaces every channel, the scan list, buttons and timers at once: unsaved edits are
// offered for saving first, as File > Open and Exit offer them; nothing is asked without any.
TEST_F(DefaultCommandTest, UnsavedEditsAreOfferedForSavingFirst)
{
    const struct {
        const char* name;
        bool changed;
        int answer;         // to "Save Current Data to File ?"
        bool saveCancelled; // answered Yes, then cancelled the save dialog
        bool defaults;      // the command went on
        int dialogs;        // file dialogs shown
    } cases[] = {
        {"unchanged", false, 0, false, true, 0},
        {"No", true, vbNo, false, true, 0},
        {"Yes, saved", true, vbYes, false, true, 1},
        // As for Exit: nothing after the command would keep the edits.
        {"Yes, save cancelled", true, vbYes, true, false, 1},
        {"Cancel", true, vbCancel, false, false, 0},
    };
    const QString opened = WriteImage(QStringLiteral("radio.cpg"), GoodImage());
    const QString savedPath = ProgramFile(QStringLiteral("saved.cpg"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(opened);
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

        MDIFormMain::Get().mnuDefault->Trigger();

        if (c.changed) {
            ASSERT_EQ(MsgBoxScript::Shown().size(), 1);
            const ShownMessage& box = MsgBoxScript::Shown().first();
            EXPECT_EQ(box.prompt, QStringLiteral("Save Current Data to File ?"));
            EXPECT_EQ(box.title, QStringLiteral("Save ?"));
            EXPECT_EQ(box.buttons, vbYesNoCancel | vbDefaultButton3);
        } else {
            EXPECT_TRUE(ShownPrompts().isEmpty());
        }
        EXPECT_EQ(DialogScript::ShownCount(), c.dialogs);
        EXPECT_EQ(gCodeplug[TotTime], c.defaults ? 6 : 33);
        EXPECT_TRUE(gDataChanged);
        if (c.answer == vbYes && !c.saveCancelled) {
            EXPECT_EQ(FileImage(savedPath)[TotTime], 33) << "the edits were saved first";
        }
    }
}

// The lists of the single-power models lack "Hi/Low Power": Default still picks its functions by
// their codes there.
TEST_F(DefaultCommandTest, ButtonFunctionsAreChosenByCodeOnEveryModel)
{
    for (const int model : {5, 7, 3}) {
        SCOPED_TRACE(model);
        CodeplugBytes image = GoodImage();
        image[ModelCode] = std::uint8_t(model);
        const QString path = WriteImage(QStringLiteral("model.cpg"), image);
        CloseProgram();
        StartProgram(QLatin1Char('"') + path + QLatin1Char('"'));
        frmMain& editor = frmMain::Get();
        ASSERT_EQ(editor.cmbButton_S1.ListCount(), model == 3 ? 10 : 9);

        MDIFormMain::Get().mnuDefault->Trigger();

        EXPECT_EQ(std::vector<int>({gCodeplug[ButtonS1], gCodeplug[ButtonL1], gCodeplug[ButtonS2], gCodeplug[ButtonL2]}),
                  std::vector<int>({3, 4, 5, 11}));
        EXPECT_EQ(editor.cmbButton_S1.Text(), QStringLiteral("Monitor"));
        EXPECT_EQ(editor.cmbButton_L1.Text(), QStringLiteral("Sticky Monitor"));
        EXPECT_EQ(editor.cmbButton_S2.Text(), QStringLiteral("Scan"));
        EXPECT_EQ(editor.cmbButton_L2.Text(), QStringLiteral("Nuisance Channel Delete"));
    }
}

TEST_F(DefaultCommandTest, EveryRegionalTemplateSavesAndOpensAgainAfterDefault)
{
    for (const KitRow& kit : KitTable) {
        SCOPED_TRACE(kit.kit);
        const CodeplugBytes image = BuildTemplateImage(kit);
        gDataChanged = false;
        Open(WriteImage(QStringLiteral("template.cpg"), image));
        MDIFormMain::Get().mnuDefault_Click();
        FillToneBoxes();
        const QString path = ProgramFile(QStringLiteral("saved.cpg"));
        Save(path);
        ASSERT_FALSE(gSaveCancelled);
        const CodeplugBytes saved = FileImage(path);
        EXPECT_EQ(saved, gCodeplug.Bytes());
        EXPECT_EQ(saved[RegionCode], kit.regionCode);
        Open(path);
        EXPECT_EQ(gCodeplug.Bytes(), saved);
        EXPECT_TRUE(ShownPrompts().isEmpty());
        EXPECT_TRUE(MDIFormMain::Get().mnuWrite->Enabled());
    }
}

} // namespace
