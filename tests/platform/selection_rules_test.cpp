// What is selected, as the keyboard and the mouse leave it: an option group is entered on its
// selected button and an arrow key selects the next option (raising its Click); a list box's
// ListIndex is its selected entry, never a current row left unselected; an up-down stands where
// its buddy's text stands.
#include "gui_fixture.h"

#include "platform/controls.h"
#include "platform/updown.h"

#include <QListWidget>
#include <QToolButton>

namespace {

class OptionGroup : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        before = std::make_unique<TextBox>(Window(), QStringLiteral("before"));
        group = std::make_unique<Frame>(Window(), QStringLiteral("group"));
        group->Widget()->setGeometry(0, 40, 400, 60);
        for (int i = 0; i < 4; ++i) {
            auto option = std::make_unique<OptionButton>(group->Body(), QStringLiteral("opt(%1)").arg(i),
                                                         QStringLiteral("Option %1").arg(i));
            option->Widget()->setGeometry(10 + 90 * i, 20, 80, 24);
            options.push_back(std::move(option));
        }
        options[1]->SetValue(true);
        for (int i = 0; i < 4; ++i)
            options[i]->Click = [this, i] { log << QStringLiteral("Click %1").arg(i); };
        ShowActive();
    }
    void TearDown() override
    {
        options.clear();
        group.reset();
        before.reset();
        GuiTest::TearDown();
    }
    void Key(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        DoEvents();
    }
    bool Focused(int i) const { return QApplication::focusWidget() == options[i]->Widget(); }

    std::unique_ptr<TextBox> before;
    std::unique_ptr<Frame> group;
    std::vector<std::unique_ptr<OptionButton>> options;
};

TEST_F(OptionGroup, TabEntersTheGroupOnItsSelectedButton)
{
    before->SetFocus();
    DoEvents();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focused(1));
    Key(Qt::Key_Tab); // and Tab leaves the group at once
    EXPECT_TRUE(before->HasFocus());

    options[3]->SetValue(true); // selected from code: the way in follows
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focused(3));
    EXPECT_EQ(log, QStringList{"Click 3"});
}

TEST_F(OptionGroup, AnArrowKeySelectsTheNextUsableOptionAndRaisesItsClick)
{
    options[2]->SetEnabled(false);
    options[1]->SetFocus();
    DoEvents();
    const struct {
        Qt::Key key;
        int to;
    } steps[] = {{Qt::Key_Right, 3}, {Qt::Key_Down, 0}, {Qt::Key_Left, 3}, {Qt::Key_Up, 1}, {Qt::Key_Left, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.to);
        log.clear();
        Key(step.key);
        EXPECT_TRUE(Focused(step.to));
        EXPECT_TRUE(options[step.to]->Value());
        EXPECT_EQ(log, QStringList{QStringLiteral("Click %1").arg(step.to)});
    }
    EXPECT_FALSE(options[2]->Value());

    // From an option that is not the selected one, the arrow selects too.
    options[3]->SetFocus();
    DoEvents();
    log.clear();
    Key(Qt::Key_Left);
    EXPECT_TRUE(Focused(1));
    EXPECT_TRUE(options[1]->Value());
    EXPECT_EQ(log, QStringList{"Click 1"});
}

class SelectionRules : public GuiTest {};

TEST_F(SelectionRules, TheCurrentRowAloneIsNoSelection)
{
    ListBox list(Window());
    list.Widget()->setGeometry(0, 0, 120, 200);
    for (const char* entry : {"001", "002", "003"})
        list.AddItem(QString::fromLatin1(entry));
    ShowActive();
    QListWidget* inner = list.Inner();
    QTest::mouseClick(inner->viewport(), Qt::LeftButton, Qt::NoModifier, inner->visualItemRect(inner->item(2)).center());
    EXPECT_EQ(list.ListIndex(), 2);
    QTest::mouseClick(inner->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, inner->viewport()->height() - 3));
    EXPECT_EQ(list.ListIndex(), -1);

    QTest::mouseClick(inner->viewport(), Qt::LeftButton, Qt::NoModifier, inner->visualItemRect(inner->item(0)).center());
    QTest::mouseClick(inner->viewport(), Qt::LeftButton, Qt::ControlModifier, inner->visualItemRect(inner->item(0)).center());
    EXPECT_EQ(list.ListIndex(), -1);
    // Setting ListIndex selects, also the row that is current already.
    list.SetListIndex(0);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_TRUE(list.Selected(0));
    list.SetListIndex(-1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_FALSE(list.Selected(0));
}

TEST_F(SelectionRules, AnUpDownStandsWhereItsBuddysTextWasWalkedBackTo)
{
    TextBox buddy(Window());
    UpDown updown(Window());
    updown.Widget()->setGeometry(200, 0, 20, 40);
    updown.SetMin(250);
    updown.SetMax(5000);
    updown.SetIncrement(250);
    updown.SetBuddy(&buddy);
    updown.SetValue(4000);
    bool refuse = true; // the buddy's handler walks every change back while this holds
    buddy.Change = [&] {
        if (refuse && buddy.Text() != QStringLiteral("4000"))
            buddy.SetText(QString::number(buddy.Text().toInt() - 250));
    };
    ShowActive();
    auto* up = updown.Widget()->findChild<QToolButton*>(QStringLiteral("up"));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(up, Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(buddy.Text(), QStringLiteral("4000"));
    EXPECT_EQ(updown.Value(), 4000);
    refuse = false;
    QTest::mouseClick(up, Qt::LeftButton);
    DoEvents();
    EXPECT_EQ(buddy.Text(), QStringLiteral("4250"));
    EXPECT_EQ(updown.Value(), 4250);
}

} // namespace
