// The engine's document and page operations: the private page folder and its images, the canvas
// and scroll ranges taken from the printer's page, page numbers, header and footer, the page-end
// test and the one-shot first-line adjustment.
#include "engine_fixture.h"

#include "print/printer_surface.h"
#include "platform/runtime_error.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QWidget>
#include <cmath>

namespace {
class EngineDocumentTest : public EngineFixture {};

TEST_F(EngineDocumentTest, OnePageDocumentLeavesOneBitmapInItsPrivateFolder)
{
    // Files of others in TEMP, one with a page image's name, must survive the preview.
    QFile(temp_.filePath(QStringLiteral("PPview7.bmp"))).open(QIODevice::WriteOnly);
    QFile(temp_.filePath(QStringLiteral("keep.txt"))).open(QIODevice::WriteOnly);

    engine->pStartDoc();
    const QString folder = engine->TempPath();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.startsWith(temp_.path() + QLatin1Char('/')));
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    engine->pPrint(QStringLiteral("Hello"), 1, false);
    engine->pEndDoc(0);

    const QString page0 = QDir(temp_.path()).relativeFilePath(folder + QStringLiteral("PPview0.bmp"));
    EXPECT_EQ(PageImages(), (QStringList{QStringLiteral("PPview7.bmp"), page0}));
    QImageReader reader(folder + QStringLiteral("PPview0.bmp"));
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    EXPECT_EQ(image.size(), QSize(792, 1032)); // 11880 x 15480 twips at 15 twips a pixel
    frmMultiPgPreview& preview = frmMultiPgPreview::Get();
    EXPECT_EQ(preview.PageNumber, 0);
    EXPECT_TRUE(frmMultiPgPreview::IsVisible());

    preview.cmd_quit.Press();
    EXPECT_FALSE(frmMultiPgPreview::IsVisible());
    EXPECT_EQ(PageImages(), QStringList{QStringLiteral("PPview7.bmp")});
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(temp_.filePath(QStringLiteral("keep.txt"))));
}

