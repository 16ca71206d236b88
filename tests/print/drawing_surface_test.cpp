// The drawing surface's toolkit semantics, on a recording surface: positions that Print and Line
// move, scale modes, text extents, font faces, and the record that tests read.
#include "print/drawing_record.h"
#include "print/recording_surface.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {
constexpr double Eps = 1e-9;

TEST(DrawingSurface, PrintEndsOrContinuesTheLine)
{
    RecordingSurface page(8.5, 11);
    page.SetScaleMode(vbInches);
    page.SetCurrentX(1.0);
    page.SetCurrentY(2.0);
    const double w = page.TextWidth(QStringLiteral("Label ")), h = page.TextHeight();
    page.Print(QStringLiteral("Label "), true);
    EXPECT_NEAR(page.CurrentX(), 1.0 + w, Eps);
    EXPECT_NEAR(page.CurrentY(), 2.0, Eps);
    page.Print(QStringLiteral("value"), false);
    EXPECT_NEAR(page.CurrentX(), 0.0, Eps);
    EXPECT_NEAR(page.CurrentY(), 2.0 + h, Eps);
    // An empty ended print moves down one line; continued it changes nothing.
    page.SetCurrentX(3.0);
    page.Print(QString(), true);
    EXPECT_NEAR(page.CurrentX(), 3.0, Eps);
    page.Print(QString(), false);
    EXPECT_NEAR(page.CurrentY(), 2.0 + 2 * h, Eps);

    ASSERT_EQ(page.Items().size(), 2u);
    EXPECT_EQ(page.Items()[0].text, QStringLiteral("Label "));
    EXPECT_NEAR(page.Items()[0].x, 1.0, Eps);
    EXPECT_NEAR(page.Items()[0].y, 2.0, Eps);
    EXPECT_TRUE(page.Items()[0].sameLine);
    EXPECT_NEAR(page.Items()[1].x, 1.0 + w, Eps);
    EXPECT_EQ(page.Items()[1].scaleMode, vbInches);
}

TEST(DrawingSurface, LineLeavesThePositionAtItsEndPoint)
{
    RecordingSurface page(8.5, 11);
    page.SetCurrentX(100);
    page.SetCurrentY(100);
    page.Line(800, 400, 11200, 450, vbBlack);
    EXPECT_NEAR(page.CurrentX(), 11200, Eps);
    EXPECT_NEAR(page.CurrentY(), 450, Eps);
    page.LineTo(11200, 900, UseForeColor, LineShape::Box);
    ASSERT_EQ(page.Items().size(), 2u);
    const DrawnItem& box = page.Items()[1];
    EXPECT_EQ(box.kind, DrawnItem::Box);
    EXPECT_NEAR(box.x, 11200, Eps);
    EXPECT_NEAR(box.y, 450, Eps);
    EXPECT_NEAR(box.y2, 900, Eps);
}

TEST(DrawingSurface, ScaleModesKeepThePositionOnThePage)
{
    RecordingSurface page(8.5, 11);
    EXPECT_EQ(page.ScaleMode(), vbTwips);
    EXPECT_NEAR(page.ScaleWidth(), 8.5 * 1440, 1e-6);
    page.SetCurrentX(720);
    page.SetCurrentY(1440);
    page.SetScaleMode(vbInches);
    EXPECT_NEAR(page.ScaleWidth(), 8.5, 1e-9);
    EXPECT_NEAR(page.CurrentX(), 0.5, 1e-9);
    EXPECT_NEAR(page.CurrentY(), 1.0, 1e-9);
    page.SetScaleMode(vbCentimeters);
    EXPECT_NEAR(page.CurrentX(), 1.27, 1e-9);
    // A user scale: (0, 0)-(17, 22) maps the whole page, so one unit is half an inch.
    page.Scale(0, 0, 17, 22);
    EXPECT_EQ(page.ScaleMode(), vbUser);
    EXPECT_NEAR(page.CurrentX(), 1.0, 1e-9);
    EXPECT_NEAR(page.CurrentY(), 2.0, 1e-9);
    // Text extents follow the scale.
    page.SetScaleMode(vbInches);
    const double inches = page.TextWidth(QStringLiteral("Sample Text"));
    page.SetScaleMode(vbTwips);
    EXPECT_NEAR(page.TextWidth(QStringLiteral("Sample Text")), inches * 1440, 1e-6);
}

