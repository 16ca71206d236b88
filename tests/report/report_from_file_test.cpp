// The report of a real file: a .cpg with settings off their defaults, both buttons, three user
// tones, sixteen channels of varied options and tones and a scan list is opened through File >
// Open; the preview from the frame's menu and the print to a PDF then hold every heading, label
// and value in order, with the values as the settings panels, the grid and the tone boxes show them.
#include "codeplug/codeplug_ui_fixture.h"
#include "layout_checks.h"
#include "preview_session.h"

#include "channels/channel_record.h"
#include "channels/frequency_codec.h"
#include "codeplug/band_plan.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/main_state.h"
#include "mainwindow/settings_codec.h"
#include "print/drawing_record.h"
#include "print/printer_surface.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <initializer_list>

namespace {
class ReportFromFileTest : public CodeplugUiTest {
protected:
    void TearDown() override
    {
        DrawingRecord::Stop();
        DialogScript::Stop();
        CodeplugUiTest::TearDown();
    }

    // Model 3 (150 to 174 MHz), region 1: sixteen channels, each with its own frequencies,
    // squelch codes (carrier, TPL, DPL, inverted DPL, the user tones) and option bits.
    static CodeplugBytes RichImage()
    {
        CodeplugImage image;
        image.Assign(GoodImage());
        int options = 0;
        for (OptionSwitch on : {OptionSwitch::PowerSave, OptionSwitch::TalkbackScan, OptionSwitch::PrioScan,
                                OptionSwitch::TotEnable})
            options = WithOption(options, on, true);
        image[OptionFlags] = options;
        image[TotTime] = 45;        // 450 sec
        image[TotPenaltyTime] = 7;  // 7 sec
        image[ScanSpeedTime] = 25;  // 250 msec
        image[ScanDelayTime] = 3;   // 1500 msec
        image[LookBackTime] = 10;   // 2500 msec
        image[PrioScanChannel] = 7;
        image[ButtonS1] = 5;  // Scan
        image[ButtonL1] = 11; // Nuisance Channel Delete
        image[ButtonS2] = 1;  // Hi/Low Power
        image[ButtonL2] = 9;  // Battery Save Mode
        const int rxWords[3] = {1318, 1622, 2035}, txWords[3] = {885, 1000, 2503};
        for (int k = 0; k < 3; ++k) {
            image[UserToneRx + 2 * k] = rxWords[k] & 0xFF;
            image[UserToneRx + 2 * k + 1] = rxWords[k] >> 8;
            image[UserToneTx + 2 * k] = txWords[k] & 0xFF;
            image[UserToneTx + 2 * k + 1] = txWords[k] >> 8;
        }
        const int rxCodes[16] = {0, 1, 13, 42, 43, 100, 127, 128, 129, 130, 5, 0, 60, 20, 129, 128};
        const int txCodes[16] = {0, 2, 13, 30, 50, 127, 43, 130, 128, 0, 129, 8, 60, 0, 40, 1};
        for (int n = 1; n <= 16; ++n) {
            const int record = ChannelRecordOffset(n);
            const double rx = 150.0 + 0.5 * n + 0.00625 * (n % 3);
            auto put = [&](FrequencySide side, double mhz, double offset) {
                const auto encoded = EncodeFrequency(mhz, offset);
                ASSERT_TRUE(encoded) << n;
                for (int i = 0; i < 3; ++i)
                    image[CountOffset(n, side) + i] = encoded->countBytes[i];
                image[StepFlagOffset(n, side)] = encoded->stepFlag;
            };
            put(FrequencySide::Rx, rx, 45.1);
            if (n != 9) // channel 9 receives only
                put(FrequencySide::Tx, rx + 0.0125 * n, 0);
            image[record + RecRxSquelchCode] = rxCodes[n - 1];
            image[record + RecTxSquelchCode] = txCodes[n - 1];
            const int revBurst[3] = {0x00, 0x0C, 0x08};
            image[record + RecFlagsA] = (n % 2 ? HighPowerBit : 0) | (n == 9 ? RxOnlyBit : 0) |
                                        (n % 3 == 0 ? TightSquelchBit : 0) | (n % 4 == 1 ? DplTurnOffBit : 0) |
                                        revBurst[n % 3] | (n % 3 + 1);
            image[record + RecFlagsB] = (n % 2 == 0 ? WideBandBit : 0) | (n % 5 == 0 ? TxDplInvertBit : 0) |
                                        (n % 4 == 0 ? RxDplInvertBit : 0) | (n % 3 == 1 ? BusyLockoutBit : 0) |
                                        (n % 4 == 2 ? TalkaroundBit : 0);
        }
        for (int n : {1, 4, 7, 12, 16})
            PutIntoScanList(image, n);
        return image.Bytes();
    }

