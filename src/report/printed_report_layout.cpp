/*
 * Draws one copy of the report as a fixed series of sections, each placed by absolute coordinates
 * that have a separate inch and twip value, picked per position by U. PrintedCopy keeps the
 * drawing cursor in shared fields. L_ and Y0_ are the left margin and top line, X0_ and Ytop_ are
 * the current box's left edge and top, Y_ is the height of the next rule, and Ylast_ is the last
 * horizontal rule drawn. Each section leaves these fields for the next, so Draw must call the
 * sections in order. Sheets change only inside the channel table and before the scan list, through
 * the caller's newPage, and drawing resumes at Y0_.
 */
#include "report/printed_report_layout.h"

#include "print/drawing_surface.h"
#include "report/cell_text.h"
#include "report/report_captions.h"
#include "report/report_data.h"
#include "report/report_texts.h"

#include <QString>
#include <vector>

namespace {
const QString Arial = QStringLiteral("Arial");
// Every rule of the printed report is black, whatever the printer's fore colour.
constexpr OleColor Black = 0;

// One text of a ruled row: x is its absolute left position, and its right limit is the first
// column rule after x (see ruleAfter).
struct Cell {
    double x;
    QString text;
};

class PrintedCopy {
public:
    PrintedCopy(DrawingSurface& printer, const ReportData& data, bool inches, const std::function<void()>& newPage)
        : p_(printer), d_(data), inches_(inches), newPage_(newPage)
    {
    }

    void Draw()
    {
        head();
        settingsSections();
        buttonsAndTones();
        channelTable();
        scanList();
    }

private:
    // The position of an item: its inch value or its twip value.
    double U(double inch, double twip) const { return inches_ ? inch : twip; }
    // The gap kept between a rule and the text next to it.
    double step() const { return U(0.03, 50); }

    // Prints a text of a ruled cell at the current position, kept clear of the cell's rule.
    void cellText(const QString& text, double rule)
    {
        // FitFontToCell gets the room from the current X to the cell's rule, less
        // CellTextClearancePoints converted to inches by /72 or to twips by ×20, and returns the
        // size the text is to have.
        const double cellSize = FitFontToCell(p_, text, p_.CurrentX(), rule, U(CellTextClearancePoints / 72, CellTextClearancePoints * 20));
        const double line = p_.CurrentY();
        p_.Print(text);
        // Print moved CurrentY down by one line of the font it used; when that font is not
        // cellSize, the line end is measured again from line, and ruledBox and settingsTable read
        // it as the row's bottom.
        if (p_.FontSize() != cellSize) {
            // Set smaller: the line still ends one line of the cell's own font lower.
            p_.SetFontSize(cellSize);
            p_.SetCurrentY(line + p_.TextHeight());
        }
    }

    // With setName false the current font name is kept, so only the size and weight change.
    void font(double size, bool bold, bool setName = true)
    {
        if (setName)
            p_.SetFontName(Arial);
        p_.SetFontSize(size);
        p_.SetFontBold(bold);
    }

    void head()
    {
        // L_ and Y0_ are set only here; Y0_ is also where a new sheet resumes (breakPageFor,
        // scanList).
        L_ = U(0.5, 800);
        Y0_ = U(0.26, 400);
        p_.SetCurrentX(L_);
        p_.SetCurrentY(Y0_);
        font(14, true);
        p_.Print(ReportTitleText);
        const double from = U(0.1, 450), to = U(8.2, 11200);
        // The two rules from 0.1 to 8.2 inches, wider than the text margin, form a double line
        // just under the title.
        p_.Line(from, Y0_ + U(0.37, 420), to, Y0_ + U(0.37, 420), Black);
        p_.Line(from, Y0_ + U(0.39, 450), to, Y0_ + U(0.39, 450), Black);
        p_.SetFontSize(10);
        // The date goes on the title's top line at the right, so CurrentY is put back to Y0_ after
        // the title moved it down.
        p_.SetCurrentX(L_ + U(5.2, 7400));
        p_.SetCurrentY(Y0_);
        p_.Print(d_.date);
        // Each Print of a space ends a line, so this moves down three lines in inches or two in
        // twips before the model line.
        for (int i = 0; i < (inches_ ? 3 : 2); ++i)
            p_.Print(QStringLiteral(" "));

        p_.SetFontSize(12);
        p_.SetFontBold(true);
        // The label and value share one line: y is kept so the value, 1.5 inches (2300 twips) to
        // the right, does not drop a line.
        const double y = p_.CurrentY();
        p_.SetCurrentX(L_);
        p_.Print(QStringLiteral("Model Number : "));
        p_.SetCurrentX(L_ + U(1.5, 2300));
        p_.SetCurrentY(y);
        p_.Print(d_.model);
        // The empty Print adds a blank line under the model line; in twips a further 120 twips
        // follow.
        p_.Print(QString());
        p_.SetCurrentX(L_);
        if (!inches_)
            p_.SetCurrentY(p_.CurrentY() + 120);
    }

