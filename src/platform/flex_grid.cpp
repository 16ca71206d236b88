/*
 * A grid control built on a QTableWidget whose view takes no part in choosing the current cell.
 * FlexGrid keeps row_ and col_ as the current cell; SetRow, SetCol and the mouse and keys (through
 * moveTo) change them, raising LeaveCell, EnterCell and RowColChange, and showCurrent mirrors them
 * into the view. Items are made on demand by itemAt, which gives each its alignment, fixed-cell
 * background and fore colour. Widths and heights are kept in twips as set, beside the view's
 * rounded pixels, and per-cell colours in a hash keyed by cellKey.
 */
#include "platform/flex_grid.h"

#include "platform/runtime_error.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {
// Row in the high 32 bits, column in the low; the quint32 cast keeps a column's sign bits out of
// the row. Row 2, column 3 gives 0x0000000200000003.
quint64 cellKey(int row, int col) { return quint64(quint32(row)) << 32 | quint32(col); }

// Pixels between a cell's edge and its text. The style's own margins are wider and clip the
// longer heads and PL texts at the designed column widths.
constexpr int CellTextPadding = 2;

// Paints a cell as the style does, but lays its text out with CellTextPadding.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Lets the style draw background, focus and selection with the text removed, then draws the
    // text itself inside the narrower padding.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget* view = cell.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        // A selected cell's text takes the highlighted-text colour, a disabled grid's the disabled
        // group's.
        const QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QPalette::ColorRole role = cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, role));
        // Two pixels off each side: a 100 pixel cell lays its text out in 96.
        painter->drawText(cell.rect.adjusted(CellTextPadding, 0, -CellTextPadding, 0), int(cell.displayAlignment), text);
        painter->restore();
    }
};
} // namespace

// The view under the grid: it leaves every change of the current cell to FlexGrid.
class GridView : public QTableWidget {
public:
    GridView(QWidget* parent, FlexGrid* grid) : QTableWidget(parent), grid_(grid) {}
    void setGrid(FlexGrid* grid) { grid_ = grid; }

protected:
    // Only takes the focus: the base handler's change of current cell and selection never runs.
    void mousePressEvent(QMouseEvent*) override { setFocus(Qt::MouseFocusReason); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Click comes on a left release only, and not once the form is unloaded.
        if (grid_ && event->button() == Qt::LeftButton && !grid_->OnUnloadedForm())
            Raise(grid_->Click);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        if (grid_ && !grid_->OnUnloadedForm())
            Raise(grid_->DblClick);
    }
    // No key moves the view itself and typed text jumps nowhere; the grid's moves come from
    // DefaultKeyAction.
    void keyPressEvent(QKeyEvent*) override {}
    void keyboardSearch(const QString&) override {}

private:
    FlexGrid* grid_;
};

// The view starts with no grid and gets this one just below; its handlers check for null.
FlexGrid::FlexGrid(QWidget* parent, const QString& name) : Control(new GridView(parent, nullptr))
{
    table_ = static_cast<QTableWidget*>(Widget());
    static_cast<GridView*>(table_)->setGrid(this);
    if (!name.isEmpty())
        table_->setObjectName(name);
    // The fixed row and column are ordinary cells, styled by styleFixedCells.
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid rather than stepping through cells.
    table_->setTabKeyNavigation(false);
    // The toolkit's grid text is an 8 point sans serif of Arial's metrics, so the designed column
    // widths hold their texts.
    QFont font = table_->font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setPointSize(8);
    table_->setFont(font);
    table_->setItemDelegate(new CellDelegate(table_));
    // Rows start at the toolkit's default height of 255 twips, the fixed row included.
    table_->verticalHeader()->setMinimumSectionSize(1);
    table_->verticalHeader()->setDefaultSectionSize(TwipsToPixels(255));
    // One fixed row and column plus one cell, the current 1,1.
    table_->setRowCount(2);
    table_->setColumnCount(2);
    // The cells' mouse events arrive on the viewport, not on the table.
    WatchChild(table_->viewport());
    styleFixedCells();
    showCurrent();
}

// Const, yet creates the item when missing, through the table and const_cast. A new item in a
// column with no alignment set is centred; row 0 and column 0 get the button-face background.
QTableWidgetItem* FlexGrid::itemAt(int row, int col) const
{
    if (row < 0 || row >= table_->rowCount() || col < 0 || col >= table_->columnCount())
        throw RuntimeError(ErrSubscriptOutOfRange);
    QTableWidgetItem* item = table_->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(alignments_.value(col, 4) == 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (row < 1 || col < 1)
            item->setBackground(ToQColor(vbButtonFace));
        table_->setItem(row, col, item);
        // After setItem, since applyColor finds the item through the table.
        const_cast<FlexGrid*>(this)->applyColor(row, col);
    }
    return item;
}

