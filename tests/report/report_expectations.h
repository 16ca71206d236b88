/*
 * Builds the lists of texts the report tests expect to be drawn. FixtureValues turns the fixture's
 * codeplug into ShownValues, and PrintedExpectation and PreviewExpectation walk any ShownValues
 * through the two layouts. Each layout emits one ExpectedText per item, in draw order, with its x
 * and line number. Both layouts follow the same section order: title and date, model, radio, scan,
 * TOT, buttons beside the user tones, the channel grid, then the scan list. The int overloads at
 * the end chain both steps for the fixture, while a test that reads the editor passes its own
 * ShownValues.
 */
#pragma once
// What the report must show for the fixture's codeplug, item by item, as the layouts place it:
// the text exactly as drawn, its x (preview: inches; printed: inches and twips) and a line
// number (items of one line stand at one height; a higher line number stands lower).
#include "report_fixture.h"

#include "report/report_texts.h"

#include <QDate>
#include <QLocale>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

struct ExpectedText {
    QString text;
    double x;  // preview inches, or printed inches
    double xTw; // printed twips (unused for the preview)
    // Counted from 0 at the title line; the same text can have different line numbers in the two
    // layouts, because only the printed one inserts blank lines after the title.
    int line;
};

// Built from the current date and the system locale, so it matches only a report drawn on the same
// day and under the same locale.
inline QString TodayLine() { return ReportDate(QDate::currentDate(), QLocale::system()); }

// The values the report shows, as the editor holds them: units already appended, names looked up.
struct ShownValues {
    QString model;
    std::array<QString, 3> radio;     // Battery Save, Quick Key, Talkback Scan
    std::array<QString, 3> scanLeft;  // Normal Scan, Scan Speed, Scan Hang Time
    std::array<QString, 3> scanRight; // Priority Scan, Priority Scan Channel, Scan Interval Time
    std::array<QString, 3> tot;       // TOT Enable, TX Time Out Time, TOT Warning Time
    std::array<QString, 4> buttons;   // the four function names
    std::array<QString, 3> toneRx;    // TPL1 to TPL3 with " Hz"
    std::array<QString, 3> toneTx;
    int channels = 16;
    // A function rather than a stored table, so a test can read the editor's grid live; columns
    // run from 1 to 13.
    std::function<QString(int, int)> cell; // grid text of channel n, column c
    // Channel numbers in the order they are shown; each member's index sets its x step in the scan
    // list row.
    std::vector<int> scanMembers;
};

// What the report fixture's codeplug shows.
inline ShownValues FixtureValues(int channels)
{
    ShownValues v;
    v.model = QStringLiteral("QZ4417BKA");
    v.radio = {QStringLiteral("On"), QStringLiteral("Off"), QStringLiteral("Off")};
    v.scanLeft = {QStringLiteral("On"), QStringLiteral("60 msec"), QStringLiteral("350 msec")};
    v.scanRight = {QStringLiteral("Off"), QStringLiteral("5"), QStringLiteral("3000 msec")};
    v.tot = {QStringLiteral("On"), QStringLiteral("90 sec"), QStringLiteral("10 sec")};
    v.buttons = {QStringLiteral("Scan"), QStringLiteral("Nuisance Channel Delete"), QStringLiteral("Monitor"),
                 QStringLiteral("Sticky Monitor")};
    v.toneRx = {QStringLiteral("120.0 Hz"), QStringLiteral("200.0 Hz"), QStringLiteral("255.0 Hz")};
    v.toneTx = {QStringLiteral("67.0 Hz"), QStringLiteral("151.4 Hz"), QStringLiteral("88.5 Hz")};
    v.channels = channels;
    v.cell = [](int n, int c) { return ReportFixture::CellText(n, c); };
    // Keeps only members within the channel count: with 8 channels the list is 2 and 5, and 16 is
    // dropped.
    for (int n : {2, 5, 16})
        if (n <= channels)
            v.scanMembers.push_back(n);
    return v;
}

