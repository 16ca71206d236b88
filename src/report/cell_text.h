#pragma once
// A text in a ruled cell of the report keeps clear of the rule that ends the cell: a text that
// would reach it is set smaller, half a point at a time, until it fits. The positions and the
// cell's own font stay as they are; only such a text changes size, and only for itself.
#include <QString>

class DrawingSurface;

// Room kept between the end of a text and the rule after it, in points (1/72 in, 20 twips).
constexpr double CellTextClearancePoints = 2.5;
// The smallest size a text is set in to fit; below it the text stays at that size.
constexpr double CellTextMinimumSize = 5.0;

// Sets the surface's font size for `text` printed at x in a cell whose rule stands at `rule`,
// keeping `clearance` before it (all in the surface's current scale): unchanged when it fits,
// else the largest smaller size that does. Returns the cell's own size, for the caller to put
// back once the text is printed.
double FitFontToCell(DrawingSurface& surface, const QString& text, double x, double rule, double clearance);