// Touching every cell of row 0 and column 0 makes newly added fixed cells grey; rerun after each
// change of size.
void FlexGrid::styleFixedCells()
{
    for (int c = 0; c < table_->columnCount(); ++c)
        itemAt(0, c);
    for (int r = 0; r < table_->rowCount(); ++r)
        itemAt(r, 0);
}

int FlexGrid::Rows() const { return table_->rowCount(); }
void FlexGrid::SetRows(int rows)
{
    // At least one fixed row and one other.
    if (rows < 2)
        throw RuntimeError(ErrInvalidPropertyValue);
    table_->setRowCount(rows);
    styleFixedCells();
    // The current row is pulled in without LeaveCell or EnterCell.
    if (row_ >= rows)
        row_ = rows - 1;
    showCurrent();
}
int FlexGrid::Cols() const { return table_->columnCount(); }
void FlexGrid::SetCols(int cols)
{
    if (cols < 2)
        throw RuntimeError(ErrInvalidPropertyValue);
    table_->setColumnCount(cols);
    styleFixedCells();
    if (col_ >= cols)
        col_ = cols - 1;
    showCurrent();
}

// Same row raises nothing; otherwise LeaveCell still sees the old row, then the move, EnterCell
// and RowColChange.
void FlexGrid::SetRow(int row)
{
    if (row < 0 || row >= Rows())
        throw RuntimeError(ErrSubscriptOutOfRange);
    if (row == row_)
        return;
    Raise(LeaveCell);
    row_ = row;
    showCurrent();
    Raise(EnterCell);
    Raise(RowColChange);
}

void FlexGrid::SetCol(int col)
{
    if (col < 0 || col >= Cols())
        throw RuntimeError(ErrSubscriptOutOfRange);
    if (col == col_)
        return;
    Raise(LeaveCell);
    col_ = col;
    showCurrent();
    Raise(EnterCell);
    Raise(RowColChange);
}

// Moves row and column together under one set of events; callers pass cells already in range.
void FlexGrid::moveTo(int row, int col)
{
    if (row == row_ && col == col_)
        return;
    Raise(LeaveCell);
    row_ = row;
    col_ = col;
    showCurrent();
    Raise(EnterCell);
    Raise(RowColChange);
}

void FlexGrid::showCurrent()
{
    // Guards against a current cell left outside a shrunken table.
    if (row_ < Rows() && col_ < Cols())
        table_->setCurrentCell(row_, col_);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols())
        throw RuntimeError(ErrSubscriptOutOfRange);
    // Reads without creating an item: a never-set cell gives an empty string.
    const QTableWidgetItem* item = table_->item(row, col);
    return item ? item->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) { itemAt(row, col)->setText(text); }

// The twips as set, else the pixel width converted, so a set value reads back unchanged despite
// rounding.
int FlexGrid::ColWidth(int col) const { return colWidths_.value(col, int(PixelsToTwips(table_->columnWidth(col)))); }
void FlexGrid::SetColWidth(int col, int twips)
{
    colWidths_[col] = twips;
    table_->setColumnWidth(col, TwipsToPixels(twips));
}
int FlexGrid::RowHeight(int row) const { return rowHeights_.value(row, int(PixelsToTwips(table_->rowHeight(row)))); }
void FlexGrid::SetRowHeight(int row, int twips)
{
    rowHeights_[row] = twips;
    table_->setRowHeight(row, TwipsToPixels(twips));
}
int FlexGrid::ColAlignment(int col) const { return alignments_.value(col, 4); }
// Any value other than 4 means left and vertically centred; every item of the column is created.
void FlexGrid::SetColAlignment(int col, int alignment)
{
    alignments_[col] = alignment;
    const Qt::Alignment a = alignment == 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    for (int r = 0; r < Rows(); ++r)
        itemAt(r, col)->setTextAlignment(a);
}

void FlexGrid::RemoveItem(int row)
{
    // Row 0 is fixed, and the grid keeps at least two rows.
    if (row < 1 || row >= Rows() || Rows() <= 2)
        throw RuntimeError(ErrInvalidPropertyValue);
    table_->removeRow(row);
    if (row_ >= Rows())
        row_ = Rows() - 1;
    showCurrent();
}

