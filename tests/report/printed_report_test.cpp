// The printed report: its layout in both coordinate modes on a recorded page, the continuation on
// a new sheet when the page is too short, and the print command's dialogs, copies and PDF output.
#include "layout_checks.h"
#include "pdf_tools.h"
#include "report_fixture.h"

#include "mainwindow/main_state.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "print/printer_surface.h"
#include "print/recording_surface.h"
#include "report/printed_report_layout.h"
#include "report/report_commands.h"
#include "report/report_data_from_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>
#include <unistd.h>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace {
class PrintedReportTest : public ReportFixture {
protected:
    // Draws one copy on a Letter printable area (8 x 10.5 in) or a shorter one.
    std::vector<DrawnItem> DrawCopy(bool inches, double heightInches = 10.5)
    {
        RecordingSurface page(8.0, heightInches, 600, QStringLiteral("Page"));
        page.SetScaleMode(inches ? vbInches : vbTwips);
        DrawPrintedReport(page, ReportDataFromEditor(), inches, [&page] { page.NewPage(); });
        return page.Items();
    }
};

struct ModeCase {
    bool inches;
    int region;
    int channels;
};

class PrintedLayoutTest : public PrintedReportTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PrintedLayoutTest, EveryTextInOrderAtItsPosition)
{
    const ModeCase mode = GetParam();
    LoadKnownCodeplug(mode.region);
    const std::vector<DrawnItem> items = DrawCopy(mode.inches);
    const double tolerance = mode.inches ? 0.001 : 1.0;
    ExpectLayout(items, PrintedExpectation(mode.channels, mode.inches),
                 [&](const ExpectedText& e) { return mode.inches ? e.x : e.xTw; }, tolerance);

    if (mode.channels == 16)
        ExpectReportFonts(items);

