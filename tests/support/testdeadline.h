#pragma once

#include <QtTest>

// How long a test may wait for what it waits on. A deadline is written as what a quiet machine needs with
// room to spare; WaitMs stretches it by what the sanitizers and a machine loaded by several builds and suites
// cost, so that a wait holds there too. A wait that holds ends as soon as what it waits for is there: only a
// failure takes the stretched time. Never for a pause that proves something does not happen within a window,
// which would only grow longer.
namespace KorvaneTest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kWaitScale = 6;
#else
inline constexpr int kWaitScale = 3;
#endif

// A deadline that was already given for the slow case is stretched no further than this, so that a failure
// is still told by the test before CTest's own limit for the program ends it.
inline constexpr int kLongestWaitMs = 120000;

constexpr int WaitMs(int ms)
{
    const int stretched = ms > kLongestWaitMs / kWaitScale ? kLongestWaitMs : ms * kWaitScale;
    return ms > stretched ? ms : stretched;
}

}  // namespace KorvaneTest

// Every QTRY_ wait (the default 5 s ones and those given a time) goes through the stretch: the wait loop is
// Qt's own, only its deadline is stretched. The precompiled header of every test includes this header right
// after QtTest, so no test can use an unstretched QTRY_.
#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout)                                                                                  \
    const int qt_test_step = (timeout) < 350 ? (timeout) / 7 + 1 : 50;                                          \
    const int qt_test_timeoutValue = KorvaneTest::WaitMs(timeout);                                              \
    {                                                                                                             \
        QTRY_LOOP_IMPL((expr), qt_test_timeoutValue, qt_test_step);                                             \
    }                                                                                                             \
    QTRY_TIMEOUT_DEBUG_IMPL((expr), qt_test_timeoutValue, qt_test_step)
