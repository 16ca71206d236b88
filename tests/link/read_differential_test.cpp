// A codeplug read from the radio after another codeplug was open shows exactly what a fresh
// program shows after reading it alone: every control, the grid, the report's texts and the image.
#include "link_ui_fixture.h"
#include "support/editor_snapshot.h"
#include "support/varied_images.h"

#include "codeplug/cpg_format.h"
#include "link/frm_program.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"

namespace {

class ReadDifferentialTest : public LinkUiFixture {
protected:
    // Device > Read, then the dialog's Read button: the radio's image in the editor.
    std::map<QString, QString> ReadAndSnapshot(const CodeplugBytes& radio)
    {
        sim.Reset();
        sim.SetImage(radio);
        MDIFormMain::Get().mnuRead->Trigger();
        frmProgram* dialog = frmProgram::Loaded();
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            dialog->cmdRead.Press();
        EXPECT_EQ(frmProgram::Loaded(), nullptr);
        return EditorSnapshot();
    }
    void Restart()
    {
        CloseProgram();
        gCodeplug.Clear();
        StartProgram();
        MsgBoxScript::ClearShown();
    }
};

TEST_F(ReadDifferentialTest, ReadingBAfterAShowsWhatAFreshProgramShowsForB)
{
    const std::vector<CodeplugBytes> files = VariedImages(6, 11);
    // What the radio holds: varied images of the radio's own identity.
    std::vector<CodeplugBytes> radios = VariedImages(5, 12);
    for (CodeplugBytes& image : radios) {
        const CodeplugBytes fits = RadioImage(0);
        for (int k : {int(ModelCode), int(RegionCode), int(ChannelCount), CodeplugVersion + 3})
            image[k] = fits[k];
    }
    std::vector<std::map<QString, QString>> fresh;
    StartProgram();
    for (const CodeplugBytes& radio : radios) {
        Restart();
        fresh.push_back(ReadAndSnapshot(radio));
    }
    int failures = 0;
    for (std::size_t a = 0; a < files.size() && failures < 4; ++a) {
        for (std::size_t b = 0; b < radios.size() && failures < 4; ++b) {
            Restart();
            DialogScript::AnswerFile(WriteProgramFile(QStringLiteral("a.cpg"), WriteCpg(files[a])));
            MDIFormMain::Get().mnuFileOpen->Trigger();
            const QStringList differences = SnapshotDifferences(ReadAndSnapshot(radios[b]), fresh[b]);
            if (!differences.isEmpty()) {
                ++failures;
                ADD_FAILURE() << "file A = image " << a << ", radio B = image " << b << ":\n  "
                              << differences.join(QStringLiteral("\n  ")).toStdString();
            }
        }
    }
}

} // namespace
