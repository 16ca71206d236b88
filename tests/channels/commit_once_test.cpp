// One commit per edit, whatever the batching of events: keys typed in one burst, a minimised
// window, a menu opened and left, a click into another box (which then keeps the keys), a lone
// modifier key, and an edit left untouched.
#include "grid_fixture.h"
#include "support/activation.h"

#include "channels/channel_record.h"
#include "mainwindow/mdi_form_main.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
class CommitOnceTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        Load(2);
    }
    // Keys sent one after the other with no turn of the event loop between them, as a fast
    // typist's keys arrive in one batch; each goes to the widget that has the keys at that moment.
    static void Burst(const QList<Qt::Key>& keys)
    {
        for (Qt::Key key : keys) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, key);
        }
        DoEvents();
    }
    static QMenuBar* MenuBar() { return MDIFormMain::Get().Widget()->findChild<QMenuBar*>(); }
    // A click on the menu bar's first menu (File), as the user opens it.
    static void OpenFileMenu()
    {
        QMenuBar* bar = MenuBar();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions().first()).center());
        DoEvents();
    }
};

TEST_F(CommitOnceTest, AKeyAndEnterInOneBurstAreJudgedOnce)
{
    Go(3, ColRxFreq);
    Burst({Qt::Key_9, Qt::Key_Return});
    EXPECT_EQ(ShownPrompts(), QStringList{"Out of Frequency Range"});
    EXPECT_FALSE(EditorOpen());

    MsgBoxScript::ClearShown();
    Go(4, ColRxFreq);
    Burst({Qt::Key_1, Qt::Key_4, Qt::Key_6, Qt::Key_Period, Qt::Key_5, Qt::Key_2, Qt::Key_Return});
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_EQ(Count(4), (std::array<int, 3>{0xB4, 0x95, 0x00}));
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(Grid().Row(), 4);
    EXPECT_EQ(Grid().Col(), ColRxPL);
}

// The editor's own window minimised inside the frame, with an entry open: the entry is judged
// once, though the grid out of view cannot take the keys back; moving on commits nothing more.
TEST_F(CommitOnceTest, MinimisingTheEditorWindowWithAnEntryOpenJudgesItOnce)
{
    Go(3, ColRxFreq);
    Type("146.521");
    QWidget* child = Editor().Widget(); // the editor's window in the frame
    while (child && !qobject_cast<QMdiSubWindow*>(child))
        child = child->parentWidget();
    ASSERT_NE(child, nullptr);
    child->showMinimized();
    DoEvents();
    child->showNormal();
    DoEvents();
    Grid().SetFocus();
    DoEvents();
    Go(5, ColSquelch);
    if (EditorOpen())
        Key(Qt::Key_Return);
    EXPECT_EQ(ShownPrompts(), QStringList{"Frequency is not valid"});
    EXPECT_FALSE(EditorOpen());
}

// Opening a menu moves no focus: a refused entry is not judged by the click on the menu, and a
// menu left with Esc leaves the edit open where it was.
TEST_F(CommitOnceTest, OpeningAMenuLeavesTheEditOpen)
{
    for (const char* typed : {"146.521", "146.52"}) {
        SCOPED_TRACE(typed);
        Load(2);
        Go(3, ColRxFreq);
        Type(typed);
        OpenFileMenu();
        EXPECT_TRUE(ShownPrompts().isEmpty());
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "the menu stays open";
        QTest::keyClick(popup, Qt::Key_Escape);
        DoEvents();
        if (QApplication::activePopupWidget()) { // Esc first leaves the menu for the bar
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            DoEvents();
        }
        if (QApplication::focusWidget() == MenuBar()) {
            QTest::keyClick(MenuBar(), Qt::Key_Escape);
            DoEvents();
        }
        EXPECT_TRUE(ShownPrompts().isEmpty());
        ASSERT_TRUE(EditorOpen());
        EXPECT_TRUE(CellEditor().HasFocus());
        EXPECT_EQ(CellEditor().Text(), typed);
        EXPECT_EQ(Grid().Col(), ColRxFreq);
        EXPECT_EQ(Count(3), (std::array<int, 3>{0x00, 0x00, 0xFC}));
    }
}

// The user clicked into the Password box: the frequency is committed once and the keys stay in
// the box.
TEST_F(CommitOnceTest, AClickIntoAnotherBoxKeepsTheKeysThere)
{
    Go(3, ColRxFreq);
    Type("146.52");
    QTest::mouseClick(Editor().txtPassword.Widget(), Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(Count(3), (std::array<int, 3>{0xB4, 0x95, 0x00}));
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(Editor().txtPassword.HasFocus());
    Type("ab12");
    EXPECT_EQ(Editor().txtPassword.Text(), "ab12");
    EXPECT_TRUE(ShownPrompts().isEmpty());
}

// Ctrl alone (as the first half of Ctrl+S) opens no editor; an edit opened and committed as it
// was changes no byte and judges nothing.
TEST_F(CommitOnceTest, ALoneModifierOrAnUntouchedEditChangesNothing)
{
    // 146.525 MHz stored on the 5 kHz raster (flag 0): a fresh entry would take the 6.25 kHz one.
    Load(2, [](CodeplugImage& image) {
        PutBytes(image, ChannelRecordOffset(3), {0xB5, 0x95, 0x00});
        image[RxStepFlagBase + 3] = 0;
        PutBytes(image, ChannelRecordOffset(5), {0x00, 0x00, 0x00}); // shows "-45.10000"
    });
    const CodeplugBytes before = gCodeplug.Bytes();
    Go(3, ColRxFreq);
    Key(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(EditorOpen());
    Key(Qt::Key_Return);
    ASSERT_TRUE(EditorOpen());
    Key(Qt::Key_Return);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(gCodeplug.Bytes(), before);
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_EQ(Grid().Col(), ColRxPL);

    Go(5, ColRxFreq);
    ASSERT_EQ(Cell(5, ColRxFreq), "-45.10000");
    Key(Qt::Key_Return);
    ASSERT_TRUE(EditorOpen());
    Key(Qt::Key_Return);
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_EQ(gCodeplug.Bytes(), before);
}
} // namespace
