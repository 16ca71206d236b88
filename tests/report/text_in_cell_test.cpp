// Every text of the report stays clear of the rule that ends its cell: on the preview's page
// image, in the recorded drawing of the printed page, and on the PDF's page, with the widest
// texts the grid can hold in each column.
#include "pdf_tools.h"
#include "preview_session.h"
#include "report_fixture.h"
#include "support/shots.h"

#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "print/drawing_record.h"
#include "print/frm_multi_pg_preview.h"
#include "print/printer_surface.h"
#include "print/recording_surface.h"
#include "report/printed_report_layout.h"
#include "report/report_commands.h"
#include "report/report_data_from_editor.h"

#include <QFile>
#include <QFontMetricsF>

namespace {

// A vertical rule of a page image: the columns it covers and the rows it runs.
struct VerticalRule {
    int x0, x1, y0, y1;
};

bool Dark(const QImage& page, int x, int y) { return qGray(page.pixel(x, y)) < 160; }

std::vector<VerticalRule> VerticalRules(const QImage& page, int minRun)
{
    std::vector<VerticalRule> rules;
    for (int x = 0; x < page.width(); ++x) {
        int run = 0;
        for (int y = 0; y <= page.height(); ++y) {
            if (y < page.height() && Dark(page, x, y)) {
                ++run;
                continue;
            }
            if (run >= minRun) {
                const int y0 = y - run, y1 = y - 1;
                if (!rules.empty() && rules.back().x1 + 1 == x && rules.back().y0 == y0)
                    rules.back().x1 = x; // a rule wider than one column
                else
                    rules.push_back({x, x, y0, y1});
            }
            run = 0;
        }
    }
    // A rule's soft edge (a rule between device pixels) belongs to the rule, not to a text.
    for (VerticalRule& rule : rules) {
        const auto grey = [&](int x) {
            int rows = 0;
            for (int y = rule.y0; y <= rule.y1; ++y)
                rows += qGray(page.pixel(x, y)) < 235;
            return rows >= 0.9 * (rule.y1 - rule.y0 + 1);
        };
        while (rule.x0 > 0 && grey(rule.x0 - 1))
            --rule.x0;
    }
    return rules;
}

// The rows of a horizontal rule (a dark run longer than any text).
bool HorizontalRuleRow(const QImage& page, int y, int minRun)
{
    int run = 0;
    for (int x = 0; x < page.width(); ++x) {
        run = Dark(page, x, y) ? run + 1 : 0;
        if (run >= minRun)
            return true;
    }
    return false;
}

// Where text ink comes within `clearance` pixels of the left side of a vertical rule: "x,y" of
// each such rule and row, rows crossed by a horizontal rule left out.
QStringList InkAgainstRules(const QImage& page, int clearance, int minRun)
{
    QStringList touching;
    for (const VerticalRule& rule : VerticalRules(page, minRun)) {
        for (int y = rule.y0 + 2; y <= rule.y1 - 2; ++y) {
            if (HorizontalRuleRow(page, y, minRun) || HorizontalRuleRow(page, y - 1, minRun) ||
                HorizontalRuleRow(page, y + 1, minRun))
                continue;
            for (int x = rule.x0 - clearance; x < rule.x0; ++x)
                if (x >= 0 && qGray(page.pixel(x, y)) < 240) {
                    touching << QStringLiteral("%1,%2").arg(rule.x0).arg(y);
                    break;
                }
        }
    }
    touching.removeDuplicates();
    if (touching.size() > 12)
        touching = touching.mid(0, 12) << QStringLiteral("and %1 more").arg(touching.size() - 12);
    return touching;
}

class TextInCellTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        LoadKnownCodeplug();
        // The widest texts each column shows, two kinds of rows.
        const char* wide[2][13] = {
            {"469.99375", " TPL: 254.1 Hz", "Normal", "2", "469.99375", " TPL: 127.3 Hz", "2W", "Off", "Off", "None",
             "Off", "12.5", "Off"},
            {"403.00625", " IDPL: 754", "Tight", "1", "403.00625", " IDPL: 754", "2W", "On", "On", "240", "On", "25",
             "On"}};
        FlexGrid& grid = frmMain::Get().fgChannel;
        for (int n = 1; n < grid.Rows(); ++n)
            for (int c = 1; c <= 13; ++c)
                grid.SetTextMatrix(n, c, QString::fromLatin1(wide[n % 2][c - 1]));
    }
    void TearDown() override
    {
        DialogScript::Stop();
        ReportFixture::TearDown();
    }
};

