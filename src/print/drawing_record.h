#pragma once
// The drawing record that tests read: while it is active, every item drawn on any surface
// (canvas, printer, recording surface) is appended here in drawing order.
#include "platform/units.h"

#include <QString>
#include <QStringList>
#include <vector>

struct DrawnItem {
    enum Kind { Text, Line, Box, FilledBox, Circle, Picture, PageEnd };
    Kind kind = Text;
    QString device;       // "Picture1" (preview canvas), "Printer", or a recording surface's name
    int page = 0;         // pages ended on that device before this item (0 for the first page)
    int scaleMode = 0;    // the scale mode in force (positions are in that unit)
    double x = 0, y = 0;  // text: top left corner; line and box: first corner; circle: centre
    double x2 = 0, y2 = 0; // line and box: second corner; circle: x2 is the radius
    QString text;          // text items: the text exactly as printed
    bool sameLine = false; // text items: the line was continued
    double degrees = 0;    // text items: rotation
    QString fontName;      // the toolkit's font name ("Arial"), not the substituted face
    double fontSize = 0;
    bool bold = false, italic = false, underline = false, strikethru = false, transparent = true;
    OleColor color = 0; // text and lines: fore colour used
    int drawWidth = 1;  // lines, boxes, circles
};

namespace DrawingRecord {
// Starts a fresh record (earlier items are dropped) and keeps recording until Stop.
void Start();
void Stop();
bool Active();
// Items recorded since Start, optionally only those of one device ("Picture1", "Printer").
std::vector<DrawnItem> Items(const QString& device = {});
// The texts of the text items of a device, in order (a convenience for content checks).
QStringList Texts(const QString& device = {});
void Append(const DrawnItem& item);
}
