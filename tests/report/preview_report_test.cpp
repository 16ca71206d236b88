// The preview report: opened from the menu and the toolbar over a disabled frame, its recorded
// page holding every text of the report at its place, closing it by either way, and Print and
// Preview unavailable while the editor is locked.
#include "layout_checks.h"
#include "preview_session.h"
#include "report_fixture.h"

#include "channels/user_tones.h"
#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "print/cls_multi_pg_preview.h"
#include "print/drawing_record.h"
#include "print/frm_multi_pg_preview.h"
#include "print/print_state.h"
#include "print/printer_surface.h"
#include "report/report_commands.h"

#include <QDir>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace {
class PreviewReportTest : public ReportFixture {
protected:
    void TearDown() override
    {
        DrawingRecord::Stop();
        ReportFixture::TearDown();
    }

    static void Quit() { QuitPreview(); }
};

TEST_F(PreviewReportTest, PageHoldsEveryTextInOrderAtItsPlace)
{
    for (int region : {1, 4}) {
        LoadKnownCodeplug(region);
        const int channels = region == 1 ? 16 : 8;
        DrawingRecord::Start();
        ASSERT_TRUE(WithPreview([] { MDIFormMain::Get().mnuFilePrintPreview->Trigger(); }, [] {}, Quit));
        const std::vector<DrawnItem> items = DrawingRecord::Items(QStringLiteral("Picture1"));
        ExpectLayout(items, PreviewExpectation(channels), [](const ExpectedText& e) { return e.x; }, 0.001);
        if (channels == 16)
            ExpectReportFonts(items);

        // One page, every rule level with its row: the right box's rules stand at the left box's.
        int pageEnds = 0;
        for (const DrawnItem& item : items)
            pageEnds += item.kind == DrawnItem::PageEnd;
        EXPECT_EQ(pageEnds, 1) << "one page image saved";
        EXPECT_FALSE(gAdjustFirstY);
        EXPECT_TRUE(gPrintInInches);
        EXPECT_FALSE(gReport);
    }
}

// Rules of the side-by-side boxes: each right-box rule is drawn at the height of the left-box
// rule of its row, and both boxes' vertical rules run between the same top and bottom. The right
// edges are W - 4.5 and W - 0.75 for the engine's page width W, which is 8 whatever the paper.
TEST_F(PreviewReportTest, SideBySideBoxesShareTheirRules)
{
    LoadKnownCodeplug();
    DrawingRecord::Start();
    ASSERT_TRUE(WithPreview([] { MDIFormMain::Get().mnuFilePrintPreview->Trigger(); }, [] {}, Quit));
    std::vector<DrawnItem> left, right, verticalLeft, verticalRight;
    bool inScanType = false;
    for (const DrawnItem& item : DrawingRecord::Items(QStringLiteral("Picture1"))) {
        if (item.kind == DrawnItem::Text && item.text == QLatin1String("Scan Type"))
            inScanType = true;
        if (item.kind == DrawnItem::Text && item.text == QLatin1String("Time Out Timer (TOT)"))
            break;
        if (!inScanType || item.kind != DrawnItem::Line)
            continue;
        if (std::abs(item.y - item.y2) < 1e-9)
            (std::abs(item.x - 0.5) < 1e-6 ? left : right).push_back(item);
        else
            (item.x < 4.0 ? verticalLeft : verticalRight).push_back(item);
    }
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(right[i].y, left[i].y, 0.011) << "rule " << i;
        EXPECT_NEAR(left[i].x2, 8 - 4.5, 1e-6);
        EXPECT_NEAR(right[i].x, 4.3, 1e-6);
        EXPECT_NEAR(right[i].x2, 8 - 0.75, 1e-6);
    }
    ASSERT_EQ(verticalLeft.size(), 3u);
    ASSERT_EQ(verticalRight.size(), 3u);
    const double xs[2][3] = {{0.5, 2.1, 8 - 4.5}, {4.3, 5.9, 8 - 0.75}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(verticalLeft[i].x, xs[0][i], 1e-6);
        EXPECT_NEAR(verticalRight[i].x, xs[1][i], 1e-6);
        EXPECT_NEAR(verticalRight[i].y, verticalLeft[i].y, 1e-6);
        EXPECT_NEAR(verticalRight[i].y2, verticalLeft[i].y2, 1e-6);
    }
}

