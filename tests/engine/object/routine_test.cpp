/*
 * Checks when routines and timed invokes resume, measured against frames, fixed steps, game time
 * and real time. A host component offers routines that append to its log as they go on, and the
 * tests step the world and compare that log. The first frame runs at time 0 and each step adds its
 * length afterwards, which is where the expected counts come from.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// The routines are member coroutines: after each wait they write to this component's log, so they
// must not resume once it is destroyed.
struct Host : Component {
    std::vector<std::string> log;
    double stamp() const { return world().time().time; }

    Routine WaitSeconds(double s) {
        log.push_back("begin");
        co_await Seconds(s);
        log.push_back("after " + std::to_string(stamp()));
    }
    Routine EveryFrame(int n) {
        // Each pass waits before it logs, so n passes give n entries, none of them from the moment
        // of starting.
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            log.push_back("frame " + std::to_string(world().time().frameCount));
        }
    }
    Routine Phases() {
        co_await FixedStep();
        log.push_back("fixed");
        co_await EndOfFrame();
        log.push_back("end");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    // The flag is read through the pointer on later frames, so the caller's variable has to
    // outlive the wait.
    Routine UntilFlag(bool* flag) {
        co_await Until([flag] { return *flag; });
        log.push_back("flag");
    }
    Routine Real(double s) {
        co_await RealSeconds(s);
        log.push_back("real");
    }
};

class Routines : public testsupport::EnvironmentTest {
protected:
    // Must stay declared before `host`, whose initializer already uses the world.
    World world;
    Host* host = world.CreateObject("H")->AddComponent<Host>();
};

TEST_F(Routines, FirstStepRunsAtOnceAndSecondsResumeOnTheFrameThatReachesThem) {
    host->StartRoutine(host->WaitSeconds(0.5));  // at time 0, before the first frame
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    world.RunFrames(25);  // frames at 0 .. 0.48
    EXPECT_EQ(host->log.size(), 1u);
    world.Step(0.02);  // time 0.5
    ASSERT_EQ(host->log.size(), 2u);
    // std::to_string prints six decimals, so a tiny rounding error in the summed time does not
    // show: both sides read "0.500000".
    EXPECT_EQ(host->log[1], "after " + std::to_string(0.5));
}

TEST_F(Routines, TimeScaleZeroFreezesGameTimeWaitsButNotRealTime) {
    world.time().timeScale = 0;
    host->StartRoutine(host->WaitSeconds(0.1));
    host->StartRoutine(host->Real(0.1));
    // This run ends although game time stands still, so its 5 seconds are not counted in game
    // time.
    world.RunFor(5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "real"}));
    world.time().timeScale = 1;
    world.RunFor(0.2);
    // With the scale back at 1, 0.2 s of game time is more than the 0.1 s the first routine still
    // waits for.
    EXPECT_EQ(host->log.size(), 3u);
}

TEST_F(Routines, NextFrameNeverResumesInTheFrameItWasStarted) {
    struct Starter : Component {
        Host* h;
        bool started = false;
        void Update() override {
            // The flag keeps later Updates from starting further routines, whose entries would mix
            // with the expected two.
            if (!started) h->StartRoutine(h->EveryFrame(2));
            started = true;
        }
    };
    world.CreateObject("S")->AddComponentWith<Starter>([&](Starter& s) { s.h = host; });
    world.Step(0.02);  // frame 0: started in Update
    EXPECT_TRUE(host->log.empty());
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame 1", "frame 2"}));
}

TEST_F(Routines, FixedStepAndEndOfFramePhases) {
    world.Step(0.02);
    host->StartRoutine(host->Phases());
    // A single 0.02 s frame holds a fixed step and then its own end, so both waits finish within
    // this one call.
    world.Step(0.02);
    EXPECT_EQ(host->log, (std::vector<std::string>{"fixed", "end"}));
}

TEST_F(Routines, DeactivationStopsRoutinesAndThereIsNoResumeAfterDestroy) {
    auto h = host->StartRoutine(host->EveryFrame(100));
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_TRUE(h.IsRunning());
    host->gameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    host->gameObject().SetActive(true);
    // Measured after reactivation, so a routine that came back would show as growth over the next
    // five frames.
    auto size = host->log.size();
    world.RunFrames(5);
    EXPECT_EQ(host->log.size(), size) << "a stopped routine does not come back";

    auto h2 = host->StartRoutine(host->EveryFrame(100));
    world.Destroy(&host->gameObject());
    world.RunFrames(3);
    // The handle can still be asked after its component is gone; `host` itself is not touched
    // again after the destroy.
    EXPECT_FALSE(h2.IsRunning());
    EXPECT_EQ(world.runningRoutineCount(), 0);
}

TEST_F(Routines, StopOneStopAllAndExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    auto a = host->StartRoutine(host->EveryFrame(100));
    auto b = host->StartRoutine(host->EveryFrame(100));
    auto bad = host->StartRoutine(host->Throws());
    // The throwing routine fails when it resumes. The other two have 100 frames to go, so a later
    // IsRunning of false can only come from the stop calls.
    world.RunFrames(2);
    EXPECT_TRUE(log.Has(LogLevel::Error, "routine failed"));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(a.IsRunning());
    host->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    host->StopAllRoutines();
    EXPECT_FALSE(b.IsRunning());
}

TEST_F(Routines, UntilTestsOncePerFrame) {
    bool flag = false;
    host->StartRoutine(host->UntilFlag(&flag));
    world.RunFrames(3);
    EXPECT_TRUE(host->log.empty());
    flag = true;
    world.Step(0.02);
    EXPECT_EQ(host->log, (std::vector<std::string>{"flag"}));
}

TEST_F(Routines, InvokesAndRepeatsSurviveDeactivationAndCancel) {
    std::vector<double> at;
    // First call at 0.1, then one every 0.2: 0.1, 0.3 and 0.5. The two runs end near 0.62, before
    // the next call at 0.7.
    host->InvokeRepeating([&] { at.push_back(world.time().time); }, 0.1, 0.2, "tick");
    int once = 0;
    host->Invoke([&] { ++once; }, 0.3);
    world.RunFor(0.2);
    // The object is inactive from here on, so the ticks at 0.3 and 0.5 and the single invoke at
    // 0.3 all fire while it is off.
    host->gameObject().SetActive(false);
    world.RunFor(0.42);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.1, 1e-9);
    EXPECT_NEAR(at[1], 0.3, 1e-9);
    EXPECT_NEAR(at[2], 0.5, 1e-9);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(host->IsInvoking("tick"));
    host->CancelInvoke("tick");
    world.RunFor(1);
    EXPECT_EQ(at.size(), 3u);
}

TEST_F(Routines, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int n = 0;
        void FixedUpdate() override { ++n; }
    };
    auto* c = world.CreateObject("C")->AddComponent<Counter>();
    world.RunFor(1.0, 0.1);
    EXPECT_NEAR(world.time().time, 1.0, 1e-9);
    // The ten frames run at 0, 0.1 .. 0.9: one fixed step in the first and five in each of the
    // other nine, 1 + 45 = 46.
    EXPECT_EQ(c->n, 46) << "frame 0 runs one step, then five per 0.1 s frame";
    world.time().timeScale = 0;
    world.Step(0.1);  // the frame at 1.0 still catches up to its own time
    EXPECT_EQ(c->n, 51);
    world.RunFor(1.0, 0.1);
    // Game time no longer advances, so no further fixed step falls due, however many frames run.
    EXPECT_EQ(c->n, 51);
}

}  // namespace
