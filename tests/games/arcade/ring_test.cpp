/*
 * Plays the ring game through its real scene, frame by frame, and reads the game manager, the
 * track of sticks, the ring's body and the score labels. The scene opens frozen, so tests of the
 * running game call StartGame first, and those that must outlast the ring park it so that no
 * collision ends the round. Tests of the laying rules call BorderExit directly, as if a stick had
 * just left a border, which needs no running game.
 */
#include <cmath>
#include <string>
#include <vector>

#include "arcade_fixture.h"
#include "engine/physics/physics.h"
#include "engine/ui/text.h"
#include "games/arcade/ring/border.h"
#include "games/arcade/ring/game_manager_circle.h"
#include "games/arcade/ring/ring_root.h"

using namespace engine;
using arcadetest::ArcadeTest;

namespace {

class Ring : public ArcadeTest {
protected:
    void SetUp() override { Open(games::kRingScene); }

    // Looked up again on each call, since a restart loads the scene anew and a kept reference
    // would point at the old manager.
    arcade::GameManager_Circle& game() {
        return *Find("GameManager")->GetComponent<arcade::GameManager_Circle>();
    }
    Transform& sticks() { return game().Sticks->transform(); }
    GameObject& ring() { return *Find(arcade::RingRoot::kFrontName); }
    Rigidbody2D& body() { return *ring().GetComponent<Rigidbody2D>(); }
    std::string label() { return game().Score->text; }
    std::string endLabel() {
        return game().EndPanel->transform().Find("Score")->gameObject().GetComponent<Text>()->text;
    }
    // The tilt of a stick about z, in -180..180 degrees.
    static float Tilt(const Transform& stick) {
        // A downward tilt of 20 degrees reads as 340 here and is turned into -20, so the sign
        // tells up from down.
        float z = stick.eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    Transform& LastStick() { return *sticks().GetChild(sticks().childCount() - 1); }
    // The ring taken out of play, so nothing ends the round.
    void ParkTheRing() {
        ring().SetActive(false);
        Find(arcade::RingRoot::kBackName)->SetActive(false);
    }
};

TEST_F(Ring, TheGameWaitsFrozenUntilStartAndATapThenPushesNothing) {
    EXPECT_EQ(Time::timeScale(), 0);
    const Vector3 track = sticks().position();
    const Vector2 velocity = body().velocity;
    Press();
    Frames(30);
    EXPECT_EQ(body().velocity.y, velocity.y);
    EXPECT_EQ(sticks().position().x, track.x);
    EXPECT_FALSE(game().Score->gameObject().activeSelf());
    EXPECT_TRUE(game().StartPanel->activeSelf());
}

TEST_F(Ring, ScoreStepsRaiseTheLevelAndTheSpeed) {
    ParkTheRing();
    game().StartGame();
    const double t0 = world.time().time;
    struct Step {
        double at;  // game seconds after the start
        const char* label;
        int score;
        float scale;
        int n;
    };
    // The label shows the total before the latest step, while the score already includes it. Seven
    // steps of 5, 2 s apart, give 35 at 14 s, with the score at 40. Level 2 then adds 10 a step
    // (score 40 to 80 by 22 s) and level 3 adds 15 (80 to 125 by 28 s). Each level raises the time
    // scale by 0.3.
    for (const Step& s :
         {Step{0, "Score: 0", 5, 1, 1}, Step{14, "Score: 35", 40, 1.3f, 2},
          Step{22, "Score: 70", 80, 1.6f, 3}, Step{28, "Score: 110", 125, 1.9f, 4}}) {
        // Each step is due 2 s after the frame of the one before, so they lag a little.
        while (world.time().time - t0 < s.at + 0.6) world.Step(kFrame);
        SCOPED_TRACE(s.label);
        EXPECT_EQ(label(), s.label);
        EXPECT_EQ(game().score, s.score);
        EXPECT_NEAR(Time::timeScale(), s.scale, 1e-5f);
        EXPECT_EQ(game().n, s.n);
    }
}

TEST_F(Ring, TheTrackMovesOneUnitAFrameWhateverTheFramesLength) {
    ParkTheRing();
    game().StartGame();
    for (double dt : {1.0 / 60, 0.1, 0.005, 0.3}) {
        const float x0 = sticks().position().x;
        world.Step(dt);
        EXPECT_FLOAT_EQ(sticks().position().x, x0 - 1) << dt;
    }
}

TEST_F(Ring, NewSticksTiltDownUntilABorderIsMetThenAlternate) {
    // The laying alone, from the track's last stick.
    std::vector<float> tilts;
    for (int i = 0; i < 40; ++i) {
        Transform& old = LastStick();
        // A stick's first child marks its far end, where the next stick has to start.
        const Vector3 end = old.GetChild(0)->position();
        game().BorderExit(old.gameObject(), static_cast<int>(arcade::Type2::Rigth));
        Transform& laid = LastStick();
        // If nothing were laid, the checks below would measure the old stick again.
        ASSERT_NE(&laid, &old);
        EXPECT_LT(Vector3::Distance(laid.position(), end), 1e-3f) << "no gap in the track";
        EXPECT_GE(laid.localScale.x, 200);
        EXPECT_LE(laid.localScale.x, 499);
        EXPECT_FLOAT_EQ(laid.localScale.y, 30);
        tilts.push_back(Tilt(laid));
    }
    for (float t : tilts) {
        EXPECT_GE(t, -30.001f);
        EXPECT_LE(t, -15.999f);
    }
    // Set: signs alternate, and a first k of 0 becomes 1 (upward).
    game().border = true;
    // The first stick turns k from 0 to 1 and tilts up, the next tilts down, so the tilt is
    // positive for even i.
    game().k = 0;
    for (int i = 0; i < 6; ++i) {
        game().BorderExit(LastStick().gameObject(), static_cast<int>(arcade::Type2::Rigth));
        const float t = Tilt(LastStick());
        EXPECT_GE(std::fabs(t), 15.999f);
        EXPECT_LE(std::fabs(t), 30.001f);
        EXPECT_EQ(t > 0, i % 2 == 0) << "stick " << i << " tilt " << t;
    }
}

TEST_F(Ring, TheLeftBorderRemovesAStickAndBordersIgnoreWhatIsNotAStick) {
    const int before = sticks().childCount();
    Transform* first = sticks().GetChild(0);
    game().BorderExit(first->gameObject(), static_cast<int>(arcade::Type2::Left));
    // Counted after a frame, so that a removal put off to the end of the frame is included.
    Frames(1);
    EXPECT_EQ(sticks().childCount(), before - 1);
    // The ring's own colliders passing a border lay nothing and are not removed.
    GameObject* top = Find("RingTop");
    // For a stick, the Left call would remove it and the Rigth call would lay another, so an
    // unchanged count and a surviving RingTop show that both were ignored.
    game().BorderExit(*top, static_cast<int>(arcade::Type2::Left));
    game().BorderExit(ring(), static_cast<int>(arcade::Type2::Rigth));
    Frames(1);
    EXPECT_EQ(sticks().childCount(), before - 1);
    EXPECT_NE(Find("RingTop"), nullptr);
}

TEST_F(Ring, AStickLaidIntoATopOrBottomBorderFlipsTheTiltChoice) {
    ParkTheRing();
    game().StartGame();
    ASSERT_FALSE(game().border);
    // A stick of the middle, put into the top border, then one laid at its end arrives there too.
    Transform& old = *sticks().GetChild(2);
    old.SetPosition({0, arcade::ring_layout::kUpOrDownY, 0});
    // Lying flat, the stick keeps its far end at the border's height, so the one laid there starts
    // inside the border as well.
    old.SetRotation(Quaternion::identity());
    // Three frames of 1/60 s cover at least two fixed steps of 0.02 s, in which the arrival can be
    // noticed.
    Frames(3);
    EXPECT_TRUE(game().border) << "the moved stick itself arrived in the border";
    game().BorderExit(old.gameObject(), static_cast<int>(arcade::Type2::Rigth));
    Frames(3);
    EXPECT_FALSE(game().border) << "and the stick laid at its end flipped it back";
}

TEST_F(Ring, RunningEachTapPushesTheRingUpOnce) {
    game().StartGame();
    // Without gravity the taps alone change the vertical velocity, so the pushes can be counted
    // exactly.
    body().gravityScale = 0;
    Frames(2);
    const float v0 = body().velocity.y;
    // A force of 8000 over 0.02 s gives 160, used directly as a change of velocity, as for a mass
    // of 1.
    const float push = 8 * 1000 * 0.02f;  // speed x 1000 as a force over one fixed step
    Press();
    Frames(5);
    EXPECT_NEAR(body().velocity.y, v0 + push, 1e-3f);
    Input::ReportMouseButton(0, true, {10, 10});
    Frames(10);  // held down: one press
    EXPECT_NEAR(body().velocity.y, v0 + 2 * push, 1e-3f);
}

TEST_F(Ring, UntouchedTheRingMeetsTheTrackWithinTwoSecondsAndTheScoreIsPaidOnce) {
    // Taken once the scene is open, so wallet changes made while loading do not count.
    const int changes = walletChanges;
    game().StartGame();
    double t = 0;
    while (!game().ended() && t < 2) {
        world.Step(kFrame);
        t += kFrame;
    }
    ASSERT_TRUE(game().ended()) << "still running after 2 s";
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(game().EndPanel->activeSelf());
    EXPECT_FALSE(game().Score->gameObject().activeSelf());
    // The first score step comes at the start and adds 5, and the next is 2 s away. An end before
    // that pays 5, so the fresh 100 coins become 105.
    EXPECT_EQ(endLabel(), "Your score: 5");
    EXPECT_EQ(core::Wallet::GetValue(), 105);
    EXPECT_EQ(StoredMoney(), 105);
    // A second touch, or the other half meeting a stick too, pays nothing more.
    game().EndGame();
    Frames(30);
    EXPECT_EQ(walletChanges, changes + 1);
    EXPECT_EQ(core::Wallet::GetValue(), 105);
}

TEST_F(Ring, RestartLoadsTheGameAfresh) {
    game().StartGame();
    // Long enough for the first score step, so the 0 expected below cannot be left over from the
    // old round.
    RunFor(1.5);
    game().RestartGame();
    Frames(2);
    EXPECT_EQ(world.GetActiveScene()->name(), games::kRingScene);
    EXPECT_EQ(game().score, 0);
    EXPECT_EQ(Time::timeScale(), 0);
}

}  // namespace
