/*
 * Lays out the radio's settings report on the preview engine, one section after another from the
 * title block down to the scan list. PreviewPage holds the engine and the data by reference for a
 * single Draw call. Each ruled box is built the same way: take a top just below the line, draw a
 * rule before each row, print the row's texts through cell so they clear its rules, then close
 * with a rule and verticals from that top to the last row's bottom. Boxes that stand side by side
 * share their lines, with gAdjustFirstY set for the right box's calls and cleared for the left
 * box's.
 */
#include "report/preview_report_layout.h"

#include "print/cls_multi_pg_preview.h"
#include "print/print_state.h"
#include "print/canvas_surface.h"
#include "print/printer_surface.h"
#include "report/cell_text.h"
#include "report/report_captions.h"
#include "report/report_data.h"
#include "report/report_texts.h"

#include <initializer_list>

namespace {
const QString Arial = QStringLiteral("Arial");

class PreviewPage {
public:
    PreviewPage(clsMultiPgPreview& report, const ReportData& data) : r_(report), d_(data) {}

    void Draw()
    {
        titleBlock();
        modelNumber();
        radioConfiguration();
        scanType();
        timeOutTimer();
        buttonsAndTones();
        channelTable();
        scanList();
    }

private:
    // Right-hand edges are measured back from the paper width; with a width of 8.5, W() - 4.5 is
    // 4.0 and W() - 0.75 is 7.75.
    double W() { return r_.GetPaperWidth(); }

    // Leaves the body font for the rows that follow: size 9, not bold, transparent, Arial.
    void heading(const QString& text)
    {
        r_.SetFontSize(10);
        r_.SetFontBold(true);
        r_.pPrint(QString(), -1, false);
        r_.SetFontName(Arial);
        r_.pPrint(text, 0.5, false);
        r_.pHalfSpace();
        r_.SetFontBold(false);
        r_.SetFontSize(9);
        r_.SetFontTransparent(true);
    }

    // Prints a text of a ruled cell at x, kept clear of the cell's rule at `rule`.
    void cell(const QString& text, double x, double rule, bool sameLine)
    {
        DrawingSurface* canvas = r_.Canvas();
        // The clearance goes from points to inches: 2.5 / 72 is about 0.035. With no canvas
        // nothing can be measured, so the text prints as given.
        const double cellSize = canvas ? FitFontToCell(*canvas, text, x, rule, CellTextClearancePoints / 72) : 0;
        // Equal sizes mean FitFontToCell left the font alone, so sameLine is passed on unchanged.
        if (!canvas || canvas->FontSize() == cellSize) {
            r_.pPrint(text, x, sameLine);
            return;
        }
        // Set smaller: the line still ends one line of the cell's own font lower.
        r_.pPrint(text, x, true);
        canvas->SetFontSize(cellSize);
        if (!sameLine)
            r_.pPrint(QString(), -1, false);
    }

    // A row of the left boxes: the label's cell ends at `rule`, the value's at the box's edge.
    void leftRow(const QString& label, const QString& value, double valueX, double rule, bool sameLine)
    {
        // The rule goes over the row first; the label always stays on the line, so the value
        // follows it on the same line.
        r_.pLine(0.5, W() - 4.5, 1, true);
        cell(label, 0.6, rule, true);
        cell(value, valueX, W() - 4.5, sameLine);
    }

    void rightRow(const QString& label, const QString& value)
    {
        // The right boxes run from 4.3 to W() - 0.75, with the label clear of the rule at 5.9 and
        // the value from 6.0. The value always ends the line, so a left row printed with sameLine
        // true shares that line.
        r_.pLine(4.3, W() - 0.75, 1, true);
        cell(label, 4.4, 5.9, true);
        cell(value, 6.0, W() - 0.75, false);
    }

    void verticals(std::initializer_list<double> xs, double top, double bottom)
    {
        // Each x gets one vertical rule from the box's top to its bottom.
        for (double x : xs)
            r_.pVerticalLine(x, top, bottom, 0);
    }