TEST_F(EngineDocumentTest, TwoNewPagesLeaveThreeImagesUntilTheCloseBox)
{
    engine->pStartDoc();
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(engine->GetPage().toInt(), page + 1);
        engine->pPrint(QStringLiteral("Page %1").arg(page + 1), 1, false);
        if (page < 2)
            engine->pNewPage();
    }
    engine->pEndDoc(0);
    const QString folder = engine->TempPath();
    QStringList expected;
    for (int n = 0; n < 3; ++n)
        expected << QDir(temp_.path()).relativeFilePath(folder + QStringLiteral("PPview%1.bmp").arg(n));
    EXPECT_EQ(PageImages(), expected);
    EXPECT_EQ(frmMultiPgPreview::Get().PageNumber, 2);
    // Each page image holds its own page: a page's text sits on it alone.
    const std::vector<DrawnItem> items = Drawn();
    int pageEnds = 0;
    for (const DrawnItem& item : items) {
        if (item.kind == DrawnItem::PageEnd) {
            ++pageEnds;
        } else if (item.kind == DrawnItem::Text) {
            EXPECT_EQ(item.text, QStringLiteral("Page %1").arg(item.page + 1));
        }
    }
    EXPECT_EQ(pageEnds, 3);

    frmMultiPgPreview::Get().Widget()->close();
    EXPECT_FALSE(frmMultiPgPreview::Loaded() && !frmMultiPgPreview::Loaded()->Unloaded());
    EXPECT_TRUE(PageImages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(EngineDocumentTest, EachDocumentHasAFolderOfItsOwn)
{
    engine->pStartDoc();
    const QString first = engine->TempPath();
    clsMultiPgPreview other;
    other.pStartDoc();
    EXPECT_NE(other.TempPath(), first);
    EXPECT_TRUE(QFileInfo(first).isDir());
    EXPECT_TRUE(QFileInfo(other.TempPath()).isDir());
}

TEST_F(EngineDocumentTest, WithoutAUsableTempTheSystemFolderServes)
{
    qputenv("TEMP", QByteArray("/nonexistent/ostrelo"));
    engine->pStartDoc();
    EXPECT_TRUE(engine->TempPath().startsWith(QDir::tempPath() + QLatin1Char('/')));
    engine->pEndDoc(0);
    const QString folder = engine->TempPath();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("PPview0.bmp")));
    UnloadPreviewForm();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(EngineDocumentTest, CanvasAndScrollRangesComeFromThePrintersPage)
{
    engine->pStartDoc();
    // The printer's printable area: Letter with quarter-inch margins.
    EXPECT_NEAR(engine->GetPaperHeight(), 10.5, 1e-6);
    frmMultiPgPreview& preview = frmMultiPgPreview::Get();
    EXPECT_EQ(preview.Picture1.Width(), 11880);
    EXPECT_EQ(preview.Picture1.Height(), 15480);
    EXPECT_EQ(engine->Canvas()->Width(), 11880);
    const int expected[][4] = {{-500, 7740, 774, 3870}, {-500, 2970, 297, 1485}};
    const ScrollBar* bars[] = {&preview.VScroll1, &preview.HScroll1};
    for (int b = 0; b < 2; ++b) {
        EXPECT_EQ(bars[b]->Min(), expected[b][0]);
        EXPECT_EQ(bars[b]->Max(), expected[b][1]);
        EXPECT_EQ(bars[b]->SmallChange(), expected[b][2]);
        EXPECT_EQ(bars[b]->LargeChange(), expected[b][3]);
    }
    // The canvas is scaled so that the printable area spans it; its font is the printer's.
    EXPECT_NEAR(engine->Canvas()->ScaleWidth(), 8.0, 1e-9);
    EXPECT_NEAR(engine->Canvas()->ScaleHeight(), 10.5, 1e-9);
    EXPECT_EQ(engine->FontName(), Printer().FontName());
    EXPECT_EQ(engine->FontSize(), int(Printer().FontSize()));
}

TEST_F(EngineDocumentTest, CentimetreDocumentsAddSixMillimetresAndUseWiderFooterOffsets)
{
    engine->oScaleMode = 7;
    engine->pStartDoc();
    EXPECT_NEAR(engine->GetPaperHeight(), 10.5 * 2.54, 1e-6);
    EXPECT_EQ(engine->Canvas()->Width(), int(std::lround((8 * 2.54 + 0.6) * 567)));
    EXPECT_EQ(engine->Canvas()->Height(), int(std::lround((10.5 * 2.54 + 0.6) * 567)));
    QString footer = QStringLiteral("Foot");
    engine->pFooter(footer);
    const std::vector<DrawnItem> items = Drawn();
    auto it = std::find_if(items.begin(), items.end(), [](const DrawnItem& i) { return i.text == QLatin1String("Foot"); });
    ASSERT_NE(it, items.end());
    EXPECT_NEAR(it->x, 1.25, 1e-9);
    engine->oScaleMode = 5;
    engine->pStartDoc();
}