// The printed report, in inch (L = 0.5 in) and twip (L = 800 tw) coordinates.
inline std::vector<ExpectedText> PrintedExpectation(const ShownValues& v, bool inches)
{
    // The left margin in each unit mode; the twip offsets below are listed on their own, not
    // converted from the inch ones.
    const double L = 0.5, Lt = 800;
    std::vector<ExpectedText> e;
    int line = 0;
    // Stamps the current line, so every add between two increments lands at one height.
    auto add = [&](const QString& text, double xIn, double xTw) { e.push_back({text, xIn, xTw, line}); };
    add(QStringLiteral("Ostrelo CPS Data Report"), L, Lt);
    add(TodayLine(), L + 5.2, Lt + 7400);
    // One blank on each of three lines in inch mode, two in twip mode, at the left edge.
    for (int i = 0; i < (inches ? 3 : 2); ++i) {
        ++line;
        add(QStringLiteral(" "), 0, 0);
    }
    ++line;
    add(QStringLiteral("Model Number : "), L, Lt);
    add(v.model, L + 1.5, Lt + 2300);
    ++line;
    auto table = [&](double x0, double x0t, const std::vector<std::pair<QString, QString>>& rows, int firstLine) {
        for (int r = 0; r < 3; ++r) {
            e.push_back({rows[r].first, x0 + 0.1, x0t + 200, firstLine + r});
            e.push_back({rows[r].second, x0 + 0.1 + 1.7, x0t + 200 + 2500, firstLine + r});
        }
    };
    add(QStringLiteral("Radio Configuration"), L, Lt);
    ++line;
    table(L, Lt, {{"Battery Save Mode", v.radio[0]}, {"Quick Key Override", v.radio[1]}, {"Talkback Scan", v.radio[2]}},
          line);
    // The table left line on its first row, so this skips past all three rows.
    line += 3;
    add(QStringLiteral("Scan Type"), L, Lt);
    ++line;
    table(L, Lt, {{"Normal Scan Option", v.scanLeft[0]}, {"Scan Speed", v.scanLeft[1]}, {"Scan Hang Time", v.scanLeft[2]}},
          line);
    table(L + 4, Lt + 5600,
          {{"Priority Scan Option", v.scanRight[0]}, {"Priority Scan Channel", v.scanRight[1]},
           {"Scan Interval Time", v.scanRight[2]}},
          line);
    line += 3;
    add(QStringLiteral("Time Out Timer (TOT)"), L, Lt);
    ++line;
    table(L, Lt, {{"TOT Enable", v.tot[0]}, {"TX Time Out Time", v.tot[1]}, {"TOT Warning Time", v.tot[2]}}, line);
    line += 3;
    // Two headings share one text, kept apart by 66 spaces; the preview uses 59 spaces.
    add(QStringLiteral("Programmable Button") + QString(66, QLatin1Char(' ')) + QStringLiteral("User Defined TPL"), L, Lt);
    ++line;
    const char* labels[4] = {"Button 1 Short Press", "Button 1 Long Press", "Button 2 Short Press", "Button 2 Long Press"};
    for (int r = 0; r < 4; ++r) {
        add(QString::fromLatin1(labels[r]), L + 0.1, Lt + 200);
        add(v.buttons[r], L + 1.5 + 0.1, Lt + 2200 + 200);
        ++line;
    }
    // Rewinds to the first button row, so the RX/TX header and TPL1 to TPL3 share lines with the
    // four button rows; after the next loop, line is back where the first loop left it.
    line -= 4;
    for (int r = 0; r < 4; ++r) {
        const double x0 = L + 4, x0t = Lt + 5600;
        if (r == 0) {
            // The leading spaces are part of the text as drawn.
            add(QStringLiteral("  RX"), x0 + 0.8 + 0.4, x0t + 1500 + 400);
            add(QStringLiteral("   TX"), x0 + 2 + 0.4, x0t + 3000 + 400);
        } else {
            add(QStringLiteral("TPL%1").arg(r), x0 + 0.1, x0t + 200);
            add(v.toneRx[r - 1], x0 + 0.8 + 0.4, x0t + 1500 + 400);
            add(v.toneTx[r - 1], x0 + 2 + 0.4, x0t + 3000 + 400);
        }
        ++line;
    }
    add(QStringLiteral("Conventional Personality"), L, Lt);
    ++line;
    add(QStringLiteral("CH"), L + 0.07, Lt + 110);
    add(QStringLiteral("RX DATA"), L + 0.35 + 0.9, Lt + 470 + 1250);
    add(QStringLiteral("TX DATA"), L + 2.76 + 1.5, Lt + 3920 + 2000);
    add(QStringLiteral("OPTION"), L + 6.2 + 0.3, Lt + 8850 + 420);
    ++line;
    // A column's left edge (in, tw) from the margin, plus the offsets of its header and its row
    // texts inside it; cols[0] is the channel-number column.
    struct Col {
        double in, tw;
        const char* head;
        double headIn, headTw, rowIn, rowTw;
    };
    const Col cols[14] = {
        {0, 0, "Ch No", 0.03, 30, 0.12, 120},           {0.35, 470, "Freq.(MHz)", 0.08, 85, 0.12, 140},
        {1.05, 1500, "PL Option", 0.16, 200, 0.08, 110}, {1.92, 2720, "SQ", 0.17, 250, 0.08, 160},
        {2.41, 3470, "Mute", 0.07, 70, 0.14, 150},      {2.76, 3920, "Freq.(MHz)", 0.08, 85, 0.12, 150},
        {3.46, 4950, "PL Option", 0.17, 200, 0.08, 130}, {4.34, 6200, "PWR", 0.04, 80, 0.15, 200},
        {4.68, 6710, "TOC", 0.05, 115, 0.09, 170},      {5.05, 7220, "Rx Only ", 0.1, 130, 0.16, 200},
        {5.62, 8020, "Rev Burst", 0.06, 70, 0.17, 200}, {6.2, 8850, "BCLO", 0.06, 80, 0.14, 150},
        {6.6, 9450, "Band", 0.08, 100, 0.08, 130},       {7, 10050, "TA", 0.09, 150, 0.06, 100}};
    for (const Col& c : cols)
        add(QString::fromLatin1(c.head), L + c.in + c.headIn, Lt + c.tw + c.headTw);
    ++line;
    for (int n = 1; n <= v.channels; ++n) {
        // Printed channel numbers carry a leading space, as PrinterNumber gives them.
        add(QStringLiteral(" %1").arg(n), L + 0.12, Lt + 120);
        // Grid column c uses cols[c]: for c = 1 this is 0.5 + 0.35 + 0.12 = 0.97 in, or 800 + 470
        // + 140 = 1410 tw.
        for (int c = 1; c <= 13; ++c)
            add(v.cell(n, c), L + cols[c].in + cols[c].rowIn, Lt + cols[c].tw + cols[c].rowTw);
        ++line;
    }
    // Stands on the line after the last channel row.
    add(QStringLiteral("Scan List : "), L, Lt);
    int k = 0;
    for (int n : v.scanMembers) {
        // k starts at 0, so the first member sits at 1.5 in (2200 tw) and the second at 1.8 in
        // (2650 tw).
        add(QStringLiteral(" %1").arg(n), L + 1 + 0.3 * k, Lt + 1400 + 450 * k);
        ++k;
    }
    return e;
}

