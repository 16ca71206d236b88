// The floating editor over the frequency cells, driven by real keys and clicks: how it opens,
// and that every way of leaving it commits the typed text exactly once, or not at all for Esc.
#include "grid_fixture.h"
#include "support/activation.h"
#include "support/condition_watcher.h"

#include "channels/channel_record.h"
#include "mainwindow/mdi_form_main.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTabBar>
#include <QWindow>

namespace {
class CellEditorTest : public GridFixture {
protected:
    // Band 2: 146.52 is stored as B4 95 00 on the 5 kHz raster; 146.521 is on neither raster.
    void SetUp() override
    {
        GridFixture::SetUp();
        Load(2);
    }
};

TEST_F(CellEditorTest, FirstKeyOnAFrequencyCellOpensTheEditor)
{
    const CodeplugBytes before = gCodeplug.Bytes();
    Go(3, ColRxFreq);
    Type("1");
    ASSERT_TRUE(EditorOpen());
    EXPECT_TRUE(CellEditor().HasFocus());
    EXPECT_EQ(CellEditor().Text(), "1");
    EXPECT_EQ(CellEditor().SelStart(), 1);
    EXPECT_EQ(gCodeplug.Bytes(), before); // nothing stored while the edit is open
    EXPECT_TRUE(ShownPrompts().isEmpty());
    Key(Qt::Key_Escape);

    Go(3, ColTxFreq);
    Type(".");
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(CellEditor().Text(), "");
    EXPECT_EQ(ShownPrompts(), QStringList{"Invalid number"});
    EXPECT_EQ(MsgBoxScript::Shown().first().title, "Ostrelo CPS");
}

TEST_F(CellEditorTest, EditorRefusesLettersAndKeepsNineCharacters)
{
    Go(3, ColRxFreq);
    Type("146.52x0000000");
    EXPECT_EQ(CellEditor().Text(), "146.52000");
    EXPECT_EQ(ShownPrompts(), QStringList{"Invalid number"});
}

TEST_F(CellEditorTest, DeleteKeyInTheEditorDeletesACharacter)
{
    Go(3, ColRxFreq);
    Type("146.52");
    Key(Qt::Key_Home);
    KeyDelete();
    EXPECT_EQ(CellEditor().Text(), "46.52");
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

TEST_F(CellEditorTest, EnterOnTheCellOpensItWithTheCellText)
{
    Load(2, [](CodeplugImage& image) { PutBytes(image, ChannelRecordOffset(3), {0xB4, 0x95, 0x00}); });
    Go(3, ColRxFreq);
    Key(Qt::Key_Return);
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(CellEditor().Text(), "146.52000");
    EXPECT_EQ(CellEditor().SelStart(), 9);
}

// A click on a tab header of the editor, as the user makes it.
void ClickTabHeader(int tab)
{
    QTabBar* strip = frmMain::Get().sstMain.Widget()->findChild<QTabBar*>();
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(tab).center());
    DoEvents();
}

// Every way out of an open edit: where the cursor ends, and one commit per way.
struct ExitPath {
    const char* name;
    std::function<void()> leave;
    int row, col; // the cursor afterwards, from (3, 1)
};

std::vector<ExitPath> ExitPaths()
{
    return {
        {"Enter", [] { GridFixture::Key(Qt::Key_Return); }, 3, ColRxPL},
        {"Up", [] { GridFixture::Key(Qt::Key_Up); }, 2, ColRxFreq},
        {"Down", [] { GridFixture::Key(Qt::Key_Down); }, 4, ColRxFreq},
        {"click on another cell", [] { GridFixture::Click(5, ColSquelch); }, 5, ColSquelch},
        {"menu command", [] { MDIFormMain::Get().CommitPendingEdit(true); DoEvents(); }, 3, ColRxPL},
        {"focus elsewhere", [] { frmMain::Get().txtPassword.SetFocus(); DoEvents(); }, 3, ColRxPL},
        // The focus leaves once, so the commit moves the cursor one column, not two.
        {"click on the other tab's header", [] { ClickTabHeader(0); }, 3, ColRxPL},
    };
}

TEST_F(CellEditorTest, EveryExitStoresTheTypedFrequencyOnce)
{
    for (const ExitPath& path : ExitPaths()) {
        SCOPED_TRACE(path.name);
        Load(2);
        Go(3, ColRxFreq);
        Type("146.52");
        ASSERT_TRUE(EditorOpen());
        path.leave();
        EXPECT_FALSE(EditorOpen());
        EXPECT_EQ(Count(3), (std::array<int, 3>{0xB4, 0x95, 0x00}));
        EXPECT_EQ(gCodeplug[RxStepFlagBase + 3], 0);
        EXPECT_EQ(Cell(3, ColRxFreq), "146.52000");
        EXPECT_EQ(Grid().Row(), path.row);
        EXPECT_EQ(Grid().Col(), path.col);
        EXPECT_TRUE(gDataChanged);
        EXPECT_TRUE(ShownPrompts().isEmpty());
        for (const int row : {2, 4, 5})
            EXPECT_EQ(Cell(row, ColRxFreq), "") << "row " << row;
        EXPECT_EQ(Cell(5, ColSquelch), "Normal");

        // Nothing of this edit is left behind: the next one, on channel 6, lands there alone.
        Editor().sstMain.SetTab(1);
        Grid().SetFocus();
        Go(6, ColRxFreq);
        Type("147");
        Key(Qt::Key_Return);
        EXPECT_EQ(Cell(6, ColRxFreq), "147.00000");
        EXPECT_EQ(Cell(3, ColRxFreq), "146.52000");
        EXPECT_EQ(Count(3), (std::array<int, 3>{0xB4, 0x95, 0x00}));
        EXPECT_TRUE(ShownPrompts().isEmpty());
    }
}

TEST_F(CellEditorTest, EveryExitJudgesARefusedEntryOnce)
{
    for (const ExitPath& path : ExitPaths()) {
        SCOPED_TRACE(path.name);
        Load(2);
        const CodeplugBytes before = gCodeplug.Bytes();
        Go(3, ColRxFreq);
        Type("146.521");
        path.leave();
        EXPECT_EQ(ShownPrompts(), QStringList{"Frequency is not valid"});
        EXPECT_EQ(gCodeplug.Bytes(), before);
        EXPECT_EQ(Cell(3, ColRxFreq), "");
        EXPECT_FALSE(EditorOpen());
    }
}

// A refused first key opens the editor empty: that empty entry is what the user leaves it with,
// so every exit deletes the stored frequency, and the cell never shows what the image lacks.
TEST_F(CellEditorTest, EveryExitOfAnEditorOpenedEmptyByARefusedKeyDeletesTheFrequency)
{
    for (const ExitPath& path : ExitPaths()) {
        SCOPED_TRACE(path.name);
        Load(2, [](CodeplugImage& image) { PutBytes(image, ChannelRecordOffset(3), {0xB4, 0x95, 0x00}); });
        Go(3, ColRxFreq);
        Type("B");
        ASSERT_TRUE(EditorOpen());
        path.leave();
        EXPECT_FALSE(EditorOpen());
        EXPECT_EQ(Count(3), (std::array<int, 3>{0x00, 0x00, 0xFC}));
        EXPECT_EQ(Cell(3, ColRxFreq), "");
        EXPECT_EQ(ShownPrompts(), QStringList{"Invalid number"});
    }
}

// The box refusing a letter is answered by a click whose double-click's second press lands on
// another cell before the box has returned: the editor meant for the first cell does not open over
// the cell the cursor moved to, and no frequency changes.
TEST_F(CellEditorTest, PressOnAnotherCellAsTheRefusalIsAnsweredOpensNoEditorThere)
{
    Load(2, [](CodeplugImage& image) {
        PutBytes(image, ChannelRecordOffset(8), {0xB4, 0x95, 0x00});
        PutBytes(image, ChannelRecordOffset(9), {0xB4, 0x95, 0x00});
    });
    const CodeplugBytes before = gCodeplug.Bytes();
    Go(9, ColRxFreq);
    MsgBoxScript::Record(); // a real box, answered by the pointer
    ConditionWatcher watcher;
    bool answered = false;
    watcher.When([] { return QApplication::activeModalWidget() != nullptr; }, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTest::mousePress(Grid().Table()->viewport(), Qt::LeftButton, Qt::NoModifier, Grid().CellCentre(8, ColRxFreq));
        QTest::mouseRelease(Grid().Table()->viewport(), Qt::LeftButton, Qt::NoModifier, Grid().CellCentre(8, ColRxFreq));
        answered = true;
    });
    Type("x");
    ASSERT_TRUE(answered);
    MsgBoxScript::Start();
    EXPECT_EQ(Grid().Row(), 8) << "the press moved the cursor";
    EXPECT_FALSE(EditorOpen()) << "an editor for channel 9 opened over channel 8";
    Key(Qt::Key_Return); // commits an editor left open; else opens one on the cell's own text
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(8, ColRxFreq), "146.52000");
    EXPECT_EQ(Cell(9, ColRxFreq), "146.52000");
    EXPECT_EQ(gCodeplug.Bytes(), before);
}

