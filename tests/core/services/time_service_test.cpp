/*
 * Runs delays, intervals and condition waits against a world whose time moves in fixed steps, and
 * checks when and how often their callbacks run. The service has to exist and have had a frame
 * before timers are measured, so both the fixture and Started request the instance and step once.
 * Callbacks write to captured locals, which the tests compare after moving time on. Pausing,
 * killing, time scale, exceptions and scene changes are each checked for their effect on timers
 * still under way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/services/time_service.h"
#include "support/test_environment.h"

using namespace engine;
using core::TimeService;

namespace {

class TimeServiceTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        world.SetBuildList({{"Loading", {}}, {"Hub", {}}, {"Game", {}}});
        world.LoadSceneNow("Hub");
        // Two services made before the first one starts would compete; start one first.
        TimeService::GetInstance();
        world.Step(0.02);
    }
    // Game time, so it stands still while timeScale is 0.
    double now() const { return world.time().time; }
    World world;
};

struct IntervalRow {
    int iterations;  // -99: the unbounded form
    bool onStart;
    // Times are relative to the moment the interval was made.
    std::vector<std::pair<int, double>> calls;  // (count, game time)
};

// A world whose time service has started, with game time back at a known point.
struct Started {
    World w;
    Started() {
        w.SetBuildList({{"Hub", {}}});
        w.LoadSceneNow("Hub");
        TimeService::GetInstance();
        w.Step(0.02);
    }
};

TEST(TimeServiceTable, IntervalCounts) {
    testsupport::TestEnvironment env;
    const double T = 0.5;
    // With onStart false the callback also runs at once with count 1, and the first wait gives
    // count 1 again, so five iterations make six calls. A limit of 0 still waits once in that form
    // but calls nothing when onStart is true, and a negative limit calls nothing in either.
    const std::vector<IntervalRow> rows = {
        {-99, false, {{1, 0}, {1, T}, {2, 2 * T}, {3, 3 * T}, {4, 4 * T}, {5, 5 * T}}},
        {-99, true, {{1, T}, {2, 2 * T}, {3, 3 * T}, {4, 4 * T}, {5, 5 * T}}},
        {5, false, {{1, 0}, {1, T}, {2, 2 * T}, {3, 3 * T}, {4, 4 * T}, {5, 5 * T}}},
        {5, true, {{1, T}, {2, 2 * T}, {3, 3 * T}, {4, 4 * T}, {5, 5 * T}}},
        {1, false, {{1, 0}, {1, T}}},
        {1, true, {{1, T}}},
        {0, false, {{1, 0}, {1, T}}},
        {0, true, {}},
        {-1, false, {}},
        {-1, true, {}},
    };
    for (const auto& row : rows) {
        // A fresh world for each row keeps the timers of an unbounded row out of the next one.
        Started s;
        World& w = s.w;
        // The start-up frame has already moved the clock, so times are measured from here and not
        // from zero.
        const double t0 = w.time().time;
        std::vector<std::pair<int, double>> got;
        auto record = [&](int count) { got.emplace_back(count, w.time().time - t0); };
        if (row.iterations == -99)
            TimeService::Interval(static_cast<float>(T), record, row.onStart);
        else
            TimeService::Interval(static_cast<float>(T), row.iterations, record, row.onStart);
        w.RunFor(2.62);  // frames up to 2.6 s: the unbounded rows show five waits
        // The sizes must match before the loop below, which uses one index for both lists.
        ASSERT_EQ(got.size(), row.calls.size())
            << "iterations " << row.iterations << " onStart " << row.onStart;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, row.calls[i].first)
                << "row " << row.iterations << " call " << i;
            EXPECT_NEAR(got[i].second, row.calls[i].second, 1e-9)
                << "row " << row.iterations << " call " << i;
        }
        // Bounded rows must stay silent for another second; unbounded ones go on calling and are
        // left out of the check.
        w.RunFor(1);
        if (row.iterations != -99) {
            EXPECT_EQ(got.size(), row.calls.size()) << "nothing after";
        }
    }
}

TEST_F(TimeServiceTest, DelayStandsStillAtTimeScaleZero) {
    int done = 0;
    TimeService::Delay(1.0f, [&] { ++done; });
    world.time().timeScale = 0;
    // RunFor counts unscaled seconds, so these ten seconds add no game time and the delay still
    // owes its whole second afterwards.
    world.RunFor(10);
    EXPECT_EQ(done, 0);
    world.time().timeScale = 1;
    world.RunFor(1.01);
    EXPECT_EQ(done, 1);
}

TEST(TimeServicePause, KeepsTheRestInGameTimeAndResumeFinishesItOnce) {
    testsupport::TestEnvironment env;
    for (float scale : {1.0f, 0.5f}) {
        Started s;
        World& w = s.w;
        w.time().timeScale = scale;
        std::vector<double> doneAt;
        auto timer = TimeService::Delay(1.0f, [&] { doneAt.push_back(w.time().time); });
        // Dividing by the scale turns game time into run time: at scale 0.5 it takes 0.8 s to use
        // up 0.4 s of the delay.
        w.RunFor(0.4 / scale);  // 0.4 s of game time
        timer->Pause();
        w.RunFor(3);
        EXPECT_TRUE(doneAt.empty()) << "scale " << scale;
        double resumedAt = w.time().time;
        timer->Resume();
        timer->Resume();  // a second resume has nothing left to run
        // 0.6 s of the delay is left. 0.58 s falls short of it, and the further 0.06 s makes 0.64
        // s and passes it.
        w.RunFor(0.58 / scale);
        EXPECT_TRUE(doneAt.empty());
        w.RunFor(0.06 / scale);
        ASSERT_EQ(doneAt.size(), 1u) << "scale " << scale;
        // The tolerance is just above one 0.02 s step, since a delay can complete only on a frame.
        EXPECT_NEAR(doneAt[0] - resumedAt, 0.6, 0.021);
        // The handle controls the resumed delay: pausing again after it finished does nothing.
        timer->Pause();
        timer->Resume();
        w.RunFor(2);
        EXPECT_EQ(doneAt.size(), 1u);
    }
}

TEST_F(TimeServiceTest, PauseAndResumeTwiceCompletesOnceAndKillStops) {
    int done = 0;
    auto timer = TimeService::Delay(1.0f, [&] { ++done; });
    world.RunFor(0.2);
    // Pause hands back the timer, so the calls chain. The delay carries on with what is left and
    // does not start over, and two rounds must not leave two copies running.
    timer->Pause().Resume();
    world.RunFor(0.2);
    timer->Pause().Resume();
    world.RunFor(2);
    EXPECT_EQ(done, 1);

    auto killed = TimeService::Delay(0.5f, [&] { ++done; });
    killed->Pause();
    killed->Kill();
    // Resuming after Kill must not bring the delay back; otherwise done would rise above 1.
    killed->Resume();
    auto staticKilled = TimeService::Delay(0.5f, [&] { ++done; });
    TimeService::Timer::Kill(*staticKilled);
    world.RunFor(2);
    EXPECT_EQ(done, 1);
}

TEST_F(TimeServiceTest, PauseOfAnIntervalDoesNothing) {
    int calls = 0;
    auto timer = TimeService::Interval(
        0.5f, [&](int) { ++calls; }, true);
    // Calls fall at 0.5, 1.0 and 1.5 s. The pause at 0.6 s changes nothing, so three have been
    // made by 1.6 s, and Stop is what ends the interval.
    world.RunFor(0.6);
    timer->Pause();
    world.RunFor(1.0);
    EXPECT_EQ(calls, 3);
    timer->Stop();
    world.RunFor(1.0);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimeServiceTest, StopAllDelaysStopsEveryKind) {
    int calls = 0;
    TimeService::Delay(0.5f, [&] { ++calls; });
    TimeService::Interval(
        0.5f, [&](int) { ++calls; }, true);
    TimeService::LateInterval(0.5f, [&] { ++calls; });
    TimeService::WaitUntil([] { return false; }, [&] { ++calls; });
    // Stopping at 0.2 s comes before the first 0.5 s wait is over, so no callback has had its
    // turn.
    world.RunFor(0.2);
    TimeService::StopAllDelays();
    world.RunFor(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimeServiceTest, ThrowingCallbackEndsOnlyItsTimer) {
    LogCapture log;
    int other = 0;
    TimeService::Interval(
        0.5f, [](int) { throw std::runtime_error("callback failed"); }, true);
    TimeService::Interval(
        0.5f, [&](int) { ++other; }, true);
    world.RunFor(2.02);
    // One error means the throwing interval ended at its first call, while the other went on at
    // 0.5, 1.0, 1.5 and 2.0 s.
    EXPECT_EQ(log.Count(LogLevel::Error, "callback failed"), 1);
    EXPECT_EQ(other, 4);
}

TEST_F(TimeServiceTest, WaitUntilCallsOnceWhenTheConditionHolds) {
    bool ready = false;
    int calls = 0;
    TimeService::WaitUntil([&] { return ready; }, [&] { ++calls; });
    world.RunFor(1);
    ready = true;
    // A full second of frames with the condition still true would reveal a second call.
    world.RunFor(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimeServiceTest, TimerOutlivesTheSceneOfItsCallerAndSkipsADeadOwner) {
    struct Caller : Component {
        int* plain;
        int* owned;
        void Start() override {
            // The pointer is copied into the callback because the component is gone by the time it
            // runs; capturing this would leave it dangling.
            TimeService::Delay(1.0f, [p = plain] { ++*p; });
            // This callback does use the component, so it passes this as the owner, which lets the
            // service skip the call once the component is destroyed.
            TimeService::Delay(
                1.0f, [this] { ++*owned; }, this);
        }
    };
    int plain = 0, owned = 0;
    world.CreateObject("caller")->AddComponentWith<Caller>([&](Caller& c) {
        c.plain = &plain;
        c.owned = &owned;
    });
    world.Step(0.02);
    world.Step(0.02);  // the service made by the first Delay has started and survives loads
    world.LoadScene("Game");
    world.Step(0.02);
    // The caller is gone long before its one-second delays are due, so both outcomes below are
    // decided after its destruction.
    EXPECT_EQ(world.FindObjectsOfType<Caller>().size(), 0u);
    world.RunFor(1.5);
    EXPECT_EQ(plain, 1) << "the delay completes after its scene went";
    EXPECT_EQ(owned, 0) << "a callback whose owner is gone is skipped";
}

}  // namespace
