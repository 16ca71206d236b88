// Forms: a dialog stays usable over its disabled owner; Form_Unload can cancel; an unloaded form
// is loaded afresh by the next Get(); a form outlives the handler that unloads it.
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// A frame form on a plain QWidget with one button. Loads and unloads are counted in static
// members, so the counts survive the form's deletion and the fresh instance a later Get() makes.
class TestFrame : public SingleForm<TestFrame> {
public:
    TestFrame() : SingleForm(new QWidget)
    {
        Widget()->resize(400, 300);
        button = new CommandButton(Body(), QStringLiteral("cmdFrame"), QStringLiteral("Frame"));
        button->Click = [this] { ++frameClicks; };
    }
    ~TestFrame() override { delete button; }
    void Form_Load() override { ++loads; }
    // Unloads is counted every time the form is asked, even when it refuses. FormUnloadCanCancel
    // relies on this to count both Unload() and the close box.
    void Form_Unload(int& Cancel) override
    {
        ++unloads;
        if (cancelUnload)
            Cancel = 1;
    }

    CommandButton* button;
    int frameClicks = 0;
    static inline int loads = 0;
    static inline int unloads = 0;
    static inline bool cancelUnload = false;
};

class TestDialog : public SingleForm<TestDialog> {
public:
    // Built on NewDialogWindow, so Show(&frame) can tie it to an owner window.
    TestDialog() : SingleForm(NewDialogWindow())
    {
        Widget()->resize(200, 100);
        ok = new CommandButton(Body(), QStringLiteral("cmdOK"), QStringLiteral("OK"));
        // Clicks is counted before onClick runs, so a test's code runs inside the click handler.
        ok->Click = [this] {
            ++clicks;
            if (onClick)
                onClick();
        };
    }
    ~TestDialog() override { delete ok; }

    CommandButton* ok;
    int clicks = 0;
    std::function<void()> onClick;
};

// A second dialog owned by the frame: the one that waits while the first asks.
class TestPrompt : public SingleForm<TestPrompt> {
public:
    TestPrompt() : SingleForm(NewDialogWindow()) { Widget()->resize(150, 80); }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The statics outlive each test, so they start from zero here.
        TestFrame::loads = 0;
        TestFrame::unloads = 0;
        TestFrame::cancelUnload = false;
    }
    void TearDown() override
    {
        // Cleared first so the frame's Form_Unload does not refuse the unloads below.
        TestFrame::cancelUnload = false;
        // Owned windows are unloaded before their owner. Loaded() gives null for a form that is
        // not loaded, and the if skips it.
        for (Form* form : {static_cast<Form*>(TestPrompt::Loaded()), static_cast<Form*>(TestDialog::Loaded()),
                           static_cast<Form*>(TestFrame::Loaded())})
            if (form)
                form->Unload();
        // Runs the deferred deletions of unloaded forms, so no form object carries into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void activate(Form& form)
    {
        // An ASSERT inside this helper returns only from the helper, so the calling test keeps
        // running after a failed activation.
        QApplication::setActiveWindow(form.Widget());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    }
};

TEST_F(FormTest, DialogOverADisabledOwnerStaysUsable)
{
    TestFrame& frame = TestFrame::Get();
    frame.Show();
    activate(frame);
    // The owner is disabled before the dialog is shown over it.
    frame.SetEnabled(false);

    TestDialog& dialog = TestDialog::Get();
    dialog.Show(&frame);
    activate(dialog);
    DoEvents();

    EXPECT_TRUE(dialog.Enabled());
    EXPECT_TRUE(dialog.ok->Widget()->isEnabled());
    EXPECT_FALSE(frame.button->Widget()->isEnabled());
    ASSERT_TRUE(dialog.Widget()->windowHandle());
    // The owner link shows as the dialog window's transient parent being the frame's window.
    EXPECT_EQ(dialog.Widget()->windowHandle()->transientParent(), frame.Widget()->windowHandle());

    QTest::mouseClick(dialog.ok->Widget(), Qt::LeftButton);
    // A click on the disabled frame's button must not reach its Click handler, so frameClicks
    // stays 0.
    QTest::mouseClick(frame.button->Widget(), Qt::LeftButton);
    EXPECT_EQ(dialog.clicks, 1);
    EXPECT_EQ(frame.frameClicks, 0);
}