    // The title stands on the top line; the two title rules lie under it across the page.
    const double y0 = mode.inches ? 0.26 : 400;
    EXPECT_NEAR(TextItems(items).front().y, y0, tolerance);
    std::vector<DrawnItem> lines;
    for (const DrawnItem& item : items) {
        EXPECT_NE(item.kind, DrawnItem::PageEnd) << "the whole report fits one Letter page";
        if (item.kind == DrawnItem::Line)
            lines.push_back(item);
    }
    ASSERT_GE(lines.size(), 2u);
    const double from = mode.inches ? 0.1 : 450, to = mode.inches ? 8.2 : 11200;
    const double rule1 = y0 + (mode.inches ? 0.37 : 420), rule2 = y0 + (mode.inches ? 0.39 : 450);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(lines[i].x, from, tolerance);
        EXPECT_NEAR(lines[i].x2, to, tolerance);
        EXPECT_NEAR(lines[i].y, i == 0 ? rule1 : rule2, tolerance);
        EXPECT_NEAR(lines[i].y2, i == 0 ? rule1 : rule2, tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PrintedLayoutTest,
                         ::testing::Values(ModeCase{true, 1, 16}, ModeCase{false, 1, 16}, ModeCase{true, 4, 8},
                                           ModeCase{false, 4, 8}),
                         [](const auto& info) {
                             return std::string(info.param.inches ? "Inches" : "Twips") +
                                    std::to_string(info.param.channels) + "Channels";
                         });

// The user-tone box stands beside the button box on the same top rule: its left edge is
// L + 4 in in inch mode and L + 5600 tw (3.89 in) in twip mode.
TEST_F(PrintedReportTest, ToneBoxBesideTheButtonBox)
{
    LoadKnownCodeplug();
    for (bool inches : {true, false}) {
        const std::vector<DrawnItem> items = DrawCopy(inches);
        const double left = inches ? 4.5 : 6400, tolerance = inches ? 0.001 : 1.0;
        const DrawnItem* buttonTop = nullptr;
        const DrawnItem* toneTop = nullptr;
        bool inButtons = false;
        for (const DrawnItem& item : items) {
            if (item.kind == DrawnItem::Text && item.text.startsWith(QLatin1String("Programmable Button")))
                inButtons = true;
            if (!inButtons || item.kind != DrawnItem::Line)
                continue;
            if (!buttonTop)
                buttonTop = &item;
            else if (!toneTop && std::abs(item.x - left) < tolerance && std::abs(item.y - item.y2) < tolerance)
                toneTop = &item;
        }
        ASSERT_TRUE(buttonTop && toneTop);
        EXPECT_NEAR(toneTop->y, buttonTop->y, tolerance);
        EXPECT_NEAR(toneTop->x2, left + (inches ? 3.2 : 4600), tolerance);
    }
}

// Every rule is drawn black, even on a printer whose fore colour is not.
TEST_F(PrintedReportTest, RulesAreBlackWhateverThePrintersColour)
{
    LoadKnownCodeplug();
    RecordingSurface page(8.0, 10.5, 600, QStringLiteral("Page"));
    page.SetScaleMode(vbInches);
    page.SetForeColor(255);
    DrawPrintedReport(page, ReportDataFromEditor(), true, [&page] { page.NewPage(); });
    int lines = 0;
    for (const DrawnItem& item : page.Items())
        if (item.kind == DrawnItem::Line) {
            ++lines;
            EXPECT_EQ(item.color, 0u) << "line " << lines;
        }
    EXPECT_GT(lines, 100);
}

// On a sheet too short for sixteen rows the table goes on at the top line of the next sheet:
// nothing is drawn below the printable area and every row is drawn once.
TEST_F(PrintedReportTest, ContinuesOnANewSheetInsteadOfRunningOffThePaper)
{
    LoadKnownCodeplug();
    for (bool inches : {true, false}) {
        const double height = inches ? 8.0 : 8.0 * 1440;
        const std::vector<DrawnItem> items = DrawCopy(inches, 8.0);
        int pageEnds = 0;
        bool firstAfterBreak = true;
        QStringList numbers;
        for (const DrawnItem& item : items) {
            if (item.kind == DrawnItem::PageEnd) {
                ++pageEnds;
                continue;
            }
            EXPECT_LE(std::max(item.y, item.y2), height) << item.text.toStdString();
            if (pageEnds == 1 && firstAfterBreak) {
                firstAfterBreak = false;
                EXPECT_EQ(item.kind, DrawnItem::Line);
                EXPECT_NEAR(item.y, inches ? 0.26 : 400, inches ? 0.001 : 1.0);
            }
            if (item.kind == DrawnItem::Text && std::abs(item.x - (inches ? 0.62 : 920)) < (inches ? 0.001 : 1.0))
                numbers << item.text;
        }
        EXPECT_EQ(pageEnds, 1);
        QStringList all;
        for (int n = 1; n <= 16; ++n)
            all << QStringLiteral(" %1").arg(n);
        EXPECT_EQ(numbers, all);
        EXPECT_TRUE(TextItems(items).back().text == QLatin1String(" 16"));
    }
}

// The table has a row for each of the editor's channels while the scan list looks at as many
// membership bytes as the image's channel count says.
TEST_F(PrintedReportTest, TableFollowsTheEditorsCountScanListTheImagesCount)
{
    LoadKnownCodeplug(4);
    gCodeplug[ChannelCount] = 16;
    const QStringList texts = [&] {
        QStringList t;
        for (const DrawnItem& item : TextItems(DrawCopy(true)))
            t << item.text;
        return t;
    }();
    EXPECT_TRUE(texts.contains(QStringLiteral("TA8")));
    EXPECT_FALSE(texts.contains(QStringLiteral(" 9")));
    EXPECT_EQ(texts.mid(texts.indexOf(QStringLiteral("Scan List : "))),
              (QStringList{QStringLiteral("Scan List : "), QStringLiteral(" 2"), QStringLiteral(" 5"), QStringLiteral(" 16")}));
}

// ---- The print command ----

class PrintCommandTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        if (PrinterSurface::Installed())
            GTEST_SKIP() << "a printer is installed here; the PDF path needs none";
        LoadKnownCodeplug();
        pdf_ = ProgramFile(QStringLiteral("report.pdf"));
        DialogScript::Start();
    }
    void TearDown() override
    {
        DialogScript::Stop();
        ReportFixture::TearDown();
    }
    QString pdf_;
};