    void heading(const QString& text, bool first)
    {
        // After the first section the name is already Arial, so only the size and weight are set,
        // and an empty line parts the heading from the box above.
        if (first) {
            font(10, true);
        } else {
            font(10, true, false);
            p_.Print(QString());
            p_.SetCurrentX(L_);
        }
        p_.SetCurrentX(L_);
        p_.Print(text);
        // Ytop_ is where the box's first horizontal rule and all its column rules start; Y_ is the
        // height of the next rule to draw.
        Ytop_ = p_.CurrentY() + U(0.07, 120);
        p_.SetCurrentX(L_);
        p_.SetCurrentY(Ytop_);
        Y_ = Ytop_;
        X0_ = L_;
    }

    // Keep draws in whatever font the previous box left, including a size cellText shrank;
    // OnceBefore sets 9-point regular once, so a shrunk size carries on to later cells;
    // BeforeEachLabel resets 9-point Arial before each row's label.
    enum class CellFont { Keep, OnceBefore, BeforeEachLabel };

    // A box of three label | value rows; the position ends on the lower end of its last rule.
    void settingsTable(const QString (&labels)[3], const QString (&values)[3], CellFont cellFont)
    {
        // Column rules lie 0, 1.7 and 3.2 inches (0, 2500, 4600 twips) right of X0_; the last one
        // is also the right end of every horizontal rule.
        const double col[3] = {0, U(1.7, 2500), U(3.2, 4600)};
        const double inset = U(0.1, 200);
        if (cellFont == CellFont::OnceBefore) {
            p_.SetFontSize(9);
            p_.SetFontBold(false);
        }
        double bottom = Y_;
        // Four passes draw the four horizontal rules of three rows; the last pass draws only the
        // closing rule, and bottom keeps its height for the column rules.
        for (int r = 0; r <= 3; ++r) {
            p_.Line(X0_, Y_, X0_ + col[2], Y_, Black);
            bottom = Y_;
            p_.SetCurrentY(p_.CurrentY() + step());
            Y_ = p_.CurrentY();
            if (r < 3) {
                if (cellFont == CellFont::BeforeEachLabel)
                    font(9, false);
                p_.SetCurrentX(X0_ + inset);
                // Labels run from the inset to the first column rule and values from the second
                // column's inset to the right rule, each shrunk by cellText to fit.
                cellText(labels[r], X0_ + col[1]);
                p_.SetCurrentY(Y_);
                p_.SetCurrentX(X0_ + inset + col[1]);
                cellText(values[r], X0_ + col[2]);
            }
            p_.SetCurrentX(p_.CurrentX() + step());
            p_.SetCurrentY(p_.CurrentY() + step());
            Y_ = p_.CurrentY();
        }
        for (double c : col)
            p_.Line(X0_ + c, Ytop_, X0_ + c, bottom, Black);
    }

    void settingsSections()
    {
        heading(QStringLiteral("Radio Configuration"), true);
        settingsTable({QStringLiteral("Battery Save Mode"), QStringLiteral("Quick Key Override"),
                       QStringLiteral("Talkback Scan")},
                      {OnOff(d_.batterySave), OnOff(d_.quickKey), OnOff(d_.talkbackScan)}, CellFont::BeforeEachLabel);

        heading(QStringLiteral("Scan Type"), false);
        settingsTable({QStringLiteral("Normal Scan Option"), QStringLiteral("Scan Speed"), QStringLiteral("Scan Hang Time")},
                      {OnOff(d_.normalScan), d_.scanSpeed + QStringLiteral(" msec"), d_.scanHang + QStringLiteral(" msec")},
                      CellFont::OnceBefore);
        // The second Scan Type box goes 4 inches (5600 twips) right of L_; setting Y_ back to
        // Ytop_ draws its first rule level with the left box's first rule.
        X0_ = L_ + U(4, 5600);
        p_.SetCurrentX(X0_);
        Y_ = Ytop_;
        settingsTable({QStringLiteral("Priority Scan Option"), QStringLiteral("Priority Scan Channel"),
                       QStringLiteral("Scan Interval Time")},
                      {OnOff(d_.priorityScan), d_.priorityChannel, d_.scanInterval + QStringLiteral(" msec")},
                      CellFont::Keep);

        heading(QStringLiteral("Time Out Timer (TOT)"), false);
        settingsTable({QStringLiteral("TOT Enable"), QStringLiteral("TX Time Out Time"), QStringLiteral("TOT Warning Time")},
                      {OnOff(d_.totEnable), d_.totTime + QStringLiteral(" sec"), d_.totWarning + QStringLiteral(" sec")},
                      CellFont::OnceBefore);
    }