TEST_F(TextInCellTest, PreviewPageKeepsEveryTextOffItsRule)
{
    QImage page;
    ASSERT_TRUE(WithPreview([] { MDIFormMain::Get().mnuFilePrintPreview->Trigger(); },
                            [&] { page = frmMultiPgPreview::Get().Picture1.Surface().Picture(); }, QuitPreview));
    ASSERT_FALSE(page.isNull());
    SaveShot(page, QStringLiteral("preview-page.png"));
    // 1.5 points of the page (two pixels of the preview) between a text and its rule.
    EXPECT_EQ(InkAgainstRules(page, 2, 30).join(QLatin1Char(' ')).toStdString(), "");
}

TEST_F(TextInCellTest, PrintedPageKeepsEveryTextOffItsRule)
{
    if (PrinterSurface::Installed())
        GTEST_SKIP() << "a printer is installed here; the PDF path needs none";
    const QString pdf = ProgramFile(QStringLiteral("report.pdf"));
    for (bool inches : {false, true}) {
        QFile::remove(pdf);
        gPrintInInches = inches;
        DialogScript::Start();
        DialogScript::AnswerPrinter(1);
        DialogScript::AnswerFile(pdf);
        MDIFormMain::Get().mnuFilePrint->Trigger();
        const QImage page = PdfPageImage(pdf, 1, 288);
        ASSERT_FALSE(page.isNull());
        SaveShot(page, QStringLiteral("pdf-page-%1.png").arg(inches ? "inches" : "twips"));
        // 1.5 points of paper between the end of a text and its rule.
        EXPECT_EQ(InkAgainstRules(page, 6, 90).join(QLatin1Char(' ')).toStdString(), "") << (inches ? "inches" : "twips");
    }
}

// The printed layout's own record, in both units: each text ends at least 2 points before the
// first vertical rule to its right that runs beside it.
TEST_F(TextInCellTest, RecordedPrintedPageKeepsEveryTextOffItsRule)
{
    for (bool inches : {false, true}) {
        RecordingSurface page(8.0, 10.5, 600, QStringLiteral("Page"));
        page.SetScaleMode(inches ? vbInches : vbTwips);
        DrawPrintedReport(page, ReportDataFromEditor(), inches, [&page] { page.NewPage(); });
        const double clearance = inches ? 2.0 / 72 : 2.0 * 20;
        std::vector<DrawnItem> rules;
        for (const DrawnItem& item : page.Items())
            if (item.kind == DrawnItem::Line && item.x == item.x2)
                rules.push_back(item);
        QStringList touching;
        int texts = 0;
        for (const DrawnItem& item : page.Items()) {
            if (item.kind != DrawnItem::Text)
                continue;
            ++texts;
            page.SetFontName(item.fontName);
            page.SetFontSize(item.fontSize);
            page.SetFontBold(item.bold);
            const double right = item.x + page.TextWidth(item.text);
            const double middle = item.y + page.TextHeight() / 2;
            for (const DrawnItem& rule : rules)
                if (rule.page == item.page && rule.x > item.x && std::min(rule.y, rule.y2) < middle &&
                    std::max(rule.y, rule.y2) > middle && right > rule.x - clearance)
                    touching << QStringLiteral("%1 (%2 pt)").arg(item.text).arg(item.fontSize);
        }
        EXPECT_GT(texts, 200);
        touching.removeDuplicates();
        EXPECT_EQ(touching.join(QStringLiteral(", ")).toStdString(), "") << (inches ? "inches" : "twips");
    }
}

} // namespace