TEST_F(PrintCommandTest, NoPrinterPrintsToTheChosenPdfOnLetterPages)
{
    for (bool inches : {false, true}) {
        QFile::remove(pdf_);
        gPrintInInches = inches;
        DialogScript::Start();
        DialogScript::AnswerPrinter(1);
        DialogScript::AnswerFile(pdf_);
        MDIFormMain::Get().mnuFilePrint->Trigger();
        EXPECT_EQ(DialogScript::ShownCount(), 2) << "the printer dialog, then the PDF file's Save dialog";
        ASSERT_TRUE(QFile::exists(pdf_));
        const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf_});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"(Pages:\s+1\n)")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts (letter)"))) << info.toStdString();

        const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf_, QStringLiteral("-")});
        for (const char* expected :
             {"Ostrelo CPS Data Report", "Model Number :", "QZ4417BKA", "Radio Configuration", "Battery Save Mode",
              "Quick Key Override", "Scan Type", "Scan Speed", "60 msec", "Priority Scan Channel", "3000 msec",
              "Time Out Timer (TOT)", "TX Time Out Time", "90 sec", "Programmable Button", "User Defined TPL",
              "Nuisance Channel Delete", "Sticky Monitor", "TPL3", "255.0 Hz", "88.5 Hz", "Conventional Personality",
              "RX DATA", "TX DATA", "OPTION", "Rev Burst", "Rx16", "TA16", "Scan List :"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected;
        EXPECT_TRUE(text.contains(TodayLine()));

        // The title's top stands at the top line: 0.26 in (inches) or 400 tw below the printable
        // area, which begins 0.25 in below the sheet's edge.
        const std::vector<PdfWord> words = PdfWords(pdf_);
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.front().text, QStringLiteral("Ostrelo"));
        const double top = (0.25 + (inches ? 0.26 : 400.0 / 1440)) * 72;
        EXPECT_NEAR(words.front().yMin, top, 1.0) << (inches ? "inches" : "twips");
        EXPECT_NEAR(words.front().xMin, (0.25 + (inches ? 0.5 : 800.0 / 1440)) * 72, 1.0);
    }
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

TEST_F(PrintCommandTest, CopyCountPrintsThatManyCopiesOnce)
{
    DialogScript::AnswerPrinter(3);
    DialogScript::AnswerFile(pdf_);
    PrintReport();
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf_});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"(Pages:\s+3\n)")))) << info.toStdString();
    EXPECT_EQ(Printer().Copies(), 1);
    int titles = 0;
    for (const PdfWord& w : PdfWords(pdf_))
        titles += w.text == QLatin1String("Ostrelo");
    EXPECT_EQ(titles, 3);
}

TEST_F(PrintCommandTest, CancelInEitherDialogPrintsNothingAndSaysNothing)
{
    DialogScript::AnswerCancel();
    PrintReport();
    EXPECT_EQ(DialogScript::ShownCount(), 1);
    DialogScript::AnswerPrinter(1);
    DialogScript::AnswerCancel();
    PrintReport();
    EXPECT_EQ(DialogScript::ShownCount(), 3);
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

// Every rule of the printed page is at least half a point wide on paper, in both coordinate modes:
// read back from the PDF rendered at 288 dots per inch, where half a point is 2 pixels.
TEST_F(PrintCommandTest, PrintedRulesAreAtLeastHalfAPointWide)
{
    for (bool inches : {false, true}) {
        QFile::remove(pdf_);
        gPrintInInches = inches;
        DialogScript::AnswerPrinter(1);
        DialogScript::AnswerFile(pdf_);
        PrintReport();
        const QImage page = PdfPageImage(pdf_, 1, 288);
        ASSERT_FALSE(page.isNull());
        // A rule: a band of rows, each with a long dark run. Its width is the ink summed across
        // the band and the rows either side, where no vertical rule crosses it.
        auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 160; };
        auto longRun = [&](int y, int& from) {
            int run = 0;
            for (int x = 0; x < page.width(); ++x) {
                run = dark(x, y) ? run + 1 : 0;
                if (run == 400) {
                    from = x - 399;
                    return true;
                }
            }
            return false;
        };
        int rules = 0;
        for (int y = 1; y + 1 < page.height(); ++y) {
            int from = 0;
            if (!longRun(y, from))
                continue;
            int bottom = y, unused = 0;
            while (bottom + 2 < page.height() && longRun(bottom + 1, unused))
                ++bottom;
            ++rules;
            std::vector<double> widths;
            for (int x = from; x < from + 400; x += 7) {
                if (dark(x, y - 1) || dark(x, bottom + 1))
                    continue;
                double ink = 0;
                for (int r = y - 1; r <= bottom + 1; ++r)
                    ink += (255 - qGray(page.pixel(x, r))) / 255.0;
                widths.push_back(ink);
            }
            ASSERT_FALSE(widths.empty());
            std::sort(widths.begin(), widths.end());
            EXPECT_GE(widths[widths.size() / 2], 1.8) << "rule at row " << y << (inches ? " (inches)" : " (twips)");
            y = bottom + 1;
        }
        EXPECT_GE(rules, 30) << (inches ? "inches" : "twips");
    }
}

