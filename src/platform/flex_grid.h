#pragma once
// The grid. Row 0 and column 0 are fixed cells. A change of the current cell, by code or by the
// user, raises LeaveCell synchronously before the change, with Row and Col still naming the cell
// being left; changes made inside LeaveCell raise their own. The grid never edits text itself.
// Positions and sizes are in twips relative to the grid; colours are kept as values. The mouse
// is measured in the cells' own coordinates, inside the grid's border: X and Y of its events are
// those of the centre of the pixel under the pointer, so every pixel of a cell lies inside the
// cell's span of twips. A press on the border itself falls on no cell and raises nothing.
#include "platform/control.h"

#include <QHash>

class QTableWidget;
class QTableWidgetItem;

class FlexGrid : public Control {
    Q_OBJECT
public:
    FlexGrid(QWidget* parent, const QString& name = {});

    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);
    int FixedRows() const { return 1; }
    int FixedCols() const { return 1; }

    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int row);
    void SetCol(int col);

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& text) { SetTextMatrix(row_, col_, text); }

    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment); // 4 = centre both ways
    void RemoveItem(int row);

    // Geometry of the current cell.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    OleColor CellForeColor() const;
    void SetCellForeColor(OleColor color);
    OleColor CellForeColorAt(int row, int col) const;
    OleColor ForeColor() const { return foreColor_; }
    void SetForeColor(OleColor color);
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool redraw);
    int Appearance() const { return appearance_; }
    void SetAppearance(int appearance) { appearance_ = appearance; }
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style) { borderStyle_ = style; }

    // The grid's own border, top and bottom together.
    int FrameTwips() const;

    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // Presses, releases and double-clicks a cell as the mouse would (for tests and scripted use).
    QPoint CellCentre(int row, int col) const;

    std::function<void()> LeaveCell;
    std::function<void()> EnterCell;
    std::function<void()> RowColChange;
    std::function<void()> Click;
    std::function<void()> DblClick;

    QTableWidget* Table() const { return table_; }

protected:
    bool DefaultKeyAction(int keyCode, int shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QPointF MousePosition(const QPoint& global) const override;
    void BeforeMouseDown(int x, int y) override;
    void AfterMouseMove(int x, int y) override;

private:
    friend class GridView;
    void moveTo(int row, int col);
    void showCurrent();
    QTableWidgetItem* itemAt(int row, int col) const;
    void applyColor(int row, int col);
    QPair<int, int> cellAt(int x, int y) const;
    void styleFixedCells();

    QTableWidget* table_;
    int row_ = 1;
    int col_ = 1;
    int mouseRow_ = 0;
    int mouseCol_ = 0;
    OleColor foreColor_ = vbWindowText;
    QHash<quint64, OleColor> cellColors_;
    QHash<int, int> alignments_;
    // Sizes as set, in twips: the view rounds them to whole pixels.
    QHash<int, int> colWidths_;
    QHash<int, int> rowHeights_;
    bool redraw_ = true;
    int appearance_ = 1;
    int borderStyle_ = 1;

public:
    // The pixels a cell of the column leaves for its text, padding and grid line taken off; a text
    // that is wider is clipped.
    int CellTextRoom(int col) const;
};
