/*
 * Plays Sequences on an object in a World and checks, after chosen frames, where the object stands
 * and which callbacks have run. A Sequence is built by appending moves, jumps, waits and calls,
 * and world.Step or RunFrames then carries it through them in that order. The callbacks append to
 * the fixture's calls list, which makes the order visible. The tests cover playing frame by frame,
 * several sequences at once, completing early, and stopping for good.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/tween/tween.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

class TweenTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        world.CreateScene("Board");
        figure = world.CreateObject("Figure");
    }
    Vector3 At() const { return figure->transform().position(); }

    World world;
    GameObject* figure = nullptr;
    std::vector<std::string> calls;
};

// Positions partway through a move carry float rounding, hence the tolerance; end points are
// compared exactly elsewhere.
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-5) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5) << what;
}

TEST_F(TweenTest, ATwoStageMoveGoesFrameByFrameToTheEndPointsFixedWhenBuilt) {
    // Made between frames, it plays from the next one; made by a component in a frame, from
    // the frame after that one.
    Tween::NewSequence(*figure).AppendCallback(
        [&] { Tween::NewSequence(*figure).AppendCallback([&] { calls.push_back("inner"); }); });
    // This step runs the outer callback, which makes the inner sequence in the middle of the
    // frame; the inner one waits for the second step.
    world.Step(0.025);
    EXPECT_TRUE(calls.empty());
    world.Step(0.025);
    EXPECT_EQ(calls, std::vector<std::string>{"inner"});
    calls.clear();

    // Up out of one box, a jump across, down into the other, then a call.
    const Vector3 top{0, 2, 0}, across{3, 2, 0}, slot{3, 0, 0};
    Sequence s = Tween::NewSequence(*figure);
    s.AppendMove(top, 0.1f)
        .AppendPosition(across)
        .AppendCallback([&] { calls.push_back("Fall"); })
        .AppendMove(slot, 0.1f)
        .AppendCallback([&] { calls.push_back("Idle"); });
    // The two moves make up the whole duration; the jump and the calls take no time.
    EXPECT_FLOAT_EQ(s.Duration(), 0.2f);

    // Moving the object or the targets' sources after the build changes no end point.
    figure->transform().SetPosition({0, 1, 0});
    struct Frame {
        Vector3 at;
        std::vector<std::string> calls;
    };
    // The rise starts from the y of 1 set just above, not from where the object stood when the
    // sequence was built: 1 unit in four frames of 0.025 s is 0.25 a frame. The fall covers 2
    // units in the same time, 0.5 a frame. The last row repeats, as a finished sequence changes
    // nothing more.
    const Frame frames[] = {
        {{0, 1, 0}, {}},  // before it plays
        {{0, 1.25f, 0}, {}},
        {{0, 1.5f, 0}, {}},
        {{0, 1.75f, 0}, {}},
        {{3, 2, 0}, {"Fall"}},  // the rise ends and the jump and the call follow in the frame
        {{3, 1.5f, 0}, {"Fall"}},
        {{3, 1, 0}, {"Fall"}},
        {{3, 0.5f, 0}, {"Fall"}},
        {{3, 0, 0}, {"Fall", "Idle"}},
        {{3, 0, 0}, {"Fall", "Idle"}},
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        // Row 0 is checked before any step, so row f is the state after f frames.
        if (f > 0) world.Step(0.025);
        ExpectNear(At(), frames[f].at, "frame " + std::to_string(f));
        EXPECT_EQ(calls, frames[f].calls) << "frame " << f;
    }
    EXPECT_TRUE(s.IsComplete());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(At(), slot) << "the end point exactly";
}

TEST_F(TweenTest, SequencesOnOneObjectPlaySideBySideAndStandStillAtTimeScaleZero) {
    world.Step(0.02);
    Sequence move = Tween::Move(*figure, {4, 0, 0}, 0.4f);
    Sequence grow = Tween::NewSequence(*figure).AppendScale({3, 3, 3}, 0.2f);
    Sequence later = Tween::NewSequence(*figure).AppendInterval(0.1f).AppendCallback(
        [&] { calls.push_back("later"); });
    EXPECT_EQ(Tween::ActiveCount(*figure), 3);

    // A quarter of the move gives x = 1, half of the scaling from 1 to 3 gives 2, and the wait of
    // 0.1 s has just run out.
    world.RunFrames(5, 0.02);  // 0.1 s
    ExpectNear(At(), {1, 0, 0}, "move");
    ExpectNear(figure->transform().localScale, {2, 2, 2}, "scale");
    EXPECT_EQ(calls, std::vector<std::string>{"later"});

    // Frames still run at scale 0, but scaled sequences get no time from them.
    Time::SetTimeScale(0);
    world.RunFrames(20, 0.02);
    ExpectNear(At(), {1, 0, 0}, "frozen");
    Sequence real = Tween::NewSequence(*figure).SetUnscaled().AppendInterval(0.1f).AppendCallback(
        [&] { calls.push_back("real"); });
    // Six frames are 0.12 s of unscaled time, enough for the wait of 0.1 s while the others stand
    // still.
    world.RunFrames(6, 0.02);
    EXPECT_EQ(calls, (std::vector<std::string>{"later", "real"})) << "unscaled plays on";
    Time::SetTimeScale(1);

    // These 15 frames are the 0.3 s the move still lacked.
    world.RunFrames(15, 0.02);
    EXPECT_EQ(At(), (Vector3{4, 0, 0}));
    EXPECT_EQ(figure->transform().localScale, (Vector3{3, 3, 3}));
    EXPECT_EQ(Tween::ActiveCount(*figure), 0);
    EXPECT_TRUE(move.IsComplete() && grow.IsComplete() && later.IsComplete());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsWhatIsLeftInOrder) {
    world.Step(0.02);
    Sequence s = Tween::NewSequence(*figure);
    s.AppendCallback([&] { calls.push_back("start"); })
        .AppendMove({0, 2, 0}, 1)
        .AppendCallback([&] { calls.push_back("up"); })
        .AppendPosition({5, 5, 0})
        .AppendCallback([&] { calls.push_back("across"); })
        .AppendMove({5, 0, 0}, 1)
        .AppendCallback([&] { calls.push_back("down"); });
    // That is 0.2 s of the first move's 1 s.
    world.RunFrames(10, 0.02);  // partway up
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
    EXPECT_GT(At().y, 0);
    EXPECT_LT(At().y, 2);

    // No frame follows before the checks, so the remaining steps have to run inside this call.
    s.Complete();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "up", "across", "down"}));
    EXPECT_EQ(At(), (Vector3{5, 0, 0}));
    EXPECT_TRUE(s.IsComplete());
    s.Complete();  // over: nothing runs twice
    world.RunFrames(5);
    EXPECT_EQ(calls.size(), 4u);

    // Completing from inside its own call finishes the loop under way, in order.
    Sequence inner = Tween::NewSequence(*figure);
    inner.AppendCallback([&] { inner.Complete(); }).AppendMove({9, 9, 0}, 5).AppendCallback([&] {
        calls.push_back("inner end");
    });
    // Two frames are 0.04 s against a move of 5 s, so the object can reach its end point only
    // through Complete.
    world.Step(0.02);
    world.Step(0.02);
    EXPECT_EQ(At(), (Vector3{9, 9, 0}));
    EXPECT_EQ(calls.back(), "inner end");
}

TEST_F(TweenTest, DeactivationDestructionAndKillStopASequenceForGood) {
    struct Case {
        const char* what;
        // A plain function pointer, so these lambdas capture nothing. The last case does nothing
        // here because its kill comes from the sequence's own callback.
        void (*end)(World&, GameObject&, Sequence&);
    };
    const Case cases[] = {
        {"deactivated", [](World&, GameObject& go, Sequence&) { go.SetActive(false); }},
        {"parent deactivated",
         [](World&, GameObject& go, Sequence&) {
             go.transform().parent()->gameObject().SetActive(false);
         }},
        {"destroyed", [](World& w, GameObject& go, Sequence&) { w.Destroy(&go); }},
        {"killed", [](World&, GameObject&, Sequence& s) { s.Kill(); }},
        {"killed from its own step", [](World&, GameObject&, Sequence&) {}},
    };
    for (const Case& c : cases) {
        GameObject* parent = world.CreateObject("Parent");
        // Tests false once the object is destroyed, which the checks below rely on before touching
        // it.
        Ref<GameObject> go = world.CreateObject("Piece", &parent->transform());
        const bool selfKill = std::string(c.what) == "killed from its own step";
        int ends = 0;
        Sequence s = Tween::NewSequence(*go);
        s.AppendInterval(0.1f)
            .AppendCallback([&s, selfKill] {
                if (selfKill) s.Kill();
            })
            .AppendMove({1, 1, 1}, 0.1f)
            .AppendCallback([&ends] { ++ends; });
        // At 0.06 s the sequence is still in its first wait. The 20 frames after c.end last 0.4 s,
        // long enough to finish the whole sequence if it were still playing.
        world.RunFrames(3, 0.02);
        c.end(world, *go, s);
        world.RunFrames(20, 0.02);
        // Active again, it does not pick up where it stopped.
        parent->SetActive(true);
        if (go) go->SetActive(true);
        world.RunFrames(20, 0.02);
        EXPECT_EQ(ends, 0) << c.what;
        EXPECT_FALSE(s.IsActive()) << c.what;
        // Inactive but not complete is what tells a stopped sequence from one that reached its
        // end.
        EXPECT_FALSE(s.IsComplete()) << c.what;
        // On a stopped sequence Complete neither runs the remaining calls nor moves the object.
        s.Complete();
        EXPECT_EQ(ends, 0) << c.what;
        if (go) {
            EXPECT_NE(go->transform().position(), (Vector3{1, 1, 1})) << c.what;
        }
    }

    // A sequence made on an inactive object never plays.
    LogCapture log;
    figure->SetActive(false);
    Sequence never = Tween::Move(*figure, {1, 0, 0}, 0.1f);
    EXPECT_FALSE(never.IsActive());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "inactive"));
}

}  // namespace
