// GotFocus and LostFocus are queued: they run after the handler that moved the focus returns, or
// at DoEvents(), never inside SetFocus; the old control's LostFocus comes first.
#include "gui_fixture.h"

#include "platform/controls.h"

namespace {

// Both boxes are created before ShowActive, and the handlers are attached only after the first box
// takes the keys. That first move therefore logs nothing, and each test sees only the moves it
// makes.
class FocusQueue : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        first = std::make_unique<TextBox>(Window(), QStringLiteral("first"));
        second = std::make_unique<TextBox>(Window(), QStringLiteral("second"));
        second->Widget()->move(0, 40);
        ShowActive();
        first->SetFocus();
        DoEvents();
        for (TextBox* box : {first.get(), second.get()}) {
            // Each lambda captures its own box pointer by value, so the one handler text logs
            // whichever box raised the event.
            box->GotFocus = [this, box] { log << "GotFocus " + box->Name(); };
            box->LostFocus = [this, box] { log << "LostFocus " + box->Name(); };
        }
    }
    void TearDown() override
    {
        // The boxes go before GuiTest::TearDown destroys the window they were created on.
        first.reset();
        second.reset();
        GuiTest::TearDown();
    }

    std::unique_ptr<TextBox> first;
    std::unique_ptr<TextBox> second;
};

TEST_F(FocusQueue, SetFocusInAHandlerNotifiesAfterTheHandlerReturns)
{
    first->KeyDown = [this](int&, int) {
        second->SetFocus();
        log << "handler done";
    };
    QTest::keyClick(first->Widget(), Qt::Key_Return);
    // Although the focus has already moved (checked next), the queued LostFocus and GotFocus have
    // not run yet when keyClick returns.
    EXPECT_EQ(log, QStringList({"handler done"}));
    EXPECT_TRUE(second->HasFocus());
    DoEvents();
    EXPECT_EQ(log, QStringList({"handler done", "LostFocus first", "GotFocus second"}));
}

TEST_F(FocusQueue, DoEventsInTheHandlerRunsTheNotifications)
{
    first->KeyDown = [this](int&, int) {
        second->SetFocus();
        log << "after SetFocus";
        // A DoEvents inside the handler delivers the queued pair right here, between the handler's
        // two log lines.
        DoEvents();
        log << "after DoEvents";
    };
    QTest::keyClick(first->Widget(), Qt::Key_Return);
    DoEvents();
    EXPECT_EQ(log, QStringList({"after SetFocus", "LostFocus first", "GotFocus second", "after DoEvents"}));
}

TEST_F(FocusQueue, UserTabIsNotifiedInOrder)
{
    QTest::keyClick(first->Widget(), Qt::Key_Tab);
    // A Tab handled by Qt itself is queued the same way, so nothing is logged until DoEvents.
    EXPECT_TRUE(log.isEmpty());
    DoEvents();
    EXPECT_EQ(log, QStringList({"LostFocus first", "GotFocus second"}));
}

} // namespace
