// The printer surface with no printer installed: jobs go to a PDF file, every copy of one print
// command on its own page, in the printable area of a Letter page.
#include "print/drawing_record.h"
#include "print/printer_surface.h"

#include "platform/common_dialog.h"
#include "platform/runtime_error.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString PdfText(const QString& path, const QStringList& options = {})
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), options + QStringList{path, QStringLiteral("-")});
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PrinterSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (PrinterSurface::Installed())
            GTEST_SKIP() << "a printer is installed here";
        saved_ = Printer().ScaleMode();
    }
    void TearDown() override
    {
        Printer().SetOutputFileName(QString());
        Printer().SetScaleMode(saved_);
    }
    QTemporaryDir dir_;
    int saved_ = vbTwips;
};

TEST_F(PrinterSurfaceTest, LetterPageWithQuarterInchMargins)
{
    PrinterSurface& printer = Printer();
    printer.SetScaleMode(vbInches);
    EXPECT_NEAR(printer.ScaleWidth(), 8.0, 1e-6);
    EXPECT_NEAR(printer.ScaleHeight(), 10.5, 1e-6);
    EXPECT_EQ(printer.Width(), int(8.5 * 1440));
    EXPECT_EQ(printer.Height(), 11 * 1440);
    printer.SetScaleMode(vbTwips);
    EXPECT_NEAR(printer.ScaleWidth(), 8.0 * 1440, 1e-3);
}

TEST_F(PrinterSurfaceTest, CopiesOfOneCommandAreSuccessivePagesOfOneFile)
{
    const QString pdf = dir_.filePath(QStringLiteral("copies.pdf"));
    PrinterSurface& printer = Printer();
    printer.SetOutputFileName(pdf);
    printer.SetScaleMode(vbInches);
    DrawingRecord::Start();
    for (int copy = 1; copy <= 3; ++copy) {
        printer.SetCurrentX(0.5);
        printer.SetCurrentY(0.26);
        printer.SetFontName(QStringLiteral("Arial"));
        printer.SetFontSize(14);
        printer.Print(QStringLiteral("Copy %1").arg(copy));
        printer.Line(0.1, 0.63, 8.2, 0.63, vbBlack);
        printer.EndDoc();
        EXPECT_DOUBLE_EQ(printer.CurrentY(), 0) << "a new job starts at the top";
    }
    DrawingRecord::Stop();
    printer.Flush();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Copy 1")) && text.contains(QStringLiteral("Copy 3"))) << text.toStdString();
    EXPECT_EQ(text.count(QChar(0x0C)), 3) << "three pages";
    int ends = 0;
    for (const DrawnItem& item : DrawingRecord::Items(QStringLiteral("Printer")))
        ends += item.kind == DrawnItem::PageEnd;
    EXPECT_EQ(ends, 3);

    // The text stands where it was printed: 0.25 in margin + 0.5 in = 54 points from the left.
    const QString boxes = PdfText(pdf, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1")});
    const qsizetype at = boxes.indexOf(QStringLiteral(">Copy<"));
    ASSERT_GE(at, 0) << boxes.toStdString();
    const qsizetype open = boxes.lastIndexOf(QStringLiteral("<word"), at);
    const QString word = boxes.mid(open, at - open);
    const double xMin = word.section(QStringLiteral("xMin=\""), 1).section(QLatin1Char('"'), 0, 0).toDouble();
    const double yMin = word.section(QStringLiteral("yMin=\""), 1).section(QLatin1Char('"'), 0, 0).toDouble();
    EXPECT_NEAR(xMin, 54, 1.5);
    EXPECT_NEAR(yMin, (0.25 + 0.26) * 72, 4);
}

TEST_F(PrinterSurfaceTest, AJobWithoutAnOutputFileIsAPrinterError)
{
    Printer().SetOutputFileName(QString());
    try {
        Printer().Print(QStringLiteral("nowhere"));
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 482);
    }
    // The failed start leaves the printer usable: the next job goes to the file it is given.
    const QString pdf = dir_.filePath(QStringLiteral("after.pdf"));
    Printer().SetOutputFileName(pdf);
    Printer().Print(QStringLiteral("after"));
    Printer().EndDoc();
    Printer().Flush();
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("after")));
}
} // namespace

namespace {
// The scripted printer dialog behaves as the real one: the count is read back and also lands in
// the printer, which is why a print command that makes one job per copy sets the printer's own
// count back to one.
TEST(PrinterDialog, ScriptedCopyCountLandsInThePrinter)
{
    DialogScript::Start();
    DialogScript::AnswerPrinter(3);
    CommonDialog dialog;
    dialog.ShowPrinter(Printer().Device());
    DialogScript::Stop();
    EXPECT_EQ(dialog.Copies, 3);
    EXPECT_EQ(Printer().Copies(), 3);
    Printer().SetCopies(1);
}
} // namespace