// The preview's layout, in inches on the page canvas; NAN marks a text continued after the
// previous one (the model number).
inline std::vector<ExpectedText> PreviewExpectation(const ShownValues& v)
{
    std::vector<ExpectedText> e;
    int line = 0;
    auto add = [&](const QString& text, double x) { e.push_back({text, x, 0, line}); };
    add(QStringLiteral("Ostrelo CPS Data Report"), 0.5);
    add(TodayLine(), 5.2);
    ++line;
    add(QStringLiteral("Model Number : "), 0.5);
    add(v.model, NAN);
    ++line;
    // Unlike table, each row advances line itself, so no line += 3 follows.
    auto leftRows = [&](const std::vector<std::pair<QString, QString>>& rows) {
        for (const auto& row : rows) {
            add(row.first, 0.6);
            add(row.second, 2.2);
            ++line;
        }
    };
    add(QStringLiteral("Radio Configuration"), 0.5);
    ++line;
    // The trailing spaces are part of the labels as the preview draws them; the printed labels
    // have none.
    leftRows({{"Battery Save Mode", v.radio[0]}, {"Quick Key Override  ", v.radio[1]}, {"Talkback Scan  ", v.radio[2]}});
    add(QStringLiteral("Scan Type"), 0.5);
    ++line;
    const char* left[3] = {"Normal Scan Option", "Scan Speed", "Scan Hang Time"};
    const char* right[3] = {"Priority Scan Option", "Priority Scan Channel", "Scan Interval Time"};
    for (int r = 0; r < 3; ++r) {
        add(QString::fromLatin1(left[r]), 0.6);
        add(v.scanLeft[r], 2.2);
        add(QString::fromLatin1(right[r]), 4.4);
        add(v.scanRight[r], 6.0);
        ++line;
    }
    add(QStringLiteral("Time Out Timer (TOT)"), 0.5);
    ++line;
    leftRows({{"TOT Enable", v.tot[0]}, {"TX Time Out Time", v.tot[1]}, {"TOT Warning Time", v.tot[2]}});
    add(QStringLiteral("Programmable Button") + QString(59, QLatin1Char(' ')) + QStringLiteral("User Defined TPL"), 0.5);
    ++line;
    const char* labels[4] = {"Button 1 Short Press", "Button 1 Long Press", "Button 2 Short Press", "Button 2 Long Press"};
    for (int r = 0; r < 4; ++r) {
        add(QString::fromLatin1(labels[r]), 0.6);
        add(v.buttons[r], 1.9);
        if (r == 0) {
            add(QStringLiteral("RX"), 5.6);
            add(QStringLiteral("TX"), 6.6);
        } else {
            add(QStringLiteral("TPL%1").arg(r), 4.4);
            add(v.toneRx[r - 1], 5.6);
            add(v.toneTx[r - 1], 6.6);
        }
        ++line;
    }
    add(QStringLiteral("Conventional Personality"), 0.5);
    ++line;
    add(QStringLiteral("CH"), 0.56);
    add(QStringLiteral("RX DATA"), 1.6);
    add(QStringLiteral("TX DATA"), 4.6);
    add(QStringLiteral("OPTION"), 6.66);
    ++line;
    // Each entry holds a header text, the header x and the x of that column's row texts; entry 0's
    // row x, 0.6, is where the channel number goes.
    const std::tuple<const char*, double, double> cols[14] = {
        {"Ch No", 0.51, 0.6},  {" Freq.(MHz)", 0.85, 0.92}, {"PL Option", 1.72, 1.57}, {"SQ", 2.55, 2.46},
        {"Mute", 2.9, 3.01},   {" Freq.(MHz)", 3.23, 3.28}, {"PL Option", 4.05, 3.92}, {"PWR", 4.76, 4.85},
        {"TOC", 5.11, 5.13},   {"Rx Only", 5.44, 5.56},     {"Rev Burst", 5.91, 6.04}, {"BCLO", 6.48, 6.53},
        {"Band", 6.86, 6.88},  {"TA", 7.24, 7.23}};
    for (const auto& c : cols)
        add(QString::fromLatin1(std::get<0>(c)), std::get<1>(c));
    ++line;
    for (int n = 1; n <= v.channels; ++n) {
        // Preview channel numbers have no leading space, unlike the printed ones.
        add(QString::number(n), 0.6);
        for (int c = 1; c <= 13; ++c)
            add(v.cell(n, c), std::get<2>(cols[c]));
        ++line;
    }
    add(QStringLiteral("Scan List : "), 0.5);
    // Starts at 1, so the first member lands at 1.5 in like the printed one, followed by 1.8 and
    // 2.1.
    int k = 1;
    for (int n : v.scanMembers) {
        add(QString::number(n), 1.2 + 0.3 * k);
        ++k;
    }
    return e;
}

// Fixture shortcut: inches chooses the three-blank inch layout over the two-blank twip layout.
inline std::vector<ExpectedText> PrintedExpectation(int channels, bool inches)
{
    return PrintedExpectation(FixtureValues(channels), inches);
}

inline std::vector<ExpectedText> PreviewExpectation(int channels) { return PreviewExpectation(FixtureValues(channels)); }