// The PDF records the report's title and the program that made it; a name typed without a
// suffix gets ".pdf".
TEST_F(PrintCommandTest, PdfIsNamedAndTitledAsTheReport)
{
    const QString typed = ProgramFile(QStringLiteral("customer report"));
    DialogScript::AnswerPrinter(1);
    DialogScript::AnswerFile(typed);
    MDIFormMain::Get().mnuFilePrint->Trigger();
    EXPECT_FALSE(QFile::exists(typed));
    ASSERT_TRUE(QFile::exists(typed + QStringLiteral(".pdf")));
    const QString info = RunTool(QStringLiteral("pdfinfo"), {typed + QStringLiteral(".pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"((?m)^Title:\s+Ostrelo CPS Data Report$)")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"((?m)^Creator:\s+Ostrelo CPS$)")))) << info.toStdString();
    // A name with a suffix of its own keeps it.
    const QString named = ProgramFile(QStringLiteral("report.v2.pdf"));
    DialogScript::AnswerPrinter(1);
    DialogScript::AnswerFile(named);
    MDIFormMain::Get().mnuFilePrint->Trigger();
    EXPECT_TRUE(QFile::exists(named));
}

// A PDF that cannot be written is reported with its name and the reason; nothing is left behind,
// and the next print works.
TEST_F(PrintCommandTest, UnwritablePdfIsReportedAndTheNextPrintWorks)
{
    const QString blocker = WriteProgramFile(QStringLiteral("a-file"), "not a folder");
    ASSERT_TRUE(QDir(ProgramDir()).mkdir(QStringLiteral("a-folder.pdf")));
    QStringList targets{blocker + QStringLiteral("/report.pdf"), ProgramFile(QStringLiteral("a-folder.pdf"))};
    if (::geteuid() != 0) {
        ASSERT_TRUE(QDir(ProgramDir()).mkdir(QStringLiteral("read-only")));
        QFile::setPermissions(ProgramFile(QStringLiteral("read-only")), QFile::ReadOwner | QFile::ExeOwner);
        targets << ProgramFile(QStringLiteral("read-only/report.pdf"));
    }
    for (const QString& target : targets) {
        const int shown = int(ShownPrompts().size());
        DialogScript::AnswerPrinter(1);
        DialogScript::AnswerFile(target);
        MDIFormMain::Get().mnuFilePrint->Trigger();
        ASSERT_EQ(ShownPrompts().size(), shown + 1) << target.toStdString();
        const QString message = ShownPrompts().constLast();
        EXPECT_TRUE(message.contains(target)) << message.toStdString();
        const QString reason = message.section(QStringLiteral("\r\n\r\n"), 1);
        EXPECT_FALSE(reason.trimmed().isEmpty()) << message.toStdString();
        EXPECT_FALSE(QFileInfo(target).isFile());

        DialogScript::AnswerPrinter(1);
        DialogScript::AnswerFile(pdf_);
        MDIFormMain::Get().mnuFilePrint->Trigger();
        EXPECT_EQ(ShownPrompts().size(), shown + 1) << "no message for a print that works";
        EXPECT_TRUE(RunTool(QStringLiteral("pdftotext"), {pdf_, QStringLiteral("-")}).contains(QStringLiteral("Scan List :")));
        QFile::remove(pdf_);
    }
    QFile::setPermissions(ProgramFile(QStringLiteral("read-only")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// With no printer, the PDF is named in the Save dialog alone: the printer dialog shows no output
// file of its own. The real dialog is looked at while it shows, then cancelled.
TEST_F(PrintCommandTest, PrinterDialogShowsNoFileFieldItDoesNotUse)
{
    DialogScript::Stop();
    bool looked = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        looked = true;
        int fileFields = 0;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            fileFields += edit->isVisible() && edit->objectName() == QLatin1String("filename");
        EXPECT_EQ(fileFields, 0);
        int fileChoices = 0;
        for (QComboBox* printers : dialog->findChildren<QComboBox*>(QStringLiteral("printers")))
            for (int i = 0; i < printers->count(); ++i)
                fileChoices += printers->itemText(i).contains(QLatin1String("File"));
        EXPECT_EQ(fileChoices, 0);
        dialog->reject();
    });
    poll.start();
    PrintReport();
    EXPECT_TRUE(looked);
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_TRUE(ShownPrompts().isEmpty());
}
} // namespace