    // A ruled box from (X0, Y): a rule, gap a, the pass's text row (if any), gap b, per pass;
    // then the column rules from Ytop to the last rule. rowOf fills a pass's cells and says
    // whether the pass has a text row; rowFont sets the row's font before its cells.
    void ruledBox(const std::vector<double>& col, int passes, double a, double b,
                  const std::function<bool(int, std::vector<Cell>&)>& rowOf, const std::function<void(int)>& rowFont)
    {
        // Each pass records its rule in Ylast_, so after the loop Ylast_ is the box's closing
        // rule, where the column rules end and later boxes start.
        for (int pass = 0; pass < passes; ++pass) {
            p_.Line(X0_, Y_, X0_ + col.back(), Y_, Black);
            Ylast_ = Y_;
            p_.SetCurrentY(Y_ + a);
            Y_ = p_.CurrentY();
            std::vector<Cell> cells;
            // Every cell of a row prints from the same line; the row's depth comes from the last
            // cell, whose Print and cellText adjustment leave CurrentY for the gap b.
            if (rowOf(pass, cells)) {
                const double line = p_.CurrentY();
                rowFont(pass);
                for (const Cell& cell : cells) {
                    p_.SetCurrentX(cell.x);
                    p_.SetCurrentY(line);
                    cellText(cell.text, ruleAfter(col, cell.x));
                }
            }
            p_.SetCurrentY(p_.CurrentY() + b);
            p_.SetCurrentX(p_.CurrentX() + b);
            Y_ = p_.CurrentY();
        }
        for (double c : col)
            p_.Line(X0_ + c, Ytop_, X0_ + c, Ylast_, Black);
    }

    // The first column rule of the box right of x.
    double ruleAfter(const std::vector<double>& col, double x) const
    {
        // Example: the tone box in inches has X0_ 4.5 and rules at 4.5, 5.3, 6.5 and 7.7, so the
        // RX cell at 5.7 gets the rule at 6.5; a cell at or past the last rule gets the last rule.
        for (double c : col)
            if (X0_ + c > x)
                return X0_ + c;
        return X0_ + col.back();
    }

    void buttonsAndTones()
    {
        font(10, true);
        p_.Print(QString());
        p_.SetCurrentX(L_);
        // Both box titles share one printed line, the second pushed right by 66 spaces.
        p_.Print(QStringLiteral("Programmable Button") + QString(66, QLatin1Char(' ')) + QStringLiteral("User Defined TPL"));
        Ytop_ = p_.CurrentY() + U(0.07, 120);
        p_.SetCurrentX(L_);
        p_.SetCurrentY(Ytop_);
        Y_ = Ytop_;

        X0_ = L_;
        const std::vector<double> buttonCol{0, U(1.5, 2200), U(3.2, 4600)};
        const QString labels[4] = {QStringLiteral("Button 1 Short Press"), QStringLiteral("Button 1 Long Press"),
                                   QStringLiteral("Button 2 Short Press"), QStringLiteral("Button 2 Long Press")};
        // Each long-press name is given the short-press value too, so both shape its text.
        const QString names[4] = {ShortPressName(d_.button1Short), LongPressName(d_.button1Short, d_.button1Long),
                                  ShortPressName(d_.button2Short), LongPressName(d_.button2Short, d_.button2Long)};
        // Five passes: four text rows, then one pass that draws only the closing rule.
        ruledBox(
            buttonCol, 5, step(), step(),
            [&](int pass, std::vector<Cell>& cells) {
                if (pass > 3)
                    return false;
                cells = {{X0_ + U(0.1, 200), labels[pass]}, {X0_ + buttonCol[1] + U(0.1, 200), names[pass]}};
                return true;
            },
            [&](int) { font(9, false); });

        X0_ = L_ + U(4, 5600);
        // ruledBox places rows from Y_, not from CurrentY, so resetting Y_ to Ytop_ lines the tone
        // box's rows up with the button box's.
        Y_ = Ytop_;
        const std::vector<double> toneCol{0, U(0.8, 1500), U(2, 3000), U(3.2, 4600)};
        ruledBox(
            toneCol, 5, step(), step(),
            [&](int pass, std::vector<Cell>& cells) {
                if (pass > 3)
                    return false;
                const double first = X0_ + U(0.1, 200);
                const double rx = X0_ + toneCol[1] + U(0.4, 400);
                const double tx = X0_ + toneCol[2] + U(0.4, 400);
                // Pass 0 is the head row with an empty first cell; passes 1 to 3 print TPL1 to
                // TPL3 with toneRx and toneTx at index pass - 1.
                if (pass == 0) {
                    cells = {{first, QString()}, {rx, QStringLiteral("  RX")}, {tx, QStringLiteral("   TX")}};
                } else {
                    const int k = pass - 1;
                    cells = {{first, QStringLiteral("TPL%1").arg(pass)},
                             {rx, d_.toneRx[k] + QStringLiteral(" Hz")},
                             {tx, d_.toneTx[k] + QStringLiteral(" Hz")}};
                }
                return true;
            },
            [&](int pass) {
                // The head row keeps the font the button box left; the tone rows set 9-point
                // regular.
                if (pass > 0)
                    font(9, false);
            });
    }