    void titleBlock()
    {
        // A blank line first, then the title at 0.5 and the date at 5.2 on the same line, which
        // the date ends.
        r_.pPrint(QString(), -1, false);
        r_.SetFontSize(14);
        r_.SetFontBold(true);
        // The printer's font, not the page's: the title keeps the face the document started with.
        Printer().SetFontName(Arial);
        r_.pPrint(ReportTitleText, 0.5, true);
        r_.SetFontSize(10);
        r_.pPrint(d_.date, 5.2, false);
        r_.pPrint(QString(), -1, false);
        // A double rule under the title closes the block.
        r_.pDoubleLine(0, -1, 1, true);
    }

    void modelNumber()
    {
        r_.SetFontSize(12);
        r_.SetFontBold(true);
        r_.pPrint(QString(), -1, false);
        r_.SetFontName(Arial);
        // The label stays on the line, so the model follows it and ends the line.
        r_.pPrint(QStringLiteral("Model Number : "), 0.5, true);
        r_.pPrint(d_.model, -1, false);
    }

    void radioConfiguration()
    {
        heading(QStringLiteral("Radio Configuration"));
        // The top is taken before the first row's rule and the bottom before the closing rule,
        // each 0.03 below the line position, so the verticals span every row.
        const double top = r_.CurrentY() + 0.03;
        // Each row ends its line, so the three rows stack; labels end at the rule at 2.1 and
        // values start at 2.2.
        leftRow(QStringLiteral("Battery Save Mode"), OnOff(d_.batterySave), 2.2, 2.1, false);
        leftRow(QStringLiteral("Quick Key Override  "), OnOff(d_.quickKey), 2.2, 2.1, false);
        leftRow(QStringLiteral("Talkback Scan  "), OnOff(d_.talkbackScan), 2.2, 2.1, false);
        const double bottom = r_.CurrentY() + 0.03;
        r_.pLine(0.5, W() - 4.5, 1, true);
        verticals({0.5, 2.1, W() - 4.5}, top, bottom);
    }

    void scanType()
    {
        heading(QStringLiteral("Scan Type"));
        const double top = r_.CurrentY() + 0.03;
        // The left box comes first: the flag is off for its calls and is turned on only for the
        // right row that shares its line.
        gAdjustFirstY = false;
        const QString left[3][2] = {
            {QStringLiteral("Normal Scan Option"), OnOff(d_.normalScan)},
            {QStringLiteral("Scan Speed"), d_.scanSpeed + QStringLiteral(" msec")},
            {QStringLiteral("Scan Hang Time"), d_.scanHang + QStringLiteral(" msec")}};
        const QString right[3][2] = {
            {QStringLiteral("Priority Scan Option"), OnOff(d_.priorityScan)},
            {QStringLiteral("Priority Scan Channel"), d_.priorityChannel},
            {QStringLiteral("Scan Interval Time"), d_.scanInterval + QStringLiteral(" msec")}};
        // On each line the left row leaves the line open and the right row ends it, so both boxes
        // fill the same three lines.
        for (int row = 0; row < 3; ++row) {
            if (row > 0)
                gAdjustFirstY = false;
            leftRow(left[row][0], left[row][1], 2.2, 2.1, true);
            gAdjustFirstY = true;
            rightRow(right[row][0], right[row][1]);
        }
        // Each box is closed with the flag as it was during its rows: off for the left box's rule
        // and verticals, on for the right box's.
        const double bottom = r_.CurrentY() + 0.03;
        gAdjustFirstY = false;
        r_.pLine(0.5, W() - 4.5, 1, true);
        verticals({0.5, 2.1, W() - 4.5}, top, bottom);
        gAdjustFirstY = true;
        r_.pLine(4.3, W() - 0.75, 1, true);
        verticals({4.3, 5.9, W() - 0.75}, top, bottom);
    }