TEST(DrawingSurface, ToolkitFontsAreServedByTheirLiberationFaces)
{
    RecordingSurface page(8.5, 11);
    page.SetFontName(QStringLiteral("Arial"));
    EXPECT_EQ(QFontInfo(page.CurrentFont()).family(), QStringLiteral("Liberation Sans"));
    page.SetFontName(QStringLiteral("Times New Roman"));
    EXPECT_EQ(QFontInfo(page.CurrentFont()).family(), QStringLiteral("Liberation Serif"));
    // "Sample Text" in 10-point Arial is about three quarters of an inch wide and a line about
    // 0.15 inch high; widths add up along a line.
    page.SetFontName(QStringLiteral("Arial"));
    page.SetFontSize(10);
    page.SetScaleMode(vbInches);
    EXPECT_NEAR(page.TextWidth(QStringLiteral("Sample Text")), 0.75, 0.04);
    EXPECT_NEAR(page.TextHeight(), 0.155, 0.015);
    EXPECT_NEAR(page.TextWidth(QStringLiteral("Sample TextSample Text")), 2 * page.TextWidth(QStringLiteral("Sample Text")), 1e-9);
    // Bold text is wider, a bigger size taller.
    const double regular = page.TextWidth(QStringLiteral("Sample Text"));
    page.SetFontBold(true);
    EXPECT_GT(page.TextWidth(QStringLiteral("Sample Text")), regular);
    const double ten = page.TextHeight();
    page.SetFontSize(14);
    // At 96 dots per inch the sizes are whole pixels, as on the screen: 13 and 19.
    EXPECT_NEAR(page.TextHeight() / ten, 19.0 / 13.0, 0.02);
}

TEST(DrawingSurface, TheRecordCollectsEverySurfaceWhileActive)
{
    RecordingSurface first(8.5, 11, 96, QStringLiteral("First"));
    RecordingSurface second(8.5, 11, 96, QStringLiteral("Second"));
    first.Print(QStringLiteral("before"));
    DrawingRecord::Start();
    first.Print(QStringLiteral("one"));
    second.Line(0, 0, 100, 100);
    second.NewPage();
    second.Print(QStringLiteral("two"));
    DrawingRecord::Stop();
    first.Print(QStringLiteral("after"));

    EXPECT_EQ(DrawingRecord::Texts(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    const std::vector<DrawnItem> items = DrawingRecord::Items(QStringLiteral("Second"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, DrawnItem::Line);
    EXPECT_EQ(items[1].kind, DrawnItem::PageEnd);
    EXPECT_EQ(items[2].page, 1);
    EXPECT_EQ(DrawingRecord::Items(QStringLiteral("First")).size(), 1u);
}

TEST(DrawingSurface, OpaqueTextPaintsItsBackground)
{
    RecordingSurface page(2, 1);
    page.SetFontTransparent(false);
    page.SetTextBackColor(RGB(255, 0, 0));
    page.SetCurrentX(0);
    page.SetCurrentY(0);
    page.Print(QStringLiteral("   "), true);
    EXPECT_EQ(page.Image().pixelColor(2, 2), QColor(255, 0, 0));
    page.SetFontTransparent(true);
    page.SetCurrentY(720);
    page.Print(QStringLiteral("   "), true);
    EXPECT_EQ(page.Image().pixelColor(2, 50), QColor(255, 255, 255));
}
} // namespace