    // Starts a new sheet when a block of this height from the last rule would not fit.
    bool breakPageFor(double height)
    {
        // Ylast_ is the previous row's bottom rule and height the next row's depth; ScaleTop plus
        // ScaleHeight is the bottom of the drawable area.
        if (Ylast_ + height <= p_.ScaleTop() + p_.ScaleHeight())
            return false;
        if (newPage_)
            newPage_();
        // The next row starts at the top line Y0_; the column heads are not drawn again on the new
        // sheet.
        Ylast_ = Y0_;
        return true;
    }

    void channelTable()
    {
        // Ylast_ here is the tone box's closing rule, from the last ruledBox drawn, and the table
        // title starts 0.3 inch (400 twips) below it.
        Ytop_ = Ylast_ + U(0.3, 400);
        p_.SetCurrentX(L_);
        p_.SetCurrentY(Ytop_);
        X0_ = L_;
        Y_ = Ytop_;
        font(10, true);
        p_.Print(QStringLiteral("Conventional Personality"));

        Ytop_ = p_.CurrentY() + U(0.07, 120);
        Y_ = Ytop_;
        // The group rules at 0.35, 2.76 and 6.2 inches (470, 3920, 8850 twips) equal the starts of
        // columns 1, 5 and 11 below, so RX DATA spans columns 1-4, TX DATA 5-10 and OPTION 11-13.
        const std::vector<double> groupCol{0, U(0.35, 470), U(2.76, 3920), U(6.2, 8850), U(7.3, 10500)};
        ruledBox(
            groupCol, 2, step(), step(),
            [&](int pass, std::vector<Cell>& cells) {
                if (pass > 0)
                    return false;
                cells = {{X0_ + U(0.07, 110), QStringLiteral("CH")},
                         {X0_ + groupCol[1] + U(0.9, 1250), QStringLiteral("RX DATA")},
                         {X0_ + groupCol[2] + U(1.5, 2000), QStringLiteral("TX DATA")},
                         {X0_ + groupCol[3] + U(0.3, 420), QStringLiteral("OPTION")}};
                return true;
            },
            [&](int) { font(10, true); });

        struct Column {
            double colIn, colTw;
            const char* head;
            double headIn, headTw, rowIn, rowTw;
        };
        // For each column: its left rule, then the head text's and the row text's offsets from
        // that rule, each given as inches and twips.
        static const Column columns[14] = {
            {0, 0, "Ch No", 0.03, 30, 0.12, 120},           {0.35, 470, "Freq.(MHz)", 0.08, 85, 0.12, 140},
            {1.05, 1500, "PL Option", 0.16, 200, 0.08, 110}, {1.92, 2720, "SQ", 0.17, 250, 0.08, 160},
            {2.41, 3470, "Mute", 0.07, 70, 0.14, 150},      {2.76, 3920, "Freq.(MHz)", 0.08, 85, 0.12, 150},
            {3.46, 4950, "PL Option", 0.17, 200, 0.08, 130}, {4.34, 6200, "PWR", 0.04, 80, 0.15, 200},
            {4.68, 6710, "TOC", 0.05, 115, 0.09, 170},      {5.05, 7220, "Rx Only ", 0.1, 130, 0.16, 200},
            {5.62, 8020, "Rev Burst", 0.06, 70, 0.17, 200}, {6.2, 8850, "BCLO", 0.06, 80, 0.14, 150},
            {6.6, 9450, "Band", 0.08, 100, 0.08, 130},       {7, 10050, "TA", 0.09, 150, 0.06, 100}};
        std::vector<double> col;
        for (const Column& c : columns)
            col.push_back(U(c.colIn, c.colTw));
        // The closing rule at 7.3 inches (10500 twips) makes 15 rules for 14 columns and gives
        // column 13's text its right limit.
        col.push_back(U(7.3, 10500));
        const double a = U(0.045, 50), b = U(0.03, 50);
        const auto smallFont = [&](int) { font(8, false); };

        // Starting on the group box's closing rule makes both boxes share that rule, as each
        // channel row does with the row above it.
        startOnLastRule();
        ruledBox(
            col, 2, a, b,
            [&](int pass, std::vector<Cell>& cells) {
                if (pass > 0)
                    return false;
                for (int c = 0; c < 14; ++c)
                    cells.push_back({X0_ + col[c] + U(columns[c].headIn, columns[c].headTw),
                                     QString::fromLatin1(columns[c].head)});
                return true;
            },
            smallFont);

        // Rows follow the editor's channel count. Each row's depth is estimated as both gaps plus
        // one line of the current font, which is the 8-point row font once the head row has been
        // drawn.
        for (int i = 0; i < d_.editorChannelCount; ++i) {
            // The sound continuation: a row that would run off the sheet starts the next one.
            if (breakPageFor(a + p_.TextHeight() + b))
                X0_ = L_;
            startOnLastRule();
            ruledBox(
                col, 2, a, b,
                [&](int pass, std::vector<Cell>& cells) {
                    if (pass > 0)
                        return false;
                    // Column 0 holds the channel number i + 1; grid columns 1 to 13 fill table
                    // columns 1 to 13.
                    cells.push_back({X0_ + U(0.12, 120), PrinterNumber(i + 1)});
                    for (int c = 1; c <= 13; ++c)
                        cells.push_back({X0_ + col[c] + U(columns[c].rowIn, columns[c].rowTw), d_.Cell(i + 1, c)});
                    return true;
                },
                smallFont);
        }
    }

