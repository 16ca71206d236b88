// The up-down: Value updates the buddy (whose Change fires) and then fires its own Change; a value
// outside Min to Max is refused with an error, never clamped; the arrows stop at the range's ends.
#include "gui_fixture.h"

#include "platform/controls.h"
#include "platform/runtime_error.h"
#include "platform/updown.h"

#include <QToolButton>

namespace {

// Pairs a TextBox buddy with an UpDown whose range is 1 to 16 and whose value is 5, and logs both
// controls' Change.
class UpDownTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        buddy = std::make_unique<TextBox>(Window());
        updown = std::make_unique<UpDown>(Window());
        updown->Widget()->setGeometry(200, 0, 20, 40);
        // The buddy is set before SetValue(5), so its text is "5". The handlers are attached
        // afterwards, so setup leaves the log empty.
        updown->SetBuddy(buddy.get());
        updown->SetMin(1);
        updown->SetMax(16);
        updown->SetValue(5);
        buddy->Change = [this] { log << "buddy " + buddy->Text(); };
        updown->Change = [this] { log << QStringLiteral("updown %1").arg(updown->Value()); };
    }
    void TearDown() override
    {
        // The up-down is destroyed before its buddy, the reverse of the order they were made in.
        updown.reset();
        buddy.reset();
        GuiTest::TearDown();
    }

    std::unique_ptr<TextBox> buddy;
    std::unique_ptr<UpDown> updown;
};

TEST_F(UpDownTest, ValueUpdatesTheBuddyThenFiresChange)
{
    updown->SetValue(9);
    // Setting the same value a second time fires nothing, so the log holds a single pair.
    updown->SetValue(9);
    EXPECT_EQ(log, QStringList({"buddy 9", "updown 9"}));
}

TEST_F(UpDownTest, OutOfRangeValueIsRefusedNotClamped)
{
    // Values just outside the range (0 and 17) and far outside it (-1 and 6000) are all refused.
    for (int value : {0, 17, -1, 6000}) {
        SCOPED_TRACE(value);
        try {
            updown->SetValue(value);
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Number(), ErrInvalidPropertyValue);
        }
        // A refused value leaves the value and the buddy's text as they were and fires no Change.
        EXPECT_EQ(updown->Value(), 5);
        EXPECT_EQ(buddy->Text(), "5");
    }
    EXPECT_TRUE(log.isEmpty());
    // Both ends are inclusive.
    updown->SetValue(16); // the ends themselves are in range
    updown->SetValue(1);
    EXPECT_EQ(updown->Value(), 1);
}

TEST_F(UpDownTest, StepsStopAtTheEnds)
{
    updown->SetValue(15);
    log.clear();
    // The first step reaches the Max of 16. The second stops there and fires nothing, so only one
    // pair is logged.
    updown->StepUp();
    updown->StepUp();
    EXPECT_EQ(updown->Value(), 16);
    EXPECT_EQ(log, QStringList({"buddy 16", "updown 16"}));

    updown->SetIncrement(4);
    updown->SetValue(3);
    log.clear();
    // With an increment of 4, stepping down from 3 would give -1, so the step stops at the Min of
    // 1. Stepping clamps at the ends, though SetValue refuses values out of range.
    updown->StepDown();
    updown->StepDown();
    EXPECT_EQ(updown->Value(), 1);
    EXPECT_EQ(log, QStringList({"buddy 1", "updown 1"}));
}

TEST_F(UpDownTest, ArrowClicksStepAndStopAtMax)
{
    ShowActive();
    // The arrows are found by their object names; the ASSERT stops the test if either is missing.
    auto* up = updown->Widget()->findChild<QToolButton*>(QStringLiteral("up"));
    auto* down = updown->Widget()->findChild<QToolButton*>(QStringLiteral("down"));
    ASSERT_TRUE(up && down);
    updown->SetValue(15);
    log.clear();
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(updown->Value(), 16);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(updown->Value(), 15);
    // The second up click happens at Max and logs nothing, as StepUp does.
    EXPECT_EQ(log, QStringList({"buddy 16", "updown 16", "buddy 15", "updown 15"}));
}

TEST_F(UpDownTest, PressesAndMovesOnTheArrowsAreTheUpDownsOwn)
{
    ShowActive();
    auto* up = updown->Widget()->findChild<QToolButton*>(QStringLiteral("up"));
    ASSERT_TRUE(up);
    updown->MouseDown = [this](int Button, int, double, double) {
        // The value is logged at the moment of the press, so "down 1 at 5" shows that the press
        // came before the step to 6.
        log << QStringLiteral("down %1 at %2").arg(Button).arg(updown->Value());
    };
    updown->MouseMove = [this](int, int, double, double) { log << QStringLiteral("move"); };
    updown->SetValue(5);
    log.clear();
    QTest::mouseMove(up);
    QTest::mouseClick(up, Qt::LeftButton);
    // The press comes before the value moves; the click's own step follows.
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log.first(), QStringLiteral("move"));
    EXPECT_TRUE(log.contains(QStringLiteral("down 1 at 5")));
    EXPECT_LT(log.indexOf(QStringLiteral("down 1 at 5")), log.indexOf(QStringLiteral("updown 6")));
    EXPECT_EQ(updown->Value(), 6);
}

TEST_F(UpDownTest, TakesTheFocusWhenAHandlerGivesIt)
{
    ShowActive();
    buddy->SetFocus();
    // Focus moves from the buddy to the up-down itself.
    updown->SetFocus();
    EXPECT_TRUE(updown->HasFocus());
}

} // namespace
