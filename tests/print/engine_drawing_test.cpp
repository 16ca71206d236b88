// The engine's text and drawing members on the preview canvas, read back from the record.
#include "engine_fixture.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
// Each test starts with a document already begun on the preview canvas, in Arial at 10 points, and
// with W holding the page width. The document tests show that width to be 8 on a Letter page with
// quarter-inch margins.
class EngineDrawingTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base SetUp must run first. It points TEMP at the test's folder, clears the
        // first-line flags and starts the record before the engine exists, so pStartDoc then finds
        // all of that ready.
        EngineFixture::SetUp();
        engine->pStartDoc();
        engine->pFontName(QStringLiteral("Arial"));
        engine->SetFontSize(10);
        // W is read once, after the document has started, so tests can compare against the width
        // the engine uses for its default right edges.
        W = engine->GetPaperWidth();
    }
    // Filters the record from index `first` on. A test takes a mark with Drawn().size() and then
    // sees only the text drawn after it, with lines, boxes and page ends left out.
    std::vector<DrawnItem> TextsFrom(size_t first) const
    {
        std::vector<DrawnItem> out;
        const std::vector<DrawnItem> items = Drawn();
        for (size_t i = first; i < items.size(); ++i)
            if (items[i].kind == DrawnItem::Text)
                out.push_back(items[i]);
        return out;
    }
    double W = 0;
};

TEST_F(EngineDrawingTest, EmptyPrintMovesDownOneLineOrNothing)
{
    engine->SetCurrentX(2);
    engine->SetCurrentY(1);
    const double h = engine->GetTextHeight();
    // An empty text with margin -1 and true (stay on the line) moves nothing. With false it moves
    // down by exactly one text height. Neither call records a text item.
    engine->pPrint(QString(), -1, true);
    EXPECT_DOUBLE_EQ(engine->CurrentX(), 2);
    EXPECT_DOUBLE_EQ(engine->CurrentY(), 1);
    engine->pPrint(QString(), -1, false);
    EXPECT_NEAR(engine->CurrentY(), 1 + h, 1e-9);
    EXPECT_TRUE(TextsFrom(0).empty());
}

TEST_F(EngineDrawingTest, PrintAtAMarginOrWhereThePositionIs)
{
    engine->SetCurrentY(1);
    engine->pPrint(QStringLiteral("Model Number : "), 0.5, true);
    // Margin -1 continues at the X where the first print stopped, on the same Y. Ending the line
    // with false sends CurrentX back to 0.
    engine->pPrint(QStringLiteral("QZ4417BKA"), -1, false);
    const std::vector<DrawnItem> texts = TextsFrom(0);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_DOUBLE_EQ(texts[0].x, 0.5);
    EXPECT_NEAR(texts[1].x, 0.5 + engine->GetTextWidth(QStringLiteral("Model Number : ")), 1e-9);
    EXPECT_DOUBLE_EQ(texts[1].y, texts[0].y);
    EXPECT_DOUBLE_EQ(engine->CurrentX(), 0);
}

TEST_F(EngineDrawingTest, LongTextsAndLineBreaksWrapInsideThePage)
{
    QString words;
    for (int i = 0; i < 40; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    engine->SetCurrentY(1);
    // Every wrapped line starts at margin 1.0 and ends before W - 0.1. The joined lines equal the
    // input once whitespace is normalised, so no word is lost or repeated.
    engine->pPrint(words.trimmed(), 1.0, false);
    std::vector<DrawnItem> lines = TextsFrom(0);
    ASSERT_GT(lines.size(), 1u);
    QString joined;
    for (const DrawnItem& line : lines) {
        EXPECT_DOUBLE_EQ(line.x, 1.0);
        EXPECT_LT(line.x + engine->GetTextWidth(line.text), W - 0.1 + 1e-9) << line.text.toStdString();
        joined += line.text;
    }
    EXPECT_EQ(joined.simplified(), words.simplified());

    const size_t mark = Drawn().size();
    // A CR LF pair splits the text into two lines, the second drawn lower.
    engine->pPrint(QStringLiteral("first\r\nsecond"), 0.5, false);
    lines = TextsFrom(mark);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, QStringLiteral("first"));
    EXPECT_EQ(lines[1].text, QStringLiteral("second"));
    EXPECT_GT(lines[1].y, lines[0].y);
}

