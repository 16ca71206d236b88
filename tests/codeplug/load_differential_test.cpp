// A codeplug opened after another shows exactly what a fresh program shows after opening it alone:
// every control, the grid's texts and colours, the report's texts and the image, over many
// ordered pairs of varied images.
#include "codeplug_ui_fixture.h"
#include "support/editor_snapshot.h"

#include "codeplug/codeplug_state.h"

#include <random>

namespace {

// Varied unprotected images: random bytes, with the model and band, the option byte, user tones,
// squelch codes and button codes drawn from values in use and values out of every table.
std::vector<CodeplugBytes> VariedImages(int count)
{
    std::mt19937 random(2604);
    const int models[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x0F, 0x13, 0x23, 0x33, 0x44, 0x1A, 0xFF};
    std::vector<CodeplugBytes> images;
    for (int n = 0; n < count; ++n) {
        CodeplugBytes b{};
        for (auto& byte : b)
            byte = std::uint8_t(random());
        for (int k = Password; k < Password + PasswordSize; ++k)
            b[k] = 0;
        b[ModelCode] = std::uint8_t(models[n % std::size(models)]);
        b[ChannelCount] = std::uint8_t(n % 5 == 0 ? 8 : 16);
        b[RegionCode] = std::uint8_t(n % 11 + 1);
        b[PrioScanChannel] = std::uint8_t(n % 16 + 1);
        if (n % 3 == 0) { // blank channels in a third of them: the grid then shows what the rest decode to
            for (int c = 0; c < 16; ++c)
                for (int i = 0; i < ChannelRecordSize; ++i)
                    b[ChannelRecordBase + ChannelRecordSize * c + i] = BlankChannelRecord[i];
        }
        if (n % 4 == 1) { // user tones that a radio holds, one of them 0
            for (int k = UserToneRx; k < UserToneTx + 6; k += 2) {
                const int word = 670 + int(random() % 1880);
                b[k] = std::uint8_t(word & 0xFF);
                b[k + 1] = std::uint8_t(word >> 8);
            }
            b[UserToneRx + 2] = b[UserToneRx + 3] = 0;
        }
        images.push_back(b);
    }
    return images;
}

class LoadDifferentialTest : public CodeplugUiTest {
protected:
    std::map<QString, QString> OpenAndSnapshot(const CodeplugBytes& image)
    {
        Open(WriteImage(QStringLiteral("image.cpg"), image));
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

TEST_F(LoadDifferentialTest, OpeningBAfterAShowsWhatAFreshProgramShowsForB)
{
    const std::vector<CodeplugBytes> images = VariedImages(20);
    std::vector<std::map<QString, QString>> fresh;
    for (const CodeplugBytes& image : images) {
        Restart();
        fresh.push_back(OpenAndSnapshot(image));
    }
    int failures = 0;
    for (std::size_t a = 0; a < images.size() && failures < 6; ++a) {
        Restart();
        Open(WriteImage(QStringLiteral("a.cpg"), images[a]));
        for (std::size_t b = 0; b < images.size() && failures < 6; ++b) {
            if (a == b)
                continue;
            // Each B opened after A alone: reopen A first.
            Open(WriteImage(QStringLiteral("a.cpg"), images[a]));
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