    // The report's values read from the editor's controls as the load left them.
    static ShownValues ShownByTheEditor()
    {
        frmMain& editor = frmMain::Get();
        const auto onOff = [](const CheckBox& box) { return OnOff(box.Value()); };
        ShownValues v;
        v.model = editor.lblModel.Caption();
        v.radio = {onOff(editor.chkPowerSaveEnable), onOff(editor.chkQuickKey), onOff(editor.chkTalkbakScan)};
        v.scanLeft = {onOff(editor.chkScanEnable), editor.txtScanSpeedTime.Text() + QStringLiteral(" msec"),
                      editor.txtScanDelayTime.Text() + QStringLiteral(" msec")};
        v.scanRight = {onOff(editor.chkPrioScanEnable), editor.txtPrioScanChNo.Text(),
                       editor.txtLookBackTime.Text() + QStringLiteral(" msec")};
        v.tot = {onOff(editor.chkTotEnable), editor.txtTotTime.Text() + QStringLiteral(" sec"),
                 editor.txtTotPenaltyTime.Text() + QStringLiteral(" sec")};
        // The report names the functions the button lists show, code 1 by its shorter name.
        const auto name = [](const ComboBox& list) {
            const QString shown = list.Text();
            return shown == QLatin1String("Hi/Low Power") ? QStringLiteral("Hi/Lo Power") : shown;
        };
        v.buttons = {name(editor.cmbButton_S1), name(editor.cmbButton_L1), name(editor.cmbButton_S2),
                     name(editor.cmbButton_L2)};
        for (int k = 0; k < 3; ++k) {
            v.toneRx[k] = editor.txtTPL_RxFrequency(k).Text() + QStringLiteral(" Hz");
            v.toneTx[k] = editor.txtTPL_TxFrequency(k).Text() + QStringLiteral(" Hz");
        }
        v.channels = gChannelCount;
        v.cell = [&editor](int n, int c) { return editor.fgChannel.TextMatrix(n, c); };
        for (const QString& entry : editor.LstScan.Items())
            v.scanMembers.push_back(entry.toInt());
        return v;
    }

    static QString RunTool(const QString& program, const QStringList& args)
    {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static QStringList Words(const QString& text)
    {
        return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
};

TEST_F(ReportFromFileTest, PreviewAndPdfShowTheOpenedFileAsTheEditorShowsIt)
{
    const CodeplugBytes bytes = RichImage();
    Open(WriteImage(QStringLiteral("rich.cpg"), bytes));
    ASSERT_FALSE(gOpenError);
    EXPECT_TRUE(ShownPrompts().isEmpty()) << ShownPrompts().join(QLatin1Char('|')).toStdString();

    // What the panels, the grid and the tone boxes made of the file.
    const ShownValues shown = ShownByTheEditor();
    EXPECT_EQ(shown.radio, (std::array<QString, 3>{"On", "Off", "On"}));
    EXPECT_EQ(shown.scanLeft, (std::array<QString, 3>{"Off", "250 msec", "1500 msec"}));
    EXPECT_EQ(shown.scanRight, (std::array<QString, 3>{"On", "7", "2500 msec"}));
    EXPECT_EQ(shown.tot, (std::array<QString, 3>{"On", "450 sec", "7 sec"}));
    EXPECT_EQ(shown.buttons,
              (std::array<QString, 4>{"Scan", "Nuisance Channel Delete", "Hi/Lo Power", "Battery Save Mode"}));
    EXPECT_EQ(shown.toneRx, (std::array<QString, 3>{"131.8 Hz", "162.2 Hz", "203.5 Hz"}));
    EXPECT_EQ(shown.toneTx, (std::array<QString, 3>{"88.5 Hz", "100.0 Hz", "250.3 Hz"}));
    EXPECT_EQ(shown.scanMembers, (std::vector<int>{1, 4, 7, 12, 16}));
    ASSERT_EQ(shown.channels, 16);
    EXPECT_FALSE(shown.model.isEmpty());
    CodeplugImage file;
    file.Assign(bytes);
    QStringList cells;
    for (int n = 1; n <= 16; ++n) {
        const ChannelRowTexts decoded = DecodeChannel(file, n, gAddIF != 0);
        for (int c = 1; c <= 13; ++c) {
            EXPECT_EQ(shown.cell(n, c), decoded[c].value_or(QString())) << "channel " << n << " column " << c;
            cells << shown.cell(n, c);
        }
    }
    for (const char* varied : {"^ TPL1$", "^ TPL2$", "^ TPL3$", "^ TPL: .*", "^ DPL: .*", "^ IDPL: .*", "^ CSQ$", "^12.5$",
                               "^240$", "^180$", "^Tight$", "^L$", "^$"})
        EXPECT_TRUE(cells.indexOf(QRegularExpression(QString::fromLatin1(varied))) >= 0) << varied;

    // Print Preview from the frame's menu: the recorded page holds the whole report in order.
    DrawingRecord::Start();
    ASSERT_TRUE(WithPreview([] { MDIFormMain::Get().mnuFilePrintPreview->Trigger(); }, [] {}, QuitPreview));
    const std::vector<DrawnItem> page = DrawingRecord::Items(QStringLiteral("Picture1"));
    ExpectLayout(page, PreviewExpectation(shown), [](const ExpectedText& e) { return e.x; }, 0.001);
    DrawingRecord::Stop();

    // Print to a PDF through the scripted printer and Save dialogs: the same report, now in the
    // inch layout a preview leaves, word for word in the order it is drawn.
    if (PrinterSurface::Installed())
        GTEST_SKIP() << "a printer is installed here; the PDF path needs none";
    const QString pdf = ProgramFile(QStringLiteral("rich.pdf"));
    DialogScript::Start();
    DialogScript::AnswerPrinter(1);
    DialogScript::AnswerFile(pdf);
    MDIFormMain::Get().mnuFilePrint->Trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    QStringList expected;
    for (const ExpectedText& item : PrintedExpectation(shown, true))
        expected << Words(item.text);
    const QStringList printed =
        Words(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}));
    EXPECT_EQ(printed.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
    EXPECT_TRUE(ShownPrompts().isEmpty());
}
} // namespace