int FlexGrid::CellLeft() const
{
    // Viewport point mapped to the table, so the position counts the grid's border.
    const QRect r = table_->visualItemRect(itemAt(row_, col_));
    return int(PixelsToTwips(table_->viewport()->mapTo(table_, r.topLeft()).x()));
}
int FlexGrid::CellTop() const
{
    const QRect r = table_->visualItemRect(itemAt(row_, col_));
    return int(PixelsToTwips(table_->viewport()->mapTo(table_, r.topLeft()).y()));
}
int FlexGrid::FrameTwips() const { return int(PixelsToTwips(2 * table_->frameWidth())); }

int FlexGrid::CellWidth() const { return ColWidth(col_); }
int FlexGrid::CellHeight() const { return RowHeight(row_); }

QPoint FlexGrid::CellCentre(int row, int col) const
{
    return table_->visualItemRect(itemAt(row, col)).center();
}

// A per-cell colour overrides the grid's ForeColor.
OleColor FlexGrid::CellForeColorAt(int row, int col) const { return cellColors_.value(cellKey(row, col), foreColor_); }
OleColor FlexGrid::CellForeColor() const { return CellForeColorAt(row_, col_); }
void FlexGrid::SetCellForeColor(OleColor color)
{
    cellColors_[cellKey(row_, col_)] = color;
    // A cell with no item yet keeps the colour in the hash and gets it when itemAt creates it.
    applyColor(row_, col_);
}

void FlexGrid::SetForeColor(OleColor color)
{
    foreColor_ = color;
    // Cells without items pick the colour up when created.
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Cols(); ++c)
            if (table_->item(r, c))
                applyColor(r, c);
}

void FlexGrid::applyColor(int row, int col)
{
    if (QTableWidgetItem* item = table_->item(row, col))
        item->setForeground(ToQColor(CellForeColorAt(row, col)));
}

void FlexGrid::SetRedraw(bool redraw)
{
    redraw_ = redraw;
    table_->setUpdatesEnabled(redraw);
}

QPair<int, int> FlexGrid::cellAt(int x, int y) const
{
    // Viewport coordinates; a point off every cell gives -1, -1.
    const QModelIndex index = table_->indexAt(QPoint(x, y));
    if (!index.isValid())
        return {-1, -1};
    return {index.row(), index.column()};
}

QPointF FlexGrid::MousePosition(const QPoint& global) const
{
    return QPointF(table_->viewport()->mapFromGlobal(global)) + QPointF(0.5, 0.5);
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The grid's own widget sees the pointer only on its border (the cells are its viewport's).
    if (watched == table_) {
        // Returning false without Control's filter makes the border raise no mouse event.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: return false;
        default: break;
        }
    }
    return Control::eventFilter(watched, event);
}

// MouseRow and MouseCol follow any cell, fixed ones included; only a non-fixed cell becomes
// current.
void FlexGrid::BeforeMouseDown(int x, int y)
{
    const auto [row, col] = cellAt(x, y);
    if (row < 0)
        return;
    mouseRow_ = row;
    mouseCol_ = col;
    if (row >= FixedRows() && col >= FixedCols())
        moveTo(row, col);
}

void FlexGrid::AfterMouseMove(int x, int y)
{
    const auto [row, col] = cellAt(x, y);
    // Off the cells the last values stay.
    if (row < 0)
        return;
    mouseRow_ = row;
    mouseCol_ = col;
}

bool FlexGrid::DefaultKeyAction(int keyCode, int)
{
    const int firstRow = FixedRows();
    const int firstCol = FixedCols();
    const int lastRow = Rows() - 1;
    const int lastCol = Cols() - 1;
    switch (keyCode) {
    case vbKeyTab: return false; // the focus moves on
    // Clamped at the first non-fixed row: Up on row 1 asks for row 1 again and raises nothing.
    case vbKeyUp: moveTo(std::max(firstRow, row_ - 1), col_); break;
    case vbKeyDown: moveTo(std::min(lastRow, row_ + 1), col_); break;
    case vbKeyLeft: moveTo(row_, std::max(firstCol, col_ - 1)); break;
    case vbKeyRight: moveTo(row_, std::min(lastCol, col_ + 1)); break;
    case vbKeyHome: moveTo(row_, firstCol); break;
    case vbKeyEnd: moveTo(row_, lastCol); break;
    case vbKeyPageUp: moveTo(firstRow, col_); break;
    case vbKeyPageDown: moveTo(lastRow, col_); break;
    default: break;
    }
    // Every key but Tab is taken, moving or not.
    return true;
}

int FlexGrid::CellTextRoom(int col) const
{
    // Column width less one pixel for the grid line and the padding each side: 100 pixels give 95.
    return table_->columnWidth(col) - (table_->showGrid() ? 1 : 0) - 2 * CellTextPadding;
}
