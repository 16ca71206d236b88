// The end of a walk inside a handler's modal loop: the sandbox unloads the forms there (which ends
// the loops the program waits in) but deletes none while the handler below is still running.
#include "support/program_sandbox.h"

#include "mainwindow/frm_spla.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Runs `inside` from a handler that waits in a loop of its own (as on a message box) and tells
// whether the form was still there when that loop returned to the handler.
bool FormAliveAfterHandlersLoop(QPointer<frmSpla> form, const std::function<void()>& inside)
{
    bool alive = false;
    QEventLoop walk;
    QTimer::singleShot(0, &walk, [&] {
        QEventLoop box;
        QTimer::singleShot(0, &box, [&] {
            inside();
            // The box's loop goes on a moment before it returns.
            QTimer::singleShot(50, &box, &QEventLoop::quit);
        });
        box.exec();
        alive = !form.isNull();
        walk.quit();
    });
    walk.exec();
    return alive;
}
} // namespace

// A sandbox with the splash up, as a walk starts.
class WalkEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox_.Valid());
        sandbox_.ShowSplash();
        splash_ = frmSpla::Loaded();
        ASSERT_TRUE(splash_);
    }

    ProgramSandbox sandbox_;
    QPointer<frmSpla> splash_;
};

TEST_F(WalkEnd, FormsUnloadedUnderAHandlerAreDeletedOnlyOnceItHasReturned)
{
    EXPECT_TRUE(FormAliveAfterHandlersLoop(splash_, [] { ProgramSandbox::Unload(); }));
    EXPECT_FALSE(ProgramSandbox::Running());
    // Back at the walk's own level, the stop deletes what the unloading left.
    ProgramSandbox::Stop();
    EXPECT_TRUE(splash_.isNull());
}

// The stop itself deletes at once: only for where no handler is on the stack.
TEST_F(WalkEnd, StopDeletesTheFormsAtOnce)
{
    EXPECT_FALSE(FormAliveAfterHandlersLoop(splash_, [] { ProgramSandbox::Stop(); }));
}