TEST_F(EngineDrawingTest, MultilineHangingIndentAndBreaksInsideAWord)
{
    // The right edge is 1.0 plus the width of "aaaa bbbb ", so a line holds about two words.
    // Continuation lines carry the "    " indent string and the first line does not.
    engine->pMultiline(QStringLiteral("aaaa bbbb cccc dddd eeee ffff"), 1.0, 1.0 + engine->GetTextWidth(QStringLiteral("aaaa bbbb ")),
                       QStringLiteral("    "), false, false);
    std::vector<DrawnItem> lines = TextsFrom(0);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_FALSE(lines[0].text.startsWith(QLatin1Char(' ')));
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].text.startsWith(QStringLiteral("    "))) << lines[i].text.toStdString();

    // Without a blank, the line breaks r - (indent length) - 1 characters in.
    const size_t mark = Drawn().size();
    const QString run(30, QLatin1Char('x'));
    const double width = engine->GetTextWidth(QString(10, QLatin1Char('x')));
    // Thirty x's with no blank and an empty indent string. The right edge sits ten x's in, so r =
    // 10 and the break comes 10 - 0 - 1 = 9 characters in.
    engine->pMultiline(run, 1.0, 1.0 + width, QString(), false, false);
    lines = TextsFrom(mark);
    ASSERT_GE(lines.size(), 2u);
    // The line is too long at r = 10 characters, and 9 are printed.
    EXPECT_EQ(lines[0].text, QString(9, QLatin1Char('x')));
}

TEST_F(EngineDrawingTest, CentreWritesThePageWidthBack)
{
    engine->SetCurrentY(1);
    double colWidth = -1;
    // colWidth goes in as -1 and comes back as the page width. The text starts at (W - text width)
    // / 2, for example (8 - 1) / 2 = 3.5 for a one-inch text.
    engine->pCenter(QStringLiteral("Centred"), false, colWidth, 0);
    EXPECT_DOUBLE_EQ(colWidth, W);
    const DrawnItem text = LastDrawn();
    EXPECT_NEAR(text.x, (W - engine->GetTextWidth(QStringLiteral("Centred"))) / 2, 1e-9);
    // Right justification ends the text at the margin.
    engine->pRightJust(QStringLiteral("Right"), 7.5, false);
    EXPECT_NEAR(LastDrawn().x + engine->GetTextWidth(QStringLiteral("Right")), 7.5, 1e-9);
    // pRightTab measures its 1.0 from the right edge, so the text ends at W - 1.0, which is 7.0
    // for W = 8. pRightJust's 7.5 is an absolute position.
    engine->pRightTab(QStringLiteral("Tab"), 1.0, false);
    EXPECT_NEAR(LastDrawn().x + engine->GetTextWidth(QStringLiteral("Tab")), W - 1.0, 1e-9);
}

TEST_F(EngineDrawingTest, SpacingMembersPrintEmptyLinesAtAReducedSize)
{
    // Each case holds the spacing member, the font size it is called at, and the sizes of the
    // empty lines it should print. Halves and quarters drop to whole points with a floor of 1: 9
    // gives 4, 12 gives 3, and 1 or 2 give 1. The 1.5 spacing at 10 points prints one 10-point
    // line and one 5-point line.
    struct Case {
        void (clsMultiPgPreview::*member)();
        int size;
        std::vector<int> printedSizes; // the sizes of the empty lines
    };
    const Case cases[] = {
        {&clsMultiPgPreview::pHalfSpace, 9, {4}},
        {&clsMultiPgPreview::pHalfSpace, 1, {1}},
        {&clsMultiPgPreview::pQuarterSpace, 12, {3}},
        {&clsMultiPgPreview::pQuarterSpace, 2, {1}},
        {&clsMultiPgPreview::p15Space, 10, {10, 5}},
    };
    for (const Case& c : cases) {
        engine->SetFontSize(c.size);
        engine->SetCurrentY(1);
        // The expected Y sums the height of each empty line at its own size. The size is then
        // reset to c.size so the member starts from the size under test.
        double expected = 1;
        for (int size : c.printedSizes) {
            engine->SetFontSize(size);
            expected += engine->GetTextHeight();
        }
        engine->SetFontSize(c.size);
        (engine.get()->*c.member)();
        EXPECT_NEAR(engine->CurrentY(), expected, 1e-9) << "size " << c.size;
        // Every spacing member puts the caller's font size back.
        EXPECT_EQ(engine->FontSize(), c.size);
    }
}