TEST_F(FormTest, FormUnloadCanCancel)
{
    TestFrame& frame = TestFrame::Get();
    frame.Show();
    TestFrame::cancelUnload = true;
    EXPECT_FALSE(frame.Unload());
    // Both paths ask Form_Unload, which gives 2 unloads, while loads stays 1 because the same form
    // survives.
    EXPECT_FALSE(frame.Widget()->close()); // the close box asks Form_Unload too
    EXPECT_EQ(TestFrame::unloads, 2);
    EXPECT_TRUE(frame.Visible());
    EXPECT_FALSE(frame.Unloaded());
    EXPECT_EQ(TestFrame::Loaded(), &frame);
    EXPECT_EQ(&TestFrame::Get(), &frame);
    EXPECT_EQ(TestFrame::loads, 1);
}

TEST_F(FormTest, GetAfterUnloadLoadsAFreshForm)
{
    QPointer<TestFrame> first = &TestFrame::Get();
    // Set to a nonzero value, so the 0 seen after the next Get() shows a new object.
    first->frameClicks = 7;
    EXPECT_TRUE(first->Unload());
    // Loaded() is already null here, but the object itself is deleted only once the deferred
    // deletions run.
    EXPECT_EQ(TestFrame::Loaded(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    TestFrame& second = TestFrame::Get();
    EXPECT_EQ(TestFrame::loads, 2);
    EXPECT_EQ(second.frameClicks, 0);
}

TEST_F(FormTest, ClosingTheWindowUnloads)
{
    QPointer<TestFrame> frame = &TestFrame::Get();
    frame->Show();
    EXPECT_TRUE(frame->Widget()->close());
    EXPECT_EQ(TestFrame::unloads, 1);
    EXPECT_EQ(TestFrame::Loaded(), nullptr);
}

TEST_F(FormTest, FormOutlivesTheHandlerThatUnloadsIt)
{
    TestDialog& dialog = TestDialog::Get();
    dialog.Show();
    activate(dialog);
    QPointer<TestDialog> watch = &dialog;
    bool aliveAfterDoEvents = false;
    QString caption;
    dialog.onClick = [&] {
        // Inside the click handler, neither Unload nor a nested DoEvents deletes the form. The
        // handler can still set and read its caption, and the deletion waits for the
        // deferred-delete flush at the end of the test.
        dialog.Unload();
        DoEvents();
        aliveAfterDoEvents = !watch.isNull();
        dialog.SetCaption(QStringLiteral("still here"));
        caption = dialog.Caption();
        dialog.clicks += 10;
    };
    QTest::mouseClick(dialog.ok->Widget(), Qt::LeftButton);
    EXPECT_TRUE(aliveAfterDoEvents);
    EXPECT_EQ(caption, "still here");
    EXPECT_EQ(TestDialog::Loaded(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(FormTest, ClosingAnActiveOwnedWindowActivatesItsOwnerOrTheDialogTheOwnerWaitsOn)
{
    TestFrame& frame = TestFrame::Get();
    frame.Show();
    activate(frame);
    TestDialog& dialog = TestDialog::Get();
    dialog.Show(&frame);
    activate(dialog);
    // Unloading the active dialog hands the activation back to its owner.
    dialog.Unload();
    DoEvents();
    EXPECT_EQ(QApplication::activeWindow(), frame.Widget());

    // While the frame is disabled under a dialog, a prompt closing hands the keys to that dialog.
    frame.SetEnabled(false);
    // The first dialog was unloaded, so Get() makes a fresh TestDialog here.
    TestDialog& waiting = TestDialog::Get();
    waiting.Show(&frame);
    activate(waiting);
    TestPrompt& prompt = TestPrompt::Get();
    prompt.Show(&frame);
    activate(prompt);
    // Only hidden, not unloaded. The frame is disabled, so the activation goes to the dialog
    // waiting on it.
    prompt.Hide();
    DoEvents();
    EXPECT_EQ(QApplication::activeWindow(), waiting.Widget());

    // The dialog closing its prompt and then itself, in one handler, hands the keys to the frame.
    prompt.Show(&frame);
    activate(prompt);
    // The waiting dialog is disabled while the prompt unloads and then re-enabled. The frame is
    // enabled before the dialog unloads, so the activation ends at the frame.
    waiting.SetEnabled(false);
    prompt.Unload();
    waiting.SetEnabled(true);
    frame.SetEnabled(true);
    waiting.Unload();
    DoEvents();
    EXPECT_EQ(QApplication::activeWindow(), frame.Widget());
}

} // namespace