TEST_F(CellEditorTest, EscapeLeavesCellAndImageAlone)
{
    Load(2, [](CodeplugImage& image) { PutBytes(image, ChannelRecordOffset(3), {0xB4, 0x95, 0x00}); });
    const CodeplugBytes before = gCodeplug.Bytes();
    Go(3, ColRxFreq);
    Type("147");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(Grid().HasFocus());
    // A later change of focus or cell commits nothing either.
    Editor().txtPassword.SetFocus();
    DoEvents();
    Go(5, ColRxFreq);
    EXPECT_EQ(Cell(3, ColRxFreq), "146.52000");
    EXPECT_EQ(gCodeplug.Bytes(), before);
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

TEST_F(CellEditorTest, UpOnFirstRowAndDownOnLastRowCommitWithoutMoving)
{
    const struct {
        int row;
        Qt::Key key;
    } cases[] = {{1, Qt::Key_Up}, {16, Qt::Key_Down}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Load(2);
        Go(c.row, ColRxFreq);
        Type("146.52");
        Key(c.key);
        EXPECT_FALSE(EditorOpen());
        EXPECT_EQ(Count(c.row), (std::array<int, 3>{0xB4, 0x95, 0x00}));
        EXPECT_EQ(Grid().Row(), c.row);
        EXPECT_EQ(Grid().Col(), ColRxFreq);
        // Nothing is left to swallow the next edit: typed over the same cell and left by a click
        // on another channel's cell, it lands in its own.
        const int other = c.row == 1 ? 2 : 15;
        Type("147");
        Click(other, ColTxFreq);
        EXPECT_EQ(Cell(c.row, ColRxFreq), "147.00000");
        EXPECT_EQ(Cell(other, ColTxFreq), "");
    }
}

TEST_F(CellEditorTest, DeletionWithoutAMoveLeavesNoSkipBehind)
{
    Load(2, [](CodeplugImage& image) { PutBytes(image, ChannelRecordOffset(1), {0xB4, 0x95, 0x00}); });
    Go(1, ColRxFreq);
    Type("1");
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Up); // an empty entry deletes the frequency; row 1 cannot move up
    EXPECT_EQ(Count(1), (std::array<int, 3>{0x00, 0x00, 0xFC}));
    EXPECT_EQ(Cell(1, ColRxFreq), "");
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), ColRxFreq);

    // The next edit on the same cell, left by a click, lands in its own cell and nowhere else.
    Type("146.52");
    Click(4, ColTxFreq);
    EXPECT_EQ(Count(1), (std::array<int, 3>{0xB4, 0x95, 0x00}));
    EXPECT_EQ(Cell(1, ColRxFreq), "146.52000");
    EXPECT_EQ(Cell(4, ColTxFreq), "");
    EXPECT_EQ(Count(4, false), (std::array<int, 3>{0x00, 0x00, 0xFC}));
    EXPECT_EQ(Grid().Row(), 4);
    EXPECT_EQ(Grid().Col(), ColTxFreq);
}