    void timeOutTimer()
    {
        heading(QStringLiteral("Time Out Timer (TOT)"));
        // Cleared before top is read, because the scan type section ends with the flag on.
        gAdjustFirstY = false;
        const double top = r_.CurrentY() + 0.03;
        leftRow(QStringLiteral("TOT Enable"), OnOff(d_.totEnable), 2.2, 2.1, false);
        leftRow(QStringLiteral("TX Time Out Time"), d_.totTime + QStringLiteral(" sec"), 2.2, 2.1, false);
        leftRow(QStringLiteral("TOT Warning Time"), d_.totWarning + QStringLiteral(" sec"), 2.2, 2.1, false);
        const double bottom = r_.CurrentY() + 0.03;
        r_.pLine(0.5, W() - 4.5, 1, true);
        verticals({0.5, 2.1, W() - 4.5}, top, bottom);
    }

    void buttonsAndTones()
    {
        // The 59 blanks push the second title to the right, so one heading line names both boxes.
        heading(QStringLiteral("Programmable Button") + QString(59, QLatin1Char(' ')) + QStringLiteral("User Defined TPL"));
        const double top = r_.CurrentY() + 0.03;
        gAdjustFirstY = false;
        const QString labels[4] = {QStringLiteral("Button 1 Short Press"), QStringLiteral("Button 1 Long Press"),
                                   QStringLiteral("Button 2 Short Press"), QStringLiteral("Button 2 Long Press")};
        // A long press name depends on the short press setting as well.
        const QString names[4] = {ShortPressName(d_.button1Short), LongPressName(d_.button1Short, d_.button1Long),
                                  ShortPressName(d_.button2Short), LongPressName(d_.button2Short, d_.button2Long)};
        for (int row = 0; row < 4; ++row) {
            if (row > 0)
                gAdjustFirstY = false;
            leftRow(labels[row], names[row], 1.9, 1.8, true);
            gAdjustFirstY = true;
            r_.pLine(4.3, W() - 0.75, 1, true);
            // Row 0 of the right box holds the RX and TX titles with an empty first cell; rows 1
            // to 3 hold TPL1 to TPL3 with toneRx and toneTx entries 0 to 2.
            if (row == 0) {
                r_.pPrint(QString(), 4.3, true);
                cell(QStringLiteral("RX"), 5.6, 6.19, true);
                cell(QStringLiteral("TX"), 6.6, W() - 0.75, false);
            } else {
                cell(QStringLiteral("TPL%1").arg(row), 4.4, 5.15, true);
                cell(d_.toneRx[row - 1] + QStringLiteral(" Hz"), 5.6, 6.19, true);
                cell(d_.toneTx[row - 1] + QStringLiteral(" Hz"), 6.6, W() - 0.75, false);
            }
        }
        const double bottom = r_.CurrentY() + 0.03;
        gAdjustFirstY = false;
        r_.pLine(0.5, W() - 4.5, 1, true);
        verticals({0.5, 1.8, W() - 4.5}, top, bottom);
        gAdjustFirstY = true;
        r_.pLine(4.3, W() - 0.75, 1, true);
        // The right box has an extra rule at 6.19, between the RX and TX columns.
        verticals({4.3, 5.15, 6.19, W() - 0.75}, top, bottom);
        // Left off, so the sections after this one start with no adjustment.
        gAdjustFirstY = false;
    }