// The preview counts its rows by the image's channel count; a channel the grid has no row for
// (the editor shows 8 channels) is drawn with empty cells instead of failing the report.
TEST_F(PreviewReportTest, RowsFollowTheImagesChannelCount)
{
    LoadKnownCodeplug(4);
    gCodeplug[ChannelCount] = 16;
    DrawingRecord::Start();
    ASSERT_TRUE(WithPreview([] { MDIFormMain::Get().mnuFilePrintPreview->Trigger(); }, [] {}, Quit));
    QStringList texts;
    for (const DrawnItem& item : TextItems(DrawingRecord::Items(QStringLiteral("Picture1"))))
        texts << item.text;
    const int scanList = texts.indexOf(QStringLiteral("Scan List : "));
    ASSERT_GE(scanList, 0);
    EXPECT_EQ(texts.mid(scanList - 9, 9),
              (QStringList{QStringLiteral("TA8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                           QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"),
                           QStringLiteral("16")}));
    EXPECT_EQ(texts.mid(scanList), (QStringList{QStringLiteral("Scan List : "), QStringLiteral("2"),
                                                QStringLiteral("5"), QStringLiteral("16")}));
}

// A user tone refused while the preview shows is emptied without its message box; once the
// preview has closed the same refusal says "Invalid Frequency".
TEST_F(PreviewReportTest, ToneRefusalIsSilentWhileThePreviewShows)
{
    LoadKnownCodeplug();
    TextBox& box = frmMain::Get().txtTPL_RxFrequency(0);
    MsgBoxScript::ClearShown();
    ASSERT_TRUE(WithPreview([] { MDIFormMain::Get().mnuFilePrintPreview->Trigger(); },
                            [&] {
                                box.SetText(QStringLiteral("30.0"));
                                SaveTplRxFrequency(0);
                                EXPECT_TRUE(box.Text().isEmpty());
                            },
                            Quit));
    EXPECT_TRUE(ShownPrompts().isEmpty());
    box.SetText(QStringLiteral("30.0"));
    SaveTplRxFrequency(0);
    EXPECT_EQ(ShownPrompts(), QStringList{QStringLiteral("Invalid Frequency")});
    EXPECT_TRUE(box.Text().isEmpty());
}

// A build asked to stop before it starts draws nothing and shows no window.
TEST_F(PreviewReportTest, CancelledBuildDrawsNothing)
{
    LoadKnownCodeplug();
    DrawingRecord::Start();
    gCancelPreview = true;
    PreviewReport();
    gCancelPreview = false;
    EXPECT_FALSE(frmMultiPgPreview::Loaded());
    EXPECT_FALSE(gReport);
    EXPECT_TRUE(DrawingRecord::Items().empty());
}

TEST_F(PreviewReportTest, OpensFromMenuAndToolbarOverADisabledFrame)
{
    LoadKnownCodeplug();
    MDIFormMain& frame = MDIFormMain::Get();
    const std::function<void()> opens[] = {
        [&] { frame.mnuFilePrintPreview->Trigger(); },
        [&] { frame.tbToolBar->ClickButton(6); },
    };
    const std::function<void()> closes[] = {
        Quit,
        [] { frmMultiPgPreview::Get().Widget()->window()->close(); },
    };
    for (const auto& open : opens) {
        for (const auto& close : closes) {
            QString folder;
            const bool seen = WithPreview(
                open,
                [&] {
                    EXPECT_FALSE(frame.Enabled()) << "the frame waits behind the preview";
                    ASSERT_TRUE(gReport);
                    folder = gReport->TempPath();
                    EXPECT_TRUE(QFile::exists(gReport->PageImagePath(0)));
                },
                close);
            EXPECT_TRUE(seen);
            EXPECT_TRUE(frame.Enabled()) << "closing the preview gives the frame back";
            EXPECT_FALSE(frmMultiPgPreview::IsVisible());
            EXPECT_FALSE(folder.isEmpty());
            EXPECT_FALSE(QDir(folder).exists()) << "the page images went with the preview";
            EXPECT_FALSE(gReport);
        }
    }
}

