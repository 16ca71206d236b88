#pragma once
// Compares the text items of a recorded drawing with an expectation: the same texts in the same
// order, each at its x, the items of one line at one height, and each line below the one before.
#include "report_expectations.h"

#include "print/drawing_record.h"

#include <gtest/gtest.h>
#include <map>

inline std::vector<DrawnItem> TextItems(const std::vector<DrawnItem>& items)
{
    std::vector<DrawnItem> texts;
    for (const DrawnItem& item : items)
        if (item.kind == DrawnItem::Text && !item.text.isEmpty())
            texts.push_back(item);
    return texts;
}

// xOf picks the expected x for the unit in use; tolerance is in that unit.
template <class XOf>
void ExpectLayout(const std::vector<DrawnItem>& items, const std::vector<ExpectedText>& expectedItems, XOf xOf,
                  double tolerance)
{
    const std::vector<DrawnItem> texts = TextItems(items);
    // An empty text (a grid cell with nothing in it) leaves no item to compare.
    std::vector<ExpectedText> expected;
    for (const ExpectedText& e : expectedItems)
        if (!e.text.isEmpty())
            expected.push_back(e);
    ASSERT_EQ(texts.size(), expected.size());
    std::map<int, double> lineY;
    for (size_t i = 0; i < texts.size(); ++i) {
        const ExpectedText& e = expected[i];
        EXPECT_EQ(texts[i].text, e.text) << "item " << i;
        if (!std::isnan(xOf(e))) {
            EXPECT_NEAR(texts[i].x, xOf(e), tolerance) << e.text.toStdString();
        }
        auto [it, first] = lineY.emplace(e.line, texts[i].y);
        if (!first) {
            EXPECT_NEAR(texts[i].y, it->second, tolerance) << e.text.toStdString() << " stands off its line";
        }
    }
    double previous = -1e9;
    for (const auto& [line, y] : lineY) {
        EXPECT_GT(y, previous + tolerance) << "line " << line << " is not below the one before";
        previous = y;
    }
}

// The font of representative items: every text is Arial; titles, headings and the scan list are
// bold, the boxes' cells regular 9 point and the channel table's cells 8 point (a text too wide
// for its cell, as "Ch No" is, is set smaller: text_in_cell_test.cpp).
inline void ExpectReportFonts(const std::vector<DrawnItem>& items)
{
    const std::map<QString, std::pair<double, bool>> fonts{
        {QStringLiteral("Ostrelo CPS Data Report"), {14, true}}, {TodayLine(), {10, true}},
        {QStringLiteral("Model Number : "), {12, true}},         {QStringLiteral("QZ4417BKA"), {12, true}},
        {QStringLiteral("Radio Configuration"), {10, true}},     {QStringLiteral("Battery Save Mode"), {9, false}},
        {QStringLiteral("60 msec"), {9, false}},                 {QStringLiteral("Nuisance Channel Delete"), {9, false}},
        {QStringLiteral("TPL2"), {9, false}},                    {QStringLiteral("Conventional Personality"), {10, true}},
        {QStringLiteral("RX DATA"), {10, true}},                 {QStringLiteral("SQ"), {8, false}},
        {QStringLiteral("Rx7"), {8, false}},                     {QStringLiteral("Tx16"), {8, false}},
        {QStringLiteral("Scan List : "), {10, true}}};
    int seen = 0;
    for (const DrawnItem& item : TextItems(items)) {
        EXPECT_EQ(item.fontName, QStringLiteral("Arial")) << item.text.toStdString();
        const auto it = fonts.find(item.text);
        if (it == fonts.end())
            continue;
        ++seen;
        EXPECT_EQ(item.fontSize, it->second.first) << item.text.toStdString();
        EXPECT_EQ(item.bold, it->second.second) << item.text.toStdString();
    }
    EXPECT_EQ(seen, int(fonts.size()));
}
