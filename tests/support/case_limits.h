#pragma once
// Gives every case of a GoogleTest run a time limit of its own (see HangGuard): a case that hangs
// ends the run naming itself, within its bound.
#include "hang_guard.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

class CaseLimits : public ::testing::EmptyTestEventListener {
public:
    using Limit = std::function<std::chrono::seconds(const ::testing::TestInfo&)>;
    explicit CaseLimits(Limit limit) : limit_(std::move(limit)) {}

    // Appends the limits to the run's listeners (which own them).
    static void Install(Limit limit)
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(new CaseLimits(std::move(limit)));
    }

private:
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        guard_.Arm(std::string(test.test_suite_name()) + "." + test.name(), limit_(test));
    }
    void OnTestEnd(const ::testing::TestInfo&) override { guard_.Disarm(); }

    Limit limit_;
    HangGuard guard_;
};
