/*
 * Checks how long toasts stay visible, how they queue and that they are kept in a history. Show
 * puts a toast up at once or behind the one already visible, and running the World moves real time
 * on until the visible one expires and the next takes its place.
 */
#include "engine/platform/toast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

class ToastTest : public testsupport::EnvironmentTest {
protected:
    World world;
};

TEST_F(ToastTest, AToastStaysUpForItsLengthOfRealTime) {
    Toast::Show("Reward based video ad is not ready yet");
    ASSERT_TRUE(Toast::Visible());
    EXPECT_EQ(Toast::Visible()->text, "Reward based video ad is not ready yet");
    // The two runs bracket the default length: still visible after 1.9 s, gone after 2.1 s.
    world.RunFor(1.9);
    EXPECT_TRUE(Toast::Visible());
    world.RunFor(0.2);
    EXPECT_FALSE(Toast::Visible());
}

TEST_F(ToastTest, ToastsShowOneAfterAnotherAndAreAllRecorded) {
    Toast::Show("first");
    Toast::Show("second", ToastLength::Long);
    // The visible toast is not counted as pending, so two calls to Show leave 1.
    EXPECT_EQ(Toast::PendingCount(), 1);
    world.RunFor(2.1);
    ASSERT_TRUE(Toast::Visible());
    EXPECT_EQ(Toast::Visible()->text, "second");
    EXPECT_EQ(Toast::Visible()->length, ToastLength::Long);
    // Counted from the first Show, this is 2.1 + 3.4 = 5.5 s with the long toast still up; the
    // next run reaches 5.7 s, when it is gone.
    world.RunFor(3.4);
    EXPECT_TRUE(Toast::Visible());
    world.RunFor(0.2);
    EXPECT_FALSE(Toast::Visible());
    EXPECT_EQ(Toast::History(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ToastTest, ItRunsOutWhileTheWorldIsPaused) {
    world.Step(0.02);
    Toast::Show("paused");
    world.SetApplicationPaused(true);
    world.RunFor(2.1);
    EXPECT_FALSE(Toast::Visible());
}

}  // namespace
