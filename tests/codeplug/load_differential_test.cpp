// A codeplug opened after another shows exactly what a fresh program shows after opening it alone:
// every control, the grid's texts and colours, the report's texts and the image, over many
// ordered pairs of varied images.
#include "codeplug_ui_fixture.h"
#include "support/editor_snapshot.h"
#include "support/varied_images.h"

#include "codeplug/codeplug_state.h"
#include "codeplug/frm_protection.h"

namespace {

class LoadDifferentialTest : public CodeplugUiTest {
protected:
    std::map<QString, QString> OpenAndSnapshot(const CodeplugBytes& image)
    {
        Open(WriteImage(QStringLiteral("image.cpg"), image));
        const std::map<QString, QString> shown = EditorSnapshot();
        GiveUpThePrompt();
        return shown;
    }
    // A protected codeplug's prompt is cancelled, as a user must before opening another file.
    static void GiveUpThePrompt()
    {
        if (frmProtection::IsVisible())
            frmProtection::Get().cmdPassCancel.Press();
    }
    void Restart()
    {
        CloseProgram();
        gCodeplug.Clear();
        StartProgram();
        MsgBoxScript::ClearShown();
    }
};

TEST_F(LoadDifferentialTest, OpeningBAfterAShowsWhatAFreshProgramShowsForB)
{
    const std::vector<CodeplugBytes> images = VariedImages(20, 2604, true);
    std::vector<std::map<QString, QString>> fresh;
    for (const CodeplugBytes& image : images) {
        Restart();
        fresh.push_back(OpenAndSnapshot(image));
    }
    int failures = 0;
    for (std::size_t a = 0; a < images.size() && failures < 6; ++a) {
        Restart();
        for (std::size_t b = 0; b < images.size() && failures < 6; ++b) {
            if (a == b)
                continue;
            // Each B opened after A alone: reopen A first.
            Open(WriteImage(QStringLiteral("a.cpg"), images[a]));
            GiveUpThePrompt();
            const QStringList differences = SnapshotDifferences(OpenAndSnapshot(images[b]), fresh[b]);
            if (!differences.isEmpty()) {
                ++failures;
                ADD_FAILURE() << "A = image " << a << ", B = image " << b << ":\n  "
                              << differences.join(QStringLiteral("\n  ")).toStdString();
            }
        }
    }
}

} // namespace