    void channelTable()
    {
        // The table's title comes first, then a band of group titles, a band of column titles, and
        // one row per channel.
        r_.p15Space();
        r_.SetFontSize(10);
        r_.SetFontBold(true);
        r_.SetFontName(Arial);
        r_.pPrint(QStringLiteral("Conventional Personality"), 0.5, false);
        r_.pHalfSpace();
        r_.SetFontSize(10);
        r_.SetFontTransparent(true);

        // In the first band, each group title is kept clear of the rule that ends its group;
        // OPTION ends the line.
        const double top1 = r_.CurrentY() + 0.03;
        r_.pLine(0.5, W() - 0.5, 1, true);
        cell(QStringLiteral("CH"), 0.56, 0.8, true);
        cell(QStringLiteral("RX DATA"), 1.6, 3.16, true);
        cell(QStringLiteral("TX DATA"), 4.6, 6.41, true);
        cell(QStringLiteral("OPTION"), 6.66, W() - 0.5, false);
        // Body font for the rest of the table: size 8, not bold.
        r_.SetFontBold(false);
        r_.SetFontSize(8);
        r_.SetFontTransparent(true);
        const double bottom1 = r_.CurrentY() + 0.03;
        // The first band's verticals are drawn before the second band begins, from top1 down to
        // bottom1, which is taken once that band's line has ended.
        verticals({0.5, 0.8, 3.16, 6.41, W() - 0.5}, top1, bottom1);

        struct Column {
            const char* head;
            double headX, valueX;
        };
        // Each column has its own x for the title and for the values, both between the column's
        // two rules; for example Rx Only sits at 5.44 and its values at 5.56, between 5.38 and
        // 5.87.
        static const Column columns[14] = {
            {"Ch No", 0.51, 0.6},       {" Freq.(MHz)", 0.85, 0.92}, {"PL Option", 1.72, 1.57}, {"SQ", 2.55, 2.46},
            {"Mute", 2.9, 3.01},        {" Freq.(MHz)", 3.23, 3.28}, {"PL Option", 4.05, 3.92}, {"PWR", 4.76, 4.85},
            {"TOC", 5.11, 5.13},        {"Rx Only", 5.44, 5.56},     {"Rev Burst", 5.91, 6.04}, {"BCLO", 6.48, 6.53},
            {"Band", 6.86, 6.88},       {"TA", 7.24, 7.23}};
        // The column rules; column c lies between rules c and c + 1.
        const double rules[15] = {0.5, 0.8, 1.51, 2.38, 2.86, 3.16, 3.87, 4.72, 5.04, 5.38, 5.87, 6.41, 6.8, 7.15, W() - 0.5};
        const double top2 = r_.CurrentY() + 0.03;
        r_.pLine(0.5, W() - 0.5, 1, true);
        // Only the fourteenth title (c = 13) ends the line.
        for (int c = 0; c < 14; ++c)
            cell(QString::fromLatin1(columns[c].head), columns[c].headX, rules[c + 1], c < 13);
        // One row per channel, numbered from 1; when imageChannelCount is 0 only the title row is
        // drawn. The number is printed from n, the other 13 cells from d_.Cell(n, c).
        for (int n = 1; n <= d_.imageChannelCount; ++n) {
            r_.pLine(0.5, W() - 0.5, 1, true);
            cell(QString::number(n), columns[0].valueX, rules[1], true);
            for (int c = 1; c <= 13; ++c)
                cell(d_.Cell(n, c), columns[c].valueX, rules[c + 1], c < 13);
        }
        const double bottom2 = r_.CurrentY() + 0.03;
        r_.pLine(0.5, W() - 0.5, 1, true);
        // All 15 rules run from the column titles' top to the last row's bottom.
        for (double x : rules)
            r_.pVerticalLine(x, top2, bottom2, 0);
    }

    void scanList()
    {
        r_.SetFontSize(10);
        r_.SetFontBold(true);
        r_.pPrint(QString(), -1, false);
        r_.SetFontName(Arial);
        r_.pPrint(QStringLiteral("Scan List : "), 0.5, true);
        // Members follow the label on its line, 0.3 apart from 1.5 (k = 1), then 1.8, 2.1 and so
        // on; nothing here ends the line.
        int k = 1;
        for (int n : d_.scanMembers) {
            r_.pPrint(QString::number(n), 1.2 + 0.3 * k, true);
            ++k;
        }
    }

    clsMultiPgPreview& r_;
    const ReportData& d_;
};
} // namespace

// The PreviewPage lives only for this call, so the data only has to outlive the call.
void DrawPreviewReport(clsMultiPgPreview& report, const ReportData& data) { PreviewPage(report, data).Draw(); }
