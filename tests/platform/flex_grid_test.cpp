// The grid: LeaveCell runs synchronously before every change of the current cell, with Row and
// Col still naming the cell being left; fixed cells don't take the cell; typing never moves it.
#include "gui_fixture.h"

#include "platform/flex_grid.h"
#include "platform/runtime_error.h"

#include <QTableWidget>

namespace {

// Each test starts with a shown, focused grid of 6 rows and 5 columns whose LeaveCell and
// MouseDown handlers log the current cell as "row,col"; the first cell change logs "LeaveCell
// 1,1", so the cell starts at 1,1.
class FlexGridTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        grid = std::make_unique<FlexGrid>(Window());
        grid->SetRows(6);
        grid->SetCols(5);
        grid->Widget()->setGeometry(0, 0, 600, 400);
        // Every column is 80 pixels wide, given in twips, so the five columns take 400 of the
        // widget's 600 pixels and CellCentre points fall inside real cells.
        for (int c = 0; c < grid->Cols(); ++c)
            grid->SetColWidth(c, 80 * TwipsPerPixel);
        ShowActive();
        grid->SetFocus();
        DoEvents();
        // The handlers are installed last, so nothing done during setup reaches the log.
        watch();
    }
    void TearDown() override
    {
        // The grid is destroyed before GuiTest::TearDown runs.
        grid.reset();
        GuiTest::TearDown();
    }

    QString cell() const { return QStringLiteral("%1,%2").arg(grid->Row()).arg(grid->Col()); }
    void watch()
    {
        grid->LeaveCell = [this] { log << "LeaveCell " + cell(); };
        grid->MouseDown = [this](int, int, double, double) {
            // MouseDown logs both the current cell and MouseRow/MouseCol, so a test can tell the
            // cell under the pointer from the cell the grid is on.
            log << QStringLiteral("MouseDown %1 mouse %2,%3").arg(cell()).arg(grid->MouseRow()).arg(grid->MouseCol());
        };
    }
    void click(int row, int col)
    {
        QTest::mouseClick(grid->Table()->viewport(), Qt::LeftButton, {}, grid->CellCentre(row, col));
    }

    std::unique_ptr<FlexGrid> grid;
};

TEST_F(FlexGridTest, LeaveCellSeesTheOldCellOnEveryMove)
{
    const struct {
        const char* name;
        std::function<void()> move;
        QString end;
    } cases[] = {
        {"SetRow", [this] { grid->SetRow(3); }, "3,2"},
        {"SetCol", [this] { grid->SetCol(4); }, "2,4"},
        {"Down", [this] { QTest::keyClick(grid->Widget(), Qt::Key_Down); }, "3,2"},
        {"Up", [this] { QTest::keyClick(grid->Widget(), Qt::Key_Up); }, "1,2"},
        {"Left", [this] { QTest::keyClick(grid->Widget(), Qt::Key_Left); }, "2,1"},
        {"Right", [this] { QTest::keyClick(grid->Widget(), Qt::Key_Right); }, "2,3"},
        {"click", [this] { click(4, 3); }, "4,3"},
    };
    // Each case starts from 2,2 with LeaveCell switched off while positioning, so those moves are
    // not logged; the first log entry must then be "LeaveCell 2,2" and it must be the only one,
    // e.g. Down from 2,2 ends at 3,2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid->LeaveCell = nullptr;
        grid->SetRow(2);
        grid->SetCol(2);
        watch();
        log.clear();
        c.move();
        EXPECT_EQ(log.value(0), "LeaveCell 2,2");
        EXPECT_EQ(log.filter("LeaveCell").size(), 1);
        EXPECT_EQ(cell(), c.end);
    }
}

TEST_F(FlexGridTest, NoLeaveCellWhenTheCellStays)
{
    // Row 0 and column 0 are fixed, so from 1,1 neither Up nor Left has anywhere to go, and
    // setting row 1 again is no move; none of them raises LeaveCell.
    grid->SetRow(1);
    grid->SetCol(1);
    log.clear();
    grid->SetRow(1);
    QTest::keyClick(grid->Widget(), Qt::Key_Up);   // already on the first row
    QTest::keyClick(grid->Widget(), Qt::Key_Left); // already on the first column
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(cell(), "1,1");
}

