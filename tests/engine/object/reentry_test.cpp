/*
 * Checks that calls which run frames, load a scene at once or set the build list are refused while
 * a frame or a scene load is under way. One table of such calls is replayed from an Update, a
 * phase hook, a routine and an Awake during a load. The tests then look for one logged refusal per
 * call and for a world that moved on by the outer operation alone, with its scene and build list
 * unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// Both function slots start empty, so the component does nothing in a hook until a test fills the
// slot.
struct Caller : Component {
    std::function<void()> inAwake, inUpdate;
    int lateUpdates = 0;
    void Awake() override {
        if (inAwake) inAwake();
    }
    void Update() override {
        if (inUpdate) inUpdate();
    }
    // Runs later in the frame than Update, so a rising count shows that the frame went on after
    // the refused call.
    void LateUpdate() override { ++lateUpdates; }
};

// Runs `*body` once a frame from a routine.
struct Runner : Component {
    // Points at a function owned by the test, which can swap the work without restarting the
    // routine. It must be set before Loop starts, because Loop dereferences it without a null
    // check.
    std::function<void()>* body = nullptr;
    Routine Loop() {
        for (;;) {
            if (*body) (*body)();
            co_await NextFrame();
        }
    }
};

// The calls that run frames or replace scenes; inside a frame or a hook each is refused.
struct Call {
    const char* refused;  // the name in the error
    std::function<void(World&)> run;
};
// The arguments are chosen so that a call that got through would leave a trace: extra frames, the
// "Other" scene, or an empty build list. "Other" has build index 1, so both LoadSceneNow rows ask
// for the same scene. The checks inside the lambdas cover what a refused call returns.
const Call kCalls[] = {
    {"Step", [](World& w) { w.Step(0.02); }},
    {"RunFor", [](World& w) { w.RunFor(1); }},
    {"RunFrames", [](World& w) { w.RunFrames(3); }},
    {"RunUntil", [](World& w) { EXPECT_FALSE(w.RunUntil([] { return false; }, 1)); }},
    {"LoadSceneNow", [](World& w) { EXPECT_EQ(w.LoadSceneNow("Other"), nullptr); }},
    {"LoadSceneNow", [](World& w) { EXPECT_EQ(w.LoadSceneNow(1), nullptr); }},
    {"SetBuildList", [](World& w) { w.SetBuildList({}); }},
};

class Reentry : public testsupport::EnvironmentTest {
protected:
    // Loading "Main" runs its builder, which sets `caller`. The one step after it leaves
    // `lateUpdates` at 1 before a test begins.
    Reentry() {
        world.SetBuildList(
            {{"Main",
              [this](Scene& s) { caller = s.CreateObject("Caller")->AddComponent<Caller>(); }},
             {"Other", [](Scene& s) { s.CreateObject("Intruder"); }}});
        world.LoadSceneNow("Main");
        world.Step(0.02);
    }

    // The world is where the frames of this fixture left it: one frame further, no other scene.
    void ExpectIntact(std::uint64_t frames, double time) {
        EXPECT_EQ(world.time().frameCount, frames);
        EXPECT_NEAR(world.time().time, time, 1e-9);
        EXPECT_EQ(world.GetActiveScene()->name(), "Main");
        // "Intruder" is created by the builder of "Other" alone, so finding it would mean that the
        // refused load had built its scene.
        EXPECT_EQ(world.Find("Intruder"), nullptr);
        EXPECT_EQ(world.sceneCountInBuildSettings(), 2);
    }

    World world;
    Caller* caller = nullptr;
};

TEST_F(Reentry, EachCallFromAnUpdateIsRefusedAndTheFrameGoesOn) {
    for (const Call& call : kCalls) {
        SCOPED_TRACE(call.refused);
        LogCapture log;
        caller->inUpdate = [&] { call.run(world); };
        const std::uint64_t frames = world.time().frameCount;
        const double time = world.time().time;
        const int lateUpdates = caller->lateUpdates;
        world.Step(0.02);
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("World::") + call.refused + " refused"),
                  1);
        EXPECT_EQ(caller->lateUpdates, lateUpdates + 1);
        ExpectIntact(frames + 1, time + 0.02);
    }
    // Outside a frame they work again.
    caller->inUpdate = nullptr;
    LogCapture log;
    world.RunFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 0);
    // One from the fixture's step, one for each of the 7 calls and two from RunFrames: 2 + 7 + 1 =
    // 10.
    EXPECT_EQ(caller->lateUpdates, 2 + static_cast<int>(std::size(kCalls)) + 1);
}

TEST_F(Reentry, EachCallFromAPhaseHookOrARoutineIsRefused) {
    std::function<void()> inHook, inRoutine;
    world.AddPhaseHook(Phase::AfterFrame, [&] {
        if (inHook) inHook();
    });
    // `body` is set during the add, before StartRoutine runs the first pass of Loop at once.
    // `inRoutine` is still empty then, so that pass just waits.
    auto* runner =
        caller->gameObject().AddComponentWith<Runner>([&](Runner& r) { r.body = &inRoutine; });
    runner->StartRoutine(runner->Loop());
    // Each slot is emptied again after its step. A call left in the hook would log a second
    // refusal during the routine's round and break the count of 1.
    for (std::function<void()>* where : {&inHook, &inRoutine}) {
        for (const Call& call : kCalls) {
            SCOPED_TRACE(call.refused);
            LogCapture log;
            *where = [&] { call.run(world); };
            const std::uint64_t frames = world.time().frameCount;
            const double time = world.time().time;
            world.Step(0.02);
            *where = nullptr;
            EXPECT_EQ(
                log.Count(LogLevel::Error, std::string("World::") + call.refused + " refused"), 1);
            ExpectIntact(frames + 1, time + 0.02);
        }
    }
}

TEST_F(Reentry, ASceneLoadOutsideAFrameRefusesItsComponentsNestedCalls) {
    world.SetBuildList({{"Main", [](Scene& s) { s.CreateObject("Keeper"); }},
                        {"Other", [this](Scene& s) {
                             // AddComponentWith fills `inAwake` before Awake runs; a function
                             // assigned after the add would come too late to be called.
                             s.CreateObject("Caller")->AddComponentWith<Caller>([this](Caller& c) {
                                 c.inAwake = [this] {
                                     for (const Call& call : kCalls) call.run(world);
                                 };
                             });
                         }}});
    LogCapture log;
    const std::uint64_t frames = world.time().frameCount;
    Scene* other = world.LoadSceneNow("Other");
    ASSERT_NE(other, nullptr);
    // All 7 nested calls are refused, yet the outer load completes and returns its scene.
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), static_cast<int>(std::size(kCalls)));
    EXPECT_EQ(world.GetActiveScene(), other);
    EXPECT_EQ(world.loadedScenes().size(), 1u);
    // A load outside a frame does not count as a frame itself, and the nested Step and Run calls
    // added none.
    EXPECT_EQ(world.time().frameCount, frames);
    EXPECT_EQ(world.sceneCountInBuildSettings(), 2);
}

}  // namespace