    // The next box starts on the previous box's bottom rule.
    void startOnLastRule()
    {
        Ytop_ = Ylast_;
        Y_ = Ylast_;
        p_.SetCurrentX(L_);
        p_.SetCurrentY(Ylast_);
    }

    void scanList()
    {
        p_.SetFontSize(10);
        p_.SetFontBold(true);
        p_.SetFontName(Arial);
        p_.Print(QString());
        // The empty Print above moved the cursor a line further down; if the heading line would
        // not fit there, the list moves to Y0_ on a new sheet.
        if (p_.CurrentY() + p_.TextHeight() > p_.ScaleTop() + p_.ScaleHeight()) {
            if (newPage_)
                newPage_();
            p_.SetCurrentY(Y0_);
        }
        p_.SetCurrentX(L_);
        const double ys = p_.CurrentY();
        p_.Print(QStringLiteral("Scan List : "));
        const double x0 = L_ + U(1, 1400);
        int k = 0;
        // All members go on one line, 0.3 inch (450 twips) apart, starting 1 inch right of L_: the
        // third member, k 2, sits at 0.5 + 1 + 0.6 = 2.1 inches.
        for (int n : d_.scanMembers) {
            p_.SetCurrentY(ys);
            p_.SetCurrentX(x0 + k * U(0.3, 450));
            p_.Print(PrinterNumber(n));
            ++k;
        }
    }

    DrawingSurface& p_;
    const ReportData& d_;
    bool inches_;
    // May be empty; each use checks it before calling.
    const std::function<void()>& newPage_;
    double L_ = 0, Y0_ = 0, X0_ = 0, Ytop_ = 0, Y_ = 0, Ylast_ = 0;
};
} // namespace

void DrawPrintedReport(DrawingSurface& printer, const ReportData& data, bool inches,
                       const std::function<void()>& newPage)
{
    // The copy lives only for this call, which keeps the newPage reference valid for as long as it
    // is used.
    PrintedCopy(printer, data, inches, newPage).Draw();
}
