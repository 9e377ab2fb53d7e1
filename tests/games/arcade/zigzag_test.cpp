/*
 * Drives the zigzag runner scene frame by frame and checks how chunks are laid, how taps steer the
 * sphere, how time scale rules the run, and how the score reaches the wallet. Each test opens the
 * scene anew in SetUp and looks its objects up by name. The scene waits with time scale 0, so
 * tests that need motion call StartGame first, and those that need a heading along x then send one
 * Press. Other tests call CreateNewChunk or EndGame directly, so that their result does not hang
 * on the sphere's path.
 */
#include <string>
#include <vector>

#include "arcade_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "games/arcade/zigzag/chunk_data.h"
#include "games/arcade/zigzag/game_manager_zigzag.h"
#include "games/arcade/zigzag/player_control.h"

using namespace engine;
using arcadetest::ArcadeTest;

namespace {

class ZigZag : public ArcadeTest {
protected:
    void SetUp() override { Open(games::kRunnerScene); }

    // Looked up afresh at each call and dereferenced unchecked, so the scene must hold the object
    // and its component.
    arcade::GameManager_ZigZag& game() {
        return *Find(arcade::GameManager_ZigZag::kObjectName)
                    ->GetComponent<arcade::GameManager_ZigZag>();
    }
    Transform& sphere() { return Find(arcade::PlayerControl::kObjectName)->transform(); }
    arcade::PlayerControl& control() {
        return *sphere().gameObject().GetComponent<arcade::PlayerControl>();
    }
};

TEST_F(ZigZag, TheRunWaitsFrozenWithTheStartChunksLaidAndNothingAhead) {
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(game().ChunksOnScene.size(), 6u);
    Frames(30);
    EXPECT_EQ(game().ChunksOnScene.size(), 6u) << "the last start chunk lies more than 30 ahead";
    EXPECT_EQ(sphere().position().x, 0);
}

TEST_F(ZigZag, AtMostElevenChunksAreLaidTheOldestGoingFirst) {
    for (int i = 0; i < 5; ++i) game().CreateNewChunk();
    ASSERT_EQ(game().ChunksOnScene.size(), 11u) << "ten laid and one more leaves eleven";
    // Taken before the next chunk is laid, because by then index 1 names another chunk. It is only
    // compared as an address.
    GameObject* second = game().ChunksOnScene[1].get();
    game().CreateNewChunk();
    EXPECT_EQ(game().ChunksOnScene.size(), 11u);
    EXPECT_EQ(game().ChunksOnScene.front().get(), second);
    Frames(1);
    EXPECT_EQ(Find("StartChunk0"), nullptr);
    // Six chunks were laid by hand, so the scale has gone from 0 to 6 x 0.1.
    EXPECT_NEAR(Time::timeScale(), 0.6f, 1e-5f) << "0.1 more for each new chunk";
    // Every chunk starts one tile on from the exit of the one before.
    for (std::size_t i = 1; i < game().ChunksOnScene.size(); ++i) {
        const Vector3 exit = game().ChunksOnScene[i - 1]->transform().GetChild(0)->position();
        EXPECT_LT(Vector3::Distance(game().ChunksOnScene[i]->transform().position(),
                                    exit + Vector3{1, 0, 0}),
                  1e-4f);
    }
}

TEST_F(ZigZag, ATurnedTemplateIsShiftedAlongItsOwnAxes) {
    // With a single template in the list, whichever one is picked must be this one.
    game().Chunks = {Prefab{"Turned", [](GameObject& chunk) {
                                chunk.transform().SetRotation(Quaternion::Euler(0, 90, 0));
                                chunk.scene().CreateObject("Exit", &chunk.transform());
                                chunk.AddComponentWith<arcade::ChunkData>([](arcade::ChunkData& d) {
                                    d.x = 2;
                                    d.z = 1;
                                });
                            }}};
    const Vector3 exit = game().ChunksOnScene.back()->transform().GetChild(0)->position();
    game().CreateNewChunk();
    // Turned 90 degrees about y, the shift {2, 0, 1} becomes {1, 0, -2}, so adding it unturned
    // would miss.
    const Vector3 want = exit + Quaternion::Euler(0, 90, 0) * Vector3{2, 0, 1};
    EXPECT_LT(Vector3::Distance(game().ChunksOnScene.back()->transform().position(), want), 1e-4f);
}

TEST_F(ZigZag, ATapFlipsTheHeadingAndTheSphereMovesOnItInThatFrame) {
    game().StartGame();
    Press();  // the start tap: along x from now on
    EXPECT_TRUE(control().dir);
    Frames(30);
    const Vector3 before = sphere().position();
    // The release comes first so that the press counts as a new one, whatever state the button was
    // left in.
    Input::ReportMouseButton(0, false, {10, 10});
    Input::ReportMouseButton(0, true, {10, 10});
    world.Step(kFrame);
    EXPECT_FALSE(control().dir);
    const Vector3 moved = sphere().position() - before;
    // A second move in this frame would give 2 x kFrame, and a move on the old heading would show
    // in x.
    EXPECT_NEAR(moved.z, kFrame, 1e-4f) << "one move along the new heading in the tap's frame";
    EXPECT_NEAR(moved.x, 0, 1e-4f);
    world.Step(kFrame);
    EXPECT_NEAR((sphere().position() - before).z, 2 * kFrame, 1e-4f) << "then one a frame";
}

TEST_F(ZigZag, UntouchedTheSphereTakesThePickupAndFallsAtTheFirstTurn) {
    game().StartGame();
    Press();
    double t = 0;
    // The limit of 20 seconds ends the loop even if the sphere never falls.
    while (!game().ended() && t < 20) {
        world.Step(kFrame);
        t += kFrame;
    }
    ASSERT_TRUE(game().ended());
    EXPECT_EQ(game().score, 15);
    EXPECT_GT(sphere().position().x, 8) << "past the first turn";
    EXPECT_LT(sphere().position().x, 11);
    EXPECT_EQ(Time::timeScale(), 0);
    // The wallet held 100 beforehand, and the one pickup adds its 15.
    EXPECT_EQ(core::Wallet::GetValue(), 115);
    EXPECT_EQ(StoredMoney(), 115);
    EXPECT_TRUE(game().EndPanel->activeSelf());
    EXPECT_EQ(game().EndPanel->transform().Find("Score")->gameObject().GetComponent<Text>()->text,
              "Your score: 15");
}

TEST_F(ZigZag, APickupMetTwiceInOneStepScoresOnce) {
    GameObject* loot = Find("Loot");
    ASSERT_NE(loot, nullptr);
    const Vector3 at = loot->transform().position();
    // Two bodies arrive in the same step.
    for (const char* name : {"a", "b"}) {
        GameObject* go = world.CreateObject(name);
        go->transform().SetPosition(at);
        // Kinematic bodies stay where they are put, so both still overlap the pickup when the run
        // starts.
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    }
    game().StartGame();
    Frames(3);
    EXPECT_EQ(game().score, 15);
    EXPECT_EQ(Find("Loot"), nullptr);
}

TEST_F(ZigZag, AnEndPaysTheScoreOnceWhateverEntersTheFailAreaAfter) {
    const int changes = walletChanges;
    game().StartGame();
    game().score = 45;
    game().EndGame();
    // A second payment would leave 190 in place of 145.
    game().EndGame();
    EXPECT_EQ(core::Wallet::GetValue(), 145);
    EXPECT_EQ(StoredMoney(), 145);
    EXPECT_EQ(walletChanges, changes + 1);
}

TEST_F(ZigZag, ASphereStartingWithin30OfTheLastChunkHasChunksLaidBeforeTheStart) {
    sphere().SetPosition({28, 0.5f, 7});
    Frames(1);
    EXPECT_GE(game().ChunksOnScene.size(), 7u);
    EXPECT_GE(Time::timeScale(), 0.1f - 1e-6f);
    Frames(20);
    // The last chunk must lie beyond x = 58, which is the sphere's 28 plus 30.
    EXPECT_GT(game().ChunksOnScene.back()->transform().position().x - 30, 28)
        << "laid until far enough";
}

TEST_F(ZigZag, AtAnyTimeScaleAFrameMovesTheSphereByTheCutFrameLength) {
    game().StartGame();
    Press();
    // Uncut, this frame would last 100 x kFrame. The sphere covers one unit per second, so its
    // step in x equals the cut length.
    Time::SetTimeScale(100);
    const float x0 = sphere().position().x;
    world.Step(kFrame);
    EXPECT_NEAR(sphere().position().x - x0, world.time().maximumDeltaTime, 1e-4f);
}

}  // namespace
