// ResumeNext drops the program's own run-time errors and nothing else.
#include "platform/runtime_error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

TEST(ResumeNext, DropsARunTimeErrorAndTheHandlerGoesOn)
{
    for (int number : {int(ErrOverflow), int(ErrSubscriptOutOfRange), int(ErrTypeMismatch)})
        EXPECT_NO_THROW(ResumeNext([number] { throw RuntimeError(number); })) << number;
    // The checked conversion's own error, as a handler meets it.
    EXPECT_NO_THROW(ResumeNext([] { CByte(256LL); }));
}

TEST(ResumeNext, LetsOutOfMemoryAndOtherExceptionsThrough)
{
    EXPECT_THROW(ResumeNext([] { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_THROW(ResumeNext([] { throw std::runtime_error("not the toolkit's"); }), std::runtime_error);
}

} // namespace
