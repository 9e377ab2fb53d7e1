/*
 * Checks the delayed calls and the list replacement in Extensions. Each delay case runs a world
 * for 40 steps of 0.1 s, while the time scale and the owner may change on the way, and the
 * callback notes the real time at which it ran. The replacement test compares the forms that
 * change a list in place with the lazy one that leaves its source alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "games/box_sort/template/extensions.h"
#include "support/test_environment.h"

using namespace engine;
using game_template::Extensions;

namespace {

// Gives the delay a component to run on, whose object can then be destroyed or switched off.
class Owner : public Component {};

enum class Clock { Game, Real };
enum class Fate { Stays, Destroyed, Deactivated };

struct DelayCase {
    const char* name;
    Clock clock;
    float seconds;
    float frozenFor;  // time scale 0 for this long of real time from the start, then 1
    Fate fate;        // what happens to the owner after 0.5 s of real time
    // True if the callback has already run when the starting call returns.
    bool withinCall;
    double calledAt;  // real time of the call, or -1 for never
};

// Each case makes a world of its own.
class DelaysTest : public testsupport::EnvironmentTest {};

TEST_F(DelaysTest, CallsBackOnTheFixedClock) {
    const DelayCase cases[] = {
        {"game 2 s", Clock::Game, 2, 0, Fate::Stays, false, 2.0},
        {"game 2 s, frozen 1 s", Clock::Game, 2, 1, Fate::Stays, false, 3.0},
        {"game 2 s, frozen throughout", Clock::Game, 2, 100, Fate::Stays, false, -1},
        {"real 2 s, frozen throughout", Clock::Real, 2, 100, Fate::Stays, false, 2.0},
        {"real 0 s", Clock::Real, 0, 0, Fate::Stays, true, 0.0},
        {"real -1 s", Clock::Real, -1, 0, Fate::Stays, true, 0.0},
        {"game 0 s yields once", Clock::Game, 0, 0, Fate::Stays, false, 0.0},
        {"game 0 s at scale 0", Clock::Game, 0, 100, Fate::Stays, false, 0.0},
        {"game 2 s, owner destroyed", Clock::Game, 2, 0, Fate::Destroyed, false, -1},
        {"real 2 s, owner destroyed", Clock::Real, 2, 0, Fate::Destroyed, false, -1},
        {"game 2 s, owner deactivated", Clock::Game, 2, 0, Fate::Deactivated, false, -1},
    };
    for (const DelayCase& c : cases) {
        World w;
        w.CreateScene("Delays");
        Owner* owner = w.CreateObject("Owner")->AddComponent<Owner>();
        // The scale is set before the delay starts, so that a frozen case is frozen from its first
        // moment.
        Time::SetTimeScale(c.frozenFor > 0 ? 0.0f : 1.0f);
        std::vector<double> calls;
        // Unscaled time also advances at scale 0, so one clock can measure both kinds of delay: 2
        // s of game time after 1 s frozen is noted as 3.
        auto callback = [&] { calls.push_back(w.time().unscaledTime); };
        if (c.clock == Clock::Game)
            Extensions::StartDelayMethod(*owner, c.seconds, callback);
        else
            Extensions::StartDelayMethodRealTime(*owner, c.seconds, callback);
        // A real delay of 0 or less calls back at once, while a game delay of 0 waits for the
        // first step.
        EXPECT_EQ(!calls.empty(), c.withinCall) << c.name;

        for (int frame = 0; frame < 40; ++frame) {
            const double now = w.time().unscaledTime;
            // The margin covers rounding, as repeated steps of 0.1 may add up to slightly less
            // than 1. A freeze of 100 s outlasts the 4 s of the run.
            if (now >= c.frozenFor - 1e-9) Time::SetTimeScale(1);
            // Frame 5 begins at 0.5 s, well before the delays of 2 s are due. The owner pointer is
            // not used after this frame, since its object may be gone.
            if (frame == 5) {
                if (c.fate == Fate::Destroyed) Destroy(&owner->gameObject());
                if (c.fate == Fate::Deactivated) owner->gameObject().SetActive(false);
            }
            w.Step(0.1);
        }
        if (c.calledAt < 0) {
            EXPECT_TRUE(calls.empty()) << c.name;
        } else {
            // Stops the test on a wrong count, because the next line reads the first entry.
            ASSERT_EQ(calls.size(), 1u) << c.name;
            EXPECT_NEAR(calls[0], c.calledAt, 1e-6) << c.name;
        }
    }
}

TEST(ListReplace, FirstAllAndLazy) {
    std::vector<int> list = {1, 2, 1};
    // The result is the index of the one element replaced, or -1 when nothing matched.
    EXPECT_EQ(Extensions::Replace(&list, 1, 3), 0);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Extensions::Replace(&list, 9, 3), -1);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));

    list = {1, 2, 1};
    Extensions::ReplaceAll(&list, 1, 3);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 3}));
    // Replacing a value by itself has to come to an end; a search that restarted at the front
    // would find it again and again.
    Extensions::ReplaceAll(&list, 3, 3);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 3}));

    // The lazy form reads the list when it is walked, not when it is made.
    std::vector<int> source = {1, 2, 1};
    auto view = Extensions::Replace(source, 1, 5);
    source[1] = 1;
    // The change to the source shows through the view, which gives three fives, while the source
    // keeps its ones.
    EXPECT_EQ(std::vector<int>(view.begin(), view.end()), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(source, (std::vector<int>{1, 1, 1}));

    std::vector<int>* missing = nullptr;
    // The plus turns each lambda into a plain function pointer; without it the two would have
    // different types and could not share the list.
    for (auto call : {+[](std::vector<int>* l) { Extensions::Replace(l, 1, 2); },
                      +[](std::vector<int>* l) { Extensions::ReplaceAll(l, 1, 2); }}) {
        try {
            call(missing);
            ADD_FAILURE() << "a missing list is refused";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "source");
        }
    }
}

}  // namespace
