/*
 * Checks that OffsetClock reads its base clock plus an offset that grows with each advance while
 * the base keeps moving, and that it follows the system clock when it has no base.
 */
#include <gtest/gtest.h>

#include "engine/time/clock.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

TEST(OffsetClockTest, ReadsItsBasePlusTheOffsetWhileTheBaseMovesOn) {
    testsupport::TestEnvironment env;
    ManualClock base(DateTime::FromParts(2026, 3, 1, 8, 0, 0));
    base.SetOffsetMinutes(60);
    OffsetClock clock(&base);
    ScopedClock use(clock);
    EXPECT_EQ(Clock::Now(), base.Now());

    clock.AdvanceSeconds(60);
    clock.AdvanceSeconds(30);
    base.AdvanceSeconds(10);
    // The base's own 10 seconds are on both sides; 60 + 30 remain.
    EXPECT_EQ(Clock::Now(), base.Now().AddSeconds(90));
    EXPECT_EQ(Clock::UtcNow(), base.UtcNow().AddSeconds(90));
    EXPECT_EQ(Clock::Now().OffsetMinutes(), 60);
    EXPECT_DOUBLE_EQ(clock.Offset().TotalSeconds(), 90);

    clock.AdvanceSeconds(-90);
    EXPECT_EQ(Clock::Now(), base.Now());
}

TEST(OffsetClockTest, WithoutABaseItReadsTheSystemClock) {
    OffsetClock clock;
    clock.AdvanceSeconds(3600);
    double ahead = (clock.UtcNow() - SystemClock().UtcNow()).TotalSeconds();
    EXPECT_NEAR(ahead, 3600, 60);
}

}  // namespace