TEST_F(EngineDrawingTest, RulesMoveThePositionByTheirSpacing)
{
    engine->SetCurrentX(2);
    engine->SetCurrentY(1);
    // A right edge of -1 means the page width. The rule lies 0.03 below Y, and Y advances 0.06
    // even though true was passed. X is untouched and the draw width returns to 1.
    engine->pLine(0, -1, 6, true);
    DrawnItem rule = LastDrawn();
    EXPECT_EQ(rule.kind, DrawnItem::Line);
    EXPECT_DOUBLE_EQ(rule.x, 0);
    EXPECT_DOUBLE_EQ(rule.x2, W);
    EXPECT_NEAR(rule.y, 1.03, 1e-9);
    EXPECT_EQ(rule.drawWidth, 6);
    EXPECT_NEAR(engine->CurrentY(), 1.06, 1e-9);
    EXPECT_DOUBLE_EQ(engine->CurrentX(), 2);
    EXPECT_EQ(engine->DrawWidth(), 1);

    engine->SetCurrentY(1);
    // A double rule is two rules 0.03 apart. The position advances 0.09 with false and 0.12 with
    // true.
    engine->pDoubleLine(0.5, -1, 1, false);
    EXPECT_NEAR(engine->CurrentY(), 1.09, 1e-9);
    engine->SetCurrentY(1);
    engine->pDoubleLine(0.5, -1, 1, true);
    EXPECT_NEAR(engine->CurrentY(), 1.12, 1e-9);
    const std::vector<DrawnItem> items = Drawn();
    const DrawnItem& second = items[items.size() - 1];
    const DrawnItem& first = items[items.size() - 2];
    EXPECT_NEAR(first.y, 1.03, 1e-9);
    EXPECT_NEAR(second.y, 1.06, 1e-9);
    EXPECT_DOUBLE_EQ(second.x2, W);
}

TEST_F(EngineDrawingTest, VerticalRuleDefaultsAndEdges)
{
    engine->SetCurrentX(1);
    engine->SetCurrentY(2);
    engine->SetFontSize(10);
    // The default bottom is measured at 10 points: the paper height less two lines of "Sample
    // Text". Switching to 14 points afterwards shows that the current size does not change it.
    const double footerRule = engine->GetPaperHeight() - 2 * engine->GetTextHeight(QStringLiteral("Sample Text"));
    engine->SetFontSize(14);
    // The x of 9 lies past the page and is held at W - 0.01. The top of -1 takes CurrentY (2), and
    // the bottom of -1 takes the footer rule. Position and font are left as they were.
    engine->pVerticalLine(9, -1, -1, 2);
    const DrawnItem rule = LastDrawn();
    EXPECT_NEAR(rule.x, W - 0.01, 1e-9);
    EXPECT_DOUBLE_EQ(rule.y, 2);
    EXPECT_NEAR(rule.y2, footerRule, 1e-9);
    EXPECT_EQ(rule.drawWidth, 2);
    EXPECT_DOUBLE_EQ(engine->CurrentX(), 1);
    EXPECT_DOUBLE_EQ(engine->CurrentY(), 2);
    EXPECT_EQ(engine->FontSize(), 14);
}

TEST_F(EngineDrawingTest, RotatedTextIsLimitedToAFullTurn)
{
    // Degrees are held between 0 and 359, so 400 becomes 359 and -5 becomes 0. An empty text
    // records nothing.
    engine->pPrintRotate(QStringLiteral("up"), 400, 1);
    EXPECT_DOUBLE_EQ(LastDrawn().degrees, 359);
    EXPECT_DOUBLE_EQ(LastDrawn().x, 1);
    engine->pPrintRotate(QStringLiteral("flat"), -5, -1);
    EXPECT_DOUBLE_EQ(LastDrawn().degrees, 0);
    const size_t before = Drawn().size();
    engine->pPrintRotate(QString(), 90, 1);
    EXPECT_EQ(Drawn().size(), before);
}

TEST_F(EngineDrawingTest, FillersStopAtTheirMarginAndAtThePageEdge)
{
    engine->SetCurrentY(1);
    // The dots stop at or just past 3, never more than one dot's width beyond it.
    engine->pDots(3, 1);
    EXPECT_GE(engine->CurrentX(), 3);
    EXPECT_LT(engine->CurrentX(), 3 + engine->GetTextWidth(QStringLiteral(".")) + 1e-9);
    // Filling to the page's edge ends there instead of wrapping onto the next lines forever.
    engine->pSpaces(-1, 7);
    EXPECT_LE(engine->CurrentX(), W);
    EXPECT_DOUBLE_EQ(engine->CurrentY(), 1);
    engine->pDots(20, 7);
    EXPECT_DOUBLE_EQ(engine->CurrentY(), 1);
}