// From start-up until a codeplug unlocks the editor.
TEST_F(PreviewReportTest, PrintAndPreviewUnavailableWhileTheEditorIsLocked)
{
    MDIFormMain& frame = MDIFormMain::Get();
    auto available = [&] {
        return std::vector<bool>{frame.mnuFilePrintPreview->Enabled(), frame.mnuFilePrint->Enabled(),
                                 frame.tbToolBar->ButtonEnabled(6), frame.tbToolBar->ButtonEnabled(7)};
    };
    EXPECT_EQ(available(), std::vector<bool>(4, false));
    // A locked editor's menu items do nothing when chosen.
    DialogScript::Start();
    frame.mnuFilePrintPreview->Trigger();
    frame.mnuFilePrint->Trigger();
    frame.tbToolBar->ClickButton(6);
    frame.tbToolBar->ClickButton(7);
    EXPECT_FALSE(frmMultiPgPreview::Loaded());
    EXPECT_EQ(DialogScript::ShownCount(), 0);
    DialogScript::Stop();
    LoadKnownCodeplug();
    EXPECT_EQ(available(), std::vector<bool>(4, true));
}

// Print before any preview in this run uses twips; after a preview, inches, from the menu too.
TEST_F(PreviewReportTest, PrintUsesInchesOnceAPreviewWasMade)
{
    if (PrinterSurface::Installed())
        GTEST_SKIP() << "a printer is installed here";
    LoadKnownCodeplug();
    gPrintInInches = false;
    const QString pdf = ProgramFile(QStringLiteral("report.pdf"));
    auto printScaleMode = [&] {
        DialogScript::Start();
        DialogScript::AnswerPrinter(1);
        DialogScript::AnswerFile(pdf);
        DrawingRecord::Start();
        MDIFormMain::Get().mnuFilePrint->Trigger();
        DialogScript::Stop();
        const std::vector<DrawnItem> items = DrawingRecord::Items(QStringLiteral("Printer"));
        return items.empty() ? -1 : items.front().scaleMode;
    };
    EXPECT_EQ(printScaleMode(), vbTwips);
    ASSERT_TRUE(WithPreview([] { MDIFormMain::Get().mnuFilePrintPreview->Trigger(); }, [] {}, Quit));
    EXPECT_EQ(printScaleMode(), vbInches);
    EXPECT_EQ(printScaleMode(), vbInches);
}

// The preview's Print button closes the preview and prints the report in inches.
TEST_F(PreviewReportTest, PrintFromThePreviewClosesItAndPrints)
{
    if (PrinterSurface::Installed())
        GTEST_SKIP() << "a printer is installed here";
    LoadKnownCodeplug();
    const QString pdf = ProgramFile(QStringLiteral("from-preview.pdf"));
    DialogScript::Start();
    DialogScript::AnswerPrinter(1);
    DialogScript::AnswerFile(pdf);
    DrawingRecord::Start();
    ASSERT_TRUE(WithPreview([] { MDIFormMain::Get().mnuFilePrintPreview->Trigger(); }, [] {},
                            [] { frmMultiPgPreview::Get().cmd_print.Press(); }));
    DoEvents();
    DialogScript::Stop();
    EXPECT_TRUE(QFile::exists(pdf));
    const QStringList printed = DrawingRecord::Texts(QStringLiteral("Printer"));
    EXPECT_TRUE(printed.contains(QStringLiteral("Ostrelo CPS Data Report")));
    EXPECT_TRUE(printed.contains(QStringLiteral(" 16")));
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
}
// Print clicked in the preview: the frame has the keys again while the report is printed and after,
// not a button of the preview that is gone.
TEST_F(PreviewReportTest, PrintClickedInThePreviewGivesTheKeysBackToTheFrame)
{
    if (PrinterSurface::Installed())
        GTEST_SKIP() << "a printer is installed here";
    LoadKnownCodeplug();
    DialogScript::Start();
    DialogScript::AnswerPrinter(1);
    DialogScript::AnswerFile(ProgramFile(QStringLiteral("clicked.pdf")));
    ASSERT_TRUE(WithPreview([] { MDIFormMain::Get().mnuFilePrintPreview->Trigger(); }, [] {}, [] {
        QTest::mouseClick(frmMultiPgPreview::Get().cmd_print.Widget(), Qt::LeftButton);
    }));
    DoEvents();
    DialogScript::Stop();
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isVisible()) << qPrintable(keys->objectName());
    EXPECT_EQ(keys->window(), MDIFormMain::Get().Widget()->window());
    EXPECT_TRUE(MDIFormMain::Get().Enabled());
}
} // namespace
