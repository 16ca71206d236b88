// What the reader sees of the report in the preview window: the whole-page (Fit) view keeps every
// rule of the page image at two screen sizes, and nothing of the page shows through beside the
// horizontal bar. The window is looked at as rendered pixels.
#include "preview_session.h"
#include "report_fixture.h"
#include "support/activation.h"

#include "mainwindow/mdi_form_main.h"
#include "platform/events.h"
#include "print/frm_multi_pg_preview.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cmath>

namespace {
// A horizontal rule of a page image: its row and the columns it spans.
struct Rule {
    int y, x0, x1;
};

// Rows holding a run of at least minRun pixels darker than `ink` (text never runs that far).
std::vector<Rule> HorizontalRules(const QImage& image, int ink, int minRun)
{
    std::vector<Rule> rules;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x <= image.width(); ++x) {
            if (x < image.width() && qGray(image.pixel(x, y)) < ink) {
                ++run;
                continue;
            }
            if (run >= minRun)
                rules.push_back({y, x - run, x - 1});
            run = 0;
        }
    }
    return rules;
}

// Whether the fitted view holds the page's rule: a row near where it lands, darker than the
// paper along most of the rule's length.
bool RuleShown(const QImage& view, const Rule& rule, double scale, QPoint origin)
{
    const double y = origin.y() + (rule.y + 0.5) * scale;
    const int x0 = origin.x() + int(std::ceil(rule.x0 * scale)), x1 = origin.x() + int(std::floor((rule.x1 + 1) * scale)) - 1;
    for (int row = int(std::floor(y)) - 1; row <= int(std::floor(y)) + 1; ++row) {
        if (row < 0 || row >= view.height())
            continue;
        int dark = 0;
        for (int x = x0; x <= x1; ++x)
            dark += qGray(view.pixel(x, row)) < 215;
        if (dark >= 0.9 * (x1 - x0 + 1))
            return true;
    }
    return false;
}

class PreviewViewTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        LoadKnownCodeplug();
    }
    // Opens the report's preview, sizes its window as a screen of width x height pixels would,
    // and runs `look` on it.
    static void OnPreviewSized(int width, int height, const std::function<void(frmMultiPgPreview&)>& look)
    {
        const bool seen = WithPreview([] { MDIFormMain::Get().mnuFilePrintPreview->Trigger(); },
                                      [&] {
                                          frmMultiPgPreview& preview = frmMultiPgPreview::Get();
                                          preview.Move(0, 0, width * 15, height * 15);
                                          ActivateElsewhereAndBack(preview.Widget());
                                          look(preview);
                                      },
                                      QuitPreview);
        ASSERT_TRUE(seen);
    }
    // Saves a look at the window for a person, when OSTRELO_SHOTS names a folder.
    static void Shot(QWidget* window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("OSTRELO_SHOTS");
        if (!folder.isEmpty())
            window->grab().save(folder + QLatin1Char('/') + name);
    }
};

TEST_F(PreviewViewTest, FitViewKeepsEveryRuleOfThePage)
{
    for (const QSize screen : {QSize(1600, 1000), QSize(800, 600)}) {
        OnPreviewSized(screen.width(), screen.height(), [&](frmMultiPgPreview& preview) {
            const QImage page = preview.Picture1.Surface().Picture();
            const std::vector<Rule> rules = HorizontalRules(page, 128, 100);
            ASSERT_GE(rules.size(), 30u) << "the report's boxes and channel table";
            Shot(preview.Widget(), QStringLiteral("preview-%1x%2.png").arg(screen.width()).arg(screen.height()));

            QTest::mouseClick(preview.cmdFullPage.Widget(), Qt::LeftButton);
            ASSERT_TRUE(preview.picFullPage.Visible());
            Shot(preview.Widget(), QStringLiteral("fit-%1x%2.png").arg(screen.width()).arg(screen.height()));
            // The page lands in the view by one scale, centred across or down.
            const QImage view = preview.picFullPage.Surface().Image();
            const double scale = std::min(double(view.width()) / page.width(), double(view.height()) / page.height());
            ASSERT_LT(scale, 1.0);
            const QPoint origin(int((view.width() - page.width() * scale) / 2), int((view.height() - page.height() * scale) / 2));
            int missing = 0;
            for (const Rule& rule : rules)
                if (!RuleShown(view, rule, scale, origin)) {
                    ++missing;
                    ADD_FAILURE() << "rule at page row " << rule.y << " missing in the " << screen.width() << " x "
                                  << screen.height() << " view";
                }
            EXPECT_EQ(missing, 0);
            QTest::mouseClick(preview.cmdFullPage.Widget(), Qt::LeftButton);
        });
    }
}

// At 800 x 600 the horizontal bar ends 500 twips short of the vertical one; that corner shows
// the window's own background, not the page moving under it.
TEST_F(PreviewViewTest, AreaBesideTheHorizontalBarIsPainted)
{
    OnPreviewSized(800, 600, [](frmMultiPgPreview& preview) {
        ASSERT_TRUE(preview.picHScroll.Visible());
        QTest::keyClick(preview.Picture1.Widget(), Qt::Key_Down);
        const QImage window = preview.Widget()->grab().toImage();
        const QWidget* bar = preview.HScroll1.Widget();
        const QPoint barEnd = bar->mapTo(preview.Widget(), QPoint(bar->width(), 0));
        const int right = preview.VScroll1.Visible() ? preview.VScroll1.Widget()->mapTo(preview.Widget(), QPoint(0, 0)).x()
                                                     : window.width();
        ASSERT_LT(barEnd.x() + 4, right);
        const QColor background = preview.Widget()->palette().color(QPalette::Window);
        int other = 0;
        for (int y = barEnd.y() + 1; y < barEnd.y() + bar->height() - 1; ++y)
            for (int x = barEnd.x() + 1; x < right - 1; ++x)
                other += window.pixelColor(x, y) != background;
        EXPECT_EQ(other, 0) << "pixels of the page show through beside the bar";
    });
}
} // namespace