TEST_F(CellEditorTest, GridKeysDispatchByColumn)
{
    Go(3, ColTxFreq);
    Key(Qt::Key_Control, Qt::ControlModifier); // Ctrl alone opens no editor
    EXPECT_FALSE(EditorOpen());

    Go(3, ColTxPL); // Enter on a PL Option cell opens the picker and marks the data changed
    Key(Qt::Key_Return);
    EXPECT_TRUE(gDataChanged);
    EXPECT_FALSE(EditorOpen());

    Go(3, ColSquelch); // letters on an option cell do nothing
    Type("a");
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

TEST_F(CellEditorTest, LeftPressArmsTheDoubleClickAndOtherButtonsDisarmIt)
{
    Click(3, ColSquelch);
    EXPECT_TRUE(gGridDblClickArmed);
    EXPECT_FALSE(Editor().PressOnFixedCell);
    EXPECT_TRUE(gDataChanged);
    Click(3, ColSquelch, Qt::RightButton);
    EXPECT_FALSE(gGridDblClickArmed);
    Click(3, ColChNo);
    EXPECT_TRUE(Editor().PressOnFixedCell);
    EXPECT_EQ(Grid().Col(), ColSquelch); // a fixed cell never becomes current

    // A double-click on a frequency cell opens the editor with the cell's text.
    Click(3, ColRxFreq);
    QTest::mouseDClick(Grid().Table()->viewport(), Qt::LeftButton, Qt::NoModifier, Grid().CellCentre(3, ColRxFreq));
    DoEvents();
    EXPECT_TRUE(EditorOpen());
    // The edit is open: leaving it for another control stores what was typed.
    Type("146.52");
    Editor().txtPassword.SetFocus();
    DoEvents();
    EXPECT_EQ(Count(3), (std::array<int, 3>{0xB4, 0x95, 0x00}));
}
// The other tab's page hides the grid: the keys the user types next go to the tab strip, never to
// the grid out of view (Return would toggle SQ, Delete would delete the receive frequency).
TEST_F(CellEditorTest, KeysAfterATabHeaderClickStayOnTheTabStrip)
{
    Go(3, ColRxFreq);
    Type("146.52");
    ClickTabHeader(0);
    ASSERT_EQ(Editor().sstMain.Tab(), 0);
    EXPECT_EQ(Count(3), (std::array<int, 3>{0xB4, 0x95, 0x00}));
    EXPECT_EQ(QApplication::focusWidget(), Editor().sstMain.Widget()->findChild<QTabBar*>());
    EXPECT_FALSE(Grid().HasFocus());

    Key(Qt::Key_Return);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    KeyDelete();
    EXPECT_EQ(Editor().sstMain.Tab(), 0);
    EXPECT_EQ(Cell(3, ColSquelch), "Normal");
    EXPECT_EQ(Cell(3, ColRxFreq), "146.52000");
    EXPECT_EQ(Count(3), (std::array<int, 3>{0xB4, 0x95, 0x00}));
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

// Switching to another application and back is no leaving of the editor: nothing is judged or
// written, and the typed text is still there to finish.
TEST_F(CellEditorTest, AnotherApplicationTakingTheActivationLeavesTheEditOpen)
{
    const CodeplugBytes before = gCodeplug.Bytes();
    Go(3, ColRxFreq);
    Type("146.521");
    QWidget* frame = Grid().Widget()->window();

    std::unique_ptr<QWindow> elsewhere = ActivateAnotherApplication();
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_TRUE(EditorOpen());

    ASSERT_TRUE(ComeBackTo(frame));
    EXPECT_TRUE(ShownPrompts().isEmpty());
    ASSERT_TRUE(EditorOpen());
    EXPECT_TRUE(CellEditor().HasFocus());
    EXPECT_EQ(CellEditor().Text(), "146.521");
    EXPECT_EQ(gCodeplug.Bytes(), before);
    EXPECT_EQ(Cell(3, ColRxPL), Cell(4, ColRxPL)); // blank channels, blank PL texts alike

    // Finished by the user, the entry is judged once, in its own cell.
    Key(Qt::Key_Return);
    EXPECT_EQ(ShownPrompts(), QStringList{"Frequency is not valid"});
    EXPECT_EQ(Cell(3, ColRxFreq), "");
    EXPECT_EQ(Cell(3, ColRxPL), Cell(4, ColRxPL));
    EXPECT_EQ(gCodeplug.Bytes(), before);
}
// A press on the editor form's bare surface (here its status bar) takes the focus nowhere, as the
// toolkit's forms do: the edit stays open.
TEST_F(CellEditorTest, APressOnTheFormsBareSurfaceIsNoLeaving)
{
    Go(3, ColRxFreq);
    Type("146.52");
    QTest::mouseClick(Editor().sbStatusBar.Widget(), Qt::LeftButton);
    DoEvents();
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(QApplication::focusWidget(), CellEditor().Widget());
    EXPECT_EQ(Grid().Col(), ColRxFreq);
    EXPECT_EQ(Count(3), (std::array<int, 3>{0x00, 0x00, 0xFC}));
    Key(Qt::Key_Return);
    EXPECT_EQ(Count(3), (std::array<int, 3>{0xB4, 0x95, 0x00}));
}
} // namespace