TEST_F(FlexGridTest, ChangeInsideLeaveCellRaisesItsOwnLeaveCell)
{
    bool nested = false;
    // SetCol(3) from inside LeaveCell raises its own LeaveCell, still at 1,1, and completes first
    // (1,3); the outer SetRow(2) then finishes and keeps the new column, giving 2,3; the flag
    // stops a third level.
    grid->LeaveCell = [&] {
        log << "LeaveCell " + cell();
        if (!nested) {
            nested = true;
            grid->SetCol(3);
            log << "nested done " + cell();
        }
    };
    grid->SetRow(2);
    EXPECT_EQ(log, QStringList({"LeaveCell 1,1", "LeaveCell 1,1", "nested done 1,3"}));
    EXPECT_EQ(cell(), "2,3");
}

TEST_F(FlexGridTest, ClickOnAFixedCellDoesNotMove)
{
    grid->SetRow(2);
    grid->SetCol(2);
    log.clear();
    // Clicks on the fixed row 0 and column 0 raise MouseDown, whose MouseRow/MouseCol name the
    // fixed cell, but leave the cell at 2,2 and raise no LeaveCell.
    click(0, 3);
    click(4, 0);
    EXPECT_EQ(log, QStringList({"MouseDown 2,2 mouse 0,3", "MouseDown 2,2 mouse 4,0"}));
    EXPECT_EQ(cell(), "2,2");
}

TEST_F(FlexGridTest, CellMovesBeforeMouseDown)
{
    // The cell moves first (LeaveCell at 1,1), so MouseDown already sees 3,4.
    click(3, 4);
    EXPECT_EQ(log, QStringList({"LeaveCell 1,1", "MouseDown 3,4 mouse 3,4"}));
}

TEST_F(FlexGridTest, TypedCharactersNeverMoveTheCell)
{
    // Column 1 holds text starting with "B", so a jump by typing, as Qt's item views do, would
    // have rows to go to.
    for (int r = 1; r < grid->Rows(); ++r)
        grid->SetTextMatrix(r, 1, QStringLiteral("Bravo %1").arg(r));
    int keyPresses = 0;
    grid->KeyPress = [&](int&) { ++keyPresses; };
    // Four characters give four KeyPress events, and the cell stays at 1,1 both in Row/Col and in
    // the table's current item.
    QTest::keyClicks(grid->Widget(), QStringLiteral("Bb 1"));
    EXPECT_EQ(keyPresses, 4);
    EXPECT_EQ(cell(), "1,1");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(grid->Table()->currentRow(), 1);
    EXPECT_EQ(grid->Table()->currentColumn(), 1);
}

TEST_F(FlexGridTest, CellForeColorAndTextMatrixReadBack)
{
    grid->SetRow(2);
    grid->SetCol(3);
    // Color and text are set on 2,3; after moving to row 4, CellForeColor reports the grid's
    // ForeColor there, while 2,3 keeps red, on its table item too.
    grid->SetCellForeColor(vbRed);
    grid->SetText(QStringLiteral("146.52000"));
    grid->SetRow(4);
    EXPECT_EQ(grid->CellForeColor(), grid->ForeColor());
    EXPECT_EQ(grid->CellForeColorAt(2, 3), vbRed);
    EXPECT_EQ(grid->TextMatrix(2, 3), "146.52000");
    EXPECT_EQ(grid->Table()->item(2, 3)->foreground().color(), QColor(255, 0, 0));
    grid->SetRow(2);
    EXPECT_EQ(grid->CellForeColor(), vbRed);
    EXPECT_EQ(grid->Text(), "146.52000");

    // Fixed cells take text too, and a cell never set reads back as an empty string.
    grid->SetTextMatrix(0, 4, QStringLiteral("Tx PL"));
    EXPECT_EQ(grid->TextMatrix(0, 4), "Tx PL");
    EXPECT_EQ(grid->TextMatrix(5, 4), "");
    // Row 6 and column 5 are one past the last, and -1 is below the first; each must throw
    // ErrSubscriptOutOfRange, and ADD_FAILURE reports any call that returns instead.
    for (auto [row, col] : {std::pair{6, 1}, {1, 5}, {-1, 1}}) {
        try {
            grid->TextMatrix(row, col);
            ADD_FAILURE() << row << "," << col;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), ErrSubscriptOutOfRange);
        }
    }
}

} // namespace
