/*
 * Lowers a cell text's font half a point at a time until the text clears the cell's rule.
 */
#include "report/cell_text.h"

#include "print/drawing_surface.h"

double FitFontToCell(DrawingSurface& surface, const QString& text, double x, double rule, double clearance)
{
    const double cellSize = surface.FontSize();
    const double room = rule - x - clearance;
    double size = cellSize;
    // From 9 the sizes go 8.5, 8.0, and so on, never below 5.0.
    while (size - 0.5 >= CellTextMinimumSize && surface.TextWidth(text) > room) {
        size -= 0.5;
        surface.SetFontSize(size);
    }
    return cellSize;
}