TEST_F(EngineDrawingTest, BoxesCirclesAndTextBackground)
{
    engine->SetCurrentX(1);
    engine->SetCurrentY(1);
    // With arguments 2, 3, 1 and 0.5 the far corner lands at (3, 3.5). The fill style ends at 1
    // and the position is restored.
    engine->pBox(2, 3, 1, 0.5, UseForeColor, UseForeColor, 0);
    DrawnItem box = LastDrawn();
    EXPECT_EQ(box.kind, DrawnItem::Box);
    EXPECT_DOUBLE_EQ(box.x2, 3);
    EXPECT_DOUBLE_EQ(box.y2, 3.5);
    EXPECT_EQ(engine->Canvas()->FillStyle(), 1);
    EXPECT_DOUBLE_EQ(engine->CurrentX(), 1);
    EXPECT_DOUBLE_EQ(engine->CurrentY(), 1);
    engine->pCircle(4, 4, 0.5, 255);
    EXPECT_EQ(LastDrawn().kind, DrawnItem::Circle);
    EXPECT_EQ(LastDrawn().color, 255u);
    EXPECT_EQ(engine->Canvas()->FillStyle(), 1);

    // A real colour turns FontTransparent off and becomes the canvas's text background. -1 makes
    // text transparent again and resets that background to white.
    engine->SetBackColor(RGB(0, 0, 255));
    EXPECT_FALSE(engine->FontTransparent());
    EXPECT_EQ(engine->Canvas()->TextBackColor(), RGB(0, 0, 255));
    engine->SetBackColor(-1);
    EXPECT_TRUE(engine->FontTransparent());
    EXPECT_EQ(engine->Canvas()->TextBackColor(), vbWhite);

    // pCancled writes its fixed message in red (255) at x 0.5.
    engine->pCancled();
    EXPECT_EQ(LastDrawn().text, QStringLiteral("**** PRINTING CANCLED ****"));
    EXPECT_EQ(LastDrawn().color, 255u);
    EXPECT_DOUBLE_EQ(LastDrawn().x, 0.5);
}

// The two "Printed: " lines: the dated line of pPrintedDate ("ddd. mmm. d, yyyy @ h:mm" and AM or
// PM) at 9 points with every style off, and the footer's line with the full month name.
TEST_F(EngineDrawingTest, PrintedDateLinesFollowTheirFormats)
{
    // The day and time parts are shared by both patterns. The time demands a 12-hour clock, hours
    // 1 to 12, with AM or PM at the very end.
    const QString day = QStringLiteral("(Mon|Tue|Wed|Thu|Fri|Sat|Sun)\\. ");
    const QString time = QStringLiteral(" \\d{1,2}, \\d{4} @ ([1-9]|1[0-2]):\\d{2} (AM|PM)$");
    // Bold and italic are set first to show that pPrintedDate draws its line with every style off
    // and at 9 points, then restores the caller's styles and size 10.
    engine->SetFontBold(true);
    engine->SetFontItalic(true);
    engine->pPrintedDate(false, 1.5, false);
    const DrawnItem dated = LastDrawn();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Printed: ") + day +
                                   QStringLiteral("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\\.") + time)
                    .match(dated.text)
                    .hasMatch())
        << dated.text.toStdString();
    EXPECT_DOUBLE_EQ(dated.x, 1.5);
    EXPECT_EQ(dated.fontSize, 9);
    EXPECT_FALSE(dated.bold || dated.italic || dated.underline || dated.strikethru);
    EXPECT_EQ(dated.fontName, QStringLiteral("Arial"));
    EXPECT_TRUE(engine->FontBold() && engine->FontItalic());
    EXPECT_EQ(engine->FontSize(), 10);

    // pFooter fills the string it is passed with the footer's dated line, which uses the full
    // month name.
    QString footer;
    engine->pFooter(footer);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Printed: ") + day +
                                   QStringLiteral("(January|February|March|April|May|June|July|August|September|"
                                                  "October|November|December)") +
                                   time)
                    .match(footer)
                    .hasMatch())
        << footer.toStdString();
}
} // namespace
