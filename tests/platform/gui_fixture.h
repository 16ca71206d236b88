#pragma once
// A shown, active top-level window to put controls on, so focus, keys and clicks behave as they
// do for a user (the offscreen platform gives focus only to the active window).
#include "platform/events.h"
#include "qt_print.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(640, 480);
    }
    void TearDown() override
    {
        window_.reset();
        DoEvents();
    }

    QWidget* Window() const { return window_.get(); }

    // Call after the controls are created.
    void ShowActive()
    {
        window_->show();
        QApplication::setActiveWindow(window_.get());
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        DoEvents();
    }

    // Everything the handlers of a test saw, in order.
    QStringList log;

private:
    std::unique_ptr<QWidget> window_;
};