TEST_F(EngineDocumentTest, FooterOfTheFirstPage)
{
    engine->pStartDoc();
    QString footer;
    engine->pFooter(footer);
    EXPECT_TRUE(footer.startsWith(QStringLiteral("Printed: "))) << footer.toStdString();
    EXPECT_TRUE(footer.contains(QStringLiteral(" @ "))) << footer.toStdString();
    const std::vector<DrawnItem> items = Drawn();
    ASSERT_GE(items.size(), 3u);
    const DrawnItem& rule = items[items.size() - 3];
    const DrawnItem& printed = items[items.size() - 2];
    const DrawnItem& page = items.back();
    EXPECT_EQ(rule.kind, DrawnItem::Line);
    EXPECT_EQ(rule.drawWidth, 6);
    EXPECT_EQ(printed.text, footer);
    EXPECT_NEAR(printed.x, 0.5, 1e-9);
    EXPECT_EQ(printed.fontName, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(printed.bold);
    EXPECT_EQ(page.text, QStringLiteral("Pg. 1"));
    // Right-justified at the right offset, on the same line as the date.
    engine->SetFontName(QStringLiteral("Times New Roman"));
    engine->SetFontSize(10);
    engine->SetFontBold(true);
    EXPECT_NEAR(page.x + engine->GetTextWidth(QStringLiteral("Pg. 1")), 8.0 - 0.5, 1e-9);
    engine->SetFontName(Printer().FontName());
    engine->SetFontSize(int(Printer().FontSize()));
    engine->SetFontBold(false);
    EXPECT_NEAR(page.y, printed.y, 1e-9);
    // The caller's font is back.
    EXPECT_EQ(engine->FontSize(), int(Printer().FontSize()));
    EXPECT_FALSE(engine->FontBold());
}

TEST_F(EngineDocumentTest, PaperWidthBecomesEightOnFirstAsking)
{
    engine->pStartDoc();
    EXPECT_DOUBLE_EQ(engine->GetPaperWidth(), 8.0);
    engine->SetCurrentY(1);
    engine->pLine(0, -1, 1, false);
    EXPECT_DOUBLE_EQ(LastDrawn().x2, 8.0);
}

TEST_F(EngineDocumentTest, FirstReadingAfterTheAdjustFlagIsSixHundredthsHigher)
{
    engine->pStartDoc();
    engine->SetCurrentY(2.0);
    EXPECT_DOUBLE_EQ(engine->CurrentY(), 2.0);
    gAdjustFirstY = true;
    EXPECT_NEAR(engine->CurrentY(), 1.94, 1e-9);
    EXPECT_NEAR(engine->CurrentY(), 2.0, 1e-9);
    EXPECT_NEAR(engine->Canvas()->CurrentY(), 2.0, 1e-9);
    // One reading with the flag off re-arms it.
    gAdjustFirstY = false;
    EXPECT_NEAR(engine->CurrentY(), 2.0, 1e-9);
    gAdjustFirstY = true;
    EXPECT_NEAR(engine->CurrentY(), 1.94, 1e-9);
    gAdjustFirstY = false;
}

TEST_F(EngineDocumentTest, PageEndKeepsRoomForTheNextLineAndTheFooter)
{
    engine->pStartDoc();
    engine->SetFontSize(20);
    const double line = engine->GetTextHeight(QStringLiteral("TextString"));
    engine->SetFontSize(10);
    const double footerLine = engine->GetTextHeight(QStringLiteral("TextString"));
    engine->SetFontSize(20);
    const double h = engine->GetPaperHeight();
    // Without the footer: two lines of the current font in reserve.
    engine->SetCurrentY(h - 2 * line - 0.01);
    EXPECT_FALSE(engine->pEndOfPage());
    engine->SetCurrentY(h - 2 * line + 0.01);
    EXPECT_TRUE(engine->pEndOfPage());
    engine->SetCurrentY(h - 2 * line - 0.1);
    EXPECT_TRUE(engine->pEndOfPage(0.2));
    // With the footer: one line of the current font and two 10-point lines.
    engine->SetCurrentY(h - line - 2 * footerLine - 0.01);
    EXPECT_FALSE(engine->pEndOfPage(0, true));
    engine->SetCurrentY(h - line - 2 * footerLine + 0.01);
    EXPECT_TRUE(engine->pEndOfPage(0, true));
    EXPECT_EQ(engine->FontSize(), 20);
}

TEST_F(EngineDocumentTest, HeaderWithoutATitleDrawsNothing)
{
    engine->pStartDoc();
    engine->SetCurrentY(3);
    const size_t before = Drawn().size();
    engine->pHeader();
    EXPECT_EQ(Drawn().size(), before);
    EXPECT_DOUBLE_EQ(engine->CurrentY(), 3.0);

    engine->pHeader(QStringLiteral("Main Title"), QStringLiteral("Sub"));
    EXPECT_EQ(engine->ReportTitle(), QStringLiteral("Main Title"));
    const std::vector<DrawnItem> items = Drawn();
    std::vector<DrawnItem> texts;
    int rules = 0;
    for (size_t i = before; i < items.size(); ++i) {
        if (items[i].kind == DrawnItem::Text)
            texts.push_back(items[i]);
        else if (items[i].kind == DrawnItem::Line)
            ++rules;
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Main Title"));
    EXPECT_EQ(texts[0].fontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(texts[0].fontSize, 16);
    EXPECT_TRUE(texts[0].bold && texts[0].italic);
    EXPECT_NEAR(texts[0].y, 0.0, 1e-9);
    EXPECT_EQ(texts[1].text, QStringLiteral("Sub"));
    EXPECT_EQ(texts[1].fontSize, 11);
    EXPECT_FALSE(texts[1].bold || texts[1].italic);
    EXPECT_EQ(rules, 2);
    // The font is put back.
    EXPECT_EQ(engine->FontName(), Printer().FontName());
    // The title is centred across the page.
    engine->SetFontName(QStringLiteral("Times New Roman"));
    engine->SetFontSize(16);
    engine->SetFontBold(true);
    engine->SetFontItalic(true);
    EXPECT_NEAR(texts[0].x + engine->GetTextWidth(texts[0].text) / 2, 8.0 / 2, 1e-9);
}

TEST_F(EngineDocumentTest, PropertiesWithoutEffect)
{
    engine->SetSendToPrinter(true);
    EXPECT_FALSE(engine->SendToPrinter());
    EXPECT_EQ(engine->Orientation(), 1);
    EXPECT_EQ(Printer().Orientation(), 1);
    // Before a document has bound a canvas, drawing members raise a run-time error.
    try {
        engine->pPrint(QStringLiteral("x"), 0, false);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 91);
    }
}
} // namespace

namespace {
class EngineAfterCloseTest : public EngineFixture {};
// Once the preview window is gone, so is its canvas: drawing raises an error, never touches it.
TEST_F(EngineAfterCloseTest, DrawingAfterThePreviewClosedIsAnError)
{
    engine->pStartDoc();
    engine->pEndDoc(0);
    frmMultiPgPreview::Get().cmd_quit.Press();
    DoEvents();
    EXPECT_EQ(engine->Canvas(), nullptr);
    EXPECT_THROW(engine->pPrint(QStringLiteral("late"), 1, false), RuntimeError);
    engine->pNewPage(); // errors ignored
    EXPECT_TRUE(PageImages().isEmpty());
}
} // namespace

namespace {
class FooterWrapTest : public EngineFixture {};
// A footer too wide for its line wraps where it stands: the wrapping of the footer's own text
// does not start a new page, which would draw a footer again, without end.
TEST_F(FooterWrapTest, AFooterWiderThanThePageWrapsInPlace)
{
    engine->pStartDoc();
    QString footer = QString(60, QLatin1Char('w')) + QLatin1Char(' ') + QString(60, QLatin1Char('w'));
    engine->pFooter(footer);
    int pageEnds = 0;
    for (const DrawnItem& item : Drawn())
        pageEnds += item.kind == DrawnItem::PageEnd;
    EXPECT_EQ(pageEnds, 0);
    EXPECT_EQ(engine->GetPage().toInt(), 1);
    // A wrapped body text near the bottom still breaks the page once, with its footer.
    engine->SetCurrentY(engine->GetPaperHeight() - 0.5);
    QString words;
    for (int i = 0; i < 30; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    engine->pPrint(words, 0.5, false);
    EXPECT_EQ(engine->GetPage().toInt(), 2);
}
} // namespace
