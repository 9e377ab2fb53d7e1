/*
 * Checks how a skeleton component draws its figure in a skin and poses it from animations on
 * numbered tracks. The made-up data records each drawing in a list and poses the figure from
 * linear curves, so a test can start an animation, run the world for some frames and compare
 * height, stretch and track time with values worked out by hand. The world moves 0.02 s per frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim.h"
#include "engine/engine.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

// One call of the draw function. The Ref turns false once its figure is destroyed, which lets a
// test see that an old drawing is gone.
struct Drawn {
    std::string skin;
    Color tint;
    Ref<GameObject> figure;
};

/// Two skins; a falling single pass keyed on the figure's height, and a looping rise and stretch.
std::shared_ptr<SkeletonData> FigureData(std::vector<Drawn>& drawn) {
    auto data = std::make_shared<SkeletonData>();
    data->name = "crewmate";
    data->skins = {{"Yellow", Color::yellow()}, {"Blue", Color::blue()}};
    // Heights and scales are linear in time, so expected values are easy to work out: Fall at 0.2
    // s is 1 - 0.2 / 0.5 = 0.6 high, Idle at 0.5 s is 0.25 high with a y scale of 1.5. Still has
    // no pose function at all.
    data->animations = {
        {"Fall", 0.5f, CurvePose(PoseCurve({{0, {0, 1, 0}}, {0.5f, {0, 0, 0}}}))},
        {"Idle", 1.0f,
         CurvePose(PoseCurve({{0, {}}, {1, {0, 0.5f, 0}}}),
                   PoseCurve({{0, {1, 1, 1}}, {1, {1, 2, 1}}}))},
        {"Still", 1.0f, {}},
    };
    // The list is captured by reference, so it must outlive the data and whatever draws from it.
    data->draw = [&drawn](GameObject& figure, const SkeletonSkin& skin) {
        drawn.push_back({skin.name, skin.tint, &figure});
    };
    return data;
}

class SkeletonAnimationTest : public testsupport::EnvironmentTest {
protected:
    // Members are made in this order: the data needs the list, and adding the component already
    // draws, so both must stand before it.
    std::vector<Drawn> drawn;
    std::shared_ptr<SkeletonData> data = FigureData(drawn);
    World world;
    GameObject* go = world.CreateObject("Imposter");
    SkeletonAnimation* figure =
        go->AddComponentWith<SkeletonAnimation>([this](SkeletonAnimation& a) {
            a.skeletonData = data;
            a.initialSkinName = "Blue";
        });

    // The pose goes to the drawn figure, a child of the object, so the object's own transform is
    // not what is read here.
    float Height() const { return figure->figure()->transform().localPosition.y; }
};

TEST_F(SkeletonAnimationTest, DrawsTheStartingSkinAndDrawsAnewOnlyWhenTheSkinChanges) {
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].skin, "Blue");
    EXPECT_EQ(drawn[0].tint, Color::blue());
    ASSERT_EQ(drawn[0].figure.get(), figure->figure());
    EXPECT_EQ(figure->figure()->name(), SkeletonAnimation::kFigureName);
    EXPECT_EQ(figure->figure()->transform().parent(), &go->transform());
    EXPECT_EQ(figure->skeleton().skinName(), "Blue");

    EXPECT_TRUE(figure->SetSkin("Yellow"));
    EXPECT_EQ(figure->skeleton().skinName(), "Yellow");
    EXPECT_EQ(figure->skeleton().tint(), Color::yellow());
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].tint, Color::yellow());
    EXPECT_FALSE(drawn[0].figure) << "the old drawing is gone at once";
    EXPECT_EQ(go->transform().childCount(), 1u);

    EXPECT_TRUE(figure->SetSkin("Yellow"));
    EXPECT_EQ(drawn.size(), 2u) << "wearing the same skin again draws nothing";
}

TEST_F(SkeletonAnimationTest, UnknownNamesWarnAndChangeNothing) {
    ASSERT_NE(figure->SetAnimation(0, "Idle", true), nullptr);
    // Five frames bring Idle to 0.1 s, so a restart by one of the refused calls below would show
    // in its track time.
    world.RunFrames(5);
    log.Clear();

    EXPECT_FALSE(figure->SetSkin("Purple"));
    EXPECT_EQ(figure->SetAnimation(0, "Pick", false), nullptr);
    EXPECT_EQ(figure->SetAnimation(-1, "Fall", false), nullptr);
    EXPECT_EQ(figure->SetAnimation(1, "fall", false), nullptr) << "names are exact";

    // One warning for each refused call: an unknown skin, an unknown animation, a negative track
    // and a name in the wrong case.
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 4);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Purple"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Pick"));
    EXPECT_EQ(figure->skeleton().skinName(), "Blue");
    EXPECT_EQ(drawn.size(), 1u);
    const TrackEntry* current = figure->animationState().GetCurrent(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->animationName(), "Idle");
    EXPECT_NEAR(current->trackTime(), 0.1, 1e-9);
    EXPECT_EQ(figure->animationState().GetCurrent(1), nullptr);
}

TEST_F(SkeletonAnimationTest, ASinglePassPosesAlongItsLengthHoldsItsEndAndCompletesOnce) {
    std::vector<std::string> completed;
    figure->animationState().Complete.Subscribe(
        [&](const TrackEntry& e) { completed.push_back(e.animationName()); });
    const TrackEntry* fall = figure->SetAnimation(0, "Fall", false);
    ASSERT_NE(fall, nullptr);
    EXPECT_FALSE(fall->loop());

    world.RunFrames(10);  // 0.2 s of 0.5 s
    EXPECT_NEAR(Height(), 0.6f, 1e-5);
    EXPECT_FALSE(fall->isComplete());
    // 25 frames in all reach 0.5 s, the end of the pass.
    world.RunFrames(15);
    EXPECT_NEAR(Height(), 0.0f, 1e-6);
    EXPECT_TRUE(fall->isComplete());
    EXPECT_DOUBLE_EQ(fall->animationTime(), 0.5);
    world.RunFor(1);
    EXPECT_NEAR(Height(), 0.0f, 1e-6) << "the last pose holds";
    EXPECT_EQ(completed, (std::vector<std::string>{"Fall"}));
    EXPECT_EQ(figure->animationState().GetCurrent(0), fall) << "a finished pass stays readable";
}

TEST_F(SkeletonAnimationTest, ALoopWrapsAndCompletesEveryPassWhileAHigherTrackWins) {
    int passes = 0;
    figure->animationState().Complete.Subscribe([&](const TrackEntry&) { ++passes; });
    const TrackEntry* idle = figure->SetAnimation(0, "Idle", true);
    ASSERT_NE(idle, nullptr);
    // Two passes are over and the third is half done: 2.5 - 2 = 0.5.
    world.RunFor(2.5);
    EXPECT_EQ(passes, 2);
    EXPECT_NEAR(idle->animationTime(), 0.5, 1e-6);
    EXPECT_NEAR(figure->figure()->transform().localScale.y, 1.5f, 1e-5);
    EXPECT_NEAR(Height(), 0.25f, 1e-5);
    EXPECT_FALSE(idle->isComplete());

    // Track 1 poses after track 0: its height wins, the stretch it leaves alone goes on. Clearing
    // it leaves the pose, and track 0 takes the height back in the next frame.
    figure->SetAnimation(1, "Fall", false);
    // Fall is at 0.02 s, so its height is 1 - 0.02 / 0.5 = 0.96. Idle is at 0.52 s of its pass,
    // which gives the stretch 1.52 and would give the height 0.26.
    world.RunFrames(1);
    EXPECT_NEAR(Height(), 0.96f, 1e-5);
    EXPECT_NEAR(figure->figure()->transform().localScale.y, 1.52f, 1e-5);
    figure->animationState().ClearTrack(1);
    EXPECT_NEAR(Height(), 0.96f, 1e-5);
    // Idle is now at 0.54 s, and half of that is the height 0.27.
    world.RunFrames(1);
    EXPECT_NEAR(Height(), 0.27f, 1e-5);
}

TEST_F(SkeletonAnimationTest, AnimationsStandStillWhileTimeIsFrozenOrTheFigureIsInactive) {
    const TrackEntry* fall = figure->SetAnimation(0, "Fall", false);
    world.RunFrames(5);
    world.time().timeScale = 0;
    world.RunFrames(5);
    EXPECT_NEAR(fall->trackTime(), 0.1, 1e-9);
    world.time().timeScale = 1;
    go->SetActive(false);
    world.RunFrames(5);
    go->SetActive(true);
    world.RunFrames(5);
    // The first and the last five frames count, 0.1 s each; the frozen and the inactive ones add
    // nothing.
    EXPECT_NEAR(fall->trackTime(), 0.2, 1e-9);
    EXPECT_NEAR(Height(), 0.6f, 1e-5);

    figure->animationState().timeScale = 2;
    // At double speed five frames add 0.2 s instead of 0.1 s.
    world.RunFrames(5);
    EXPECT_NEAR(fall->trackTime(), 0.4, 1e-9);
}

TEST(SkeletonAnimationTemplate, CopiesStartInTheDefaultSkinWithTheStartingAnimation) {
    testsupport::TestEnvironment env;
    std::vector<Drawn> drawn;
    std::shared_ptr<SkeletonData> data = FigureData(drawn);
    data->defaultSkin = "Yellow";
    World world;
    // The callback fills in the fields of a copy before its skeleton is set up, so the starting
    // skin and animation take effect without another call.
    const Prefab imposter{"Imposter", [&](GameObject& g) {
                              auto* a = g.AddComponent<SkeletonAnimation>();
                              a->skeletonData = data;
                              a->initialSkinName = "Green";  // unknown: the default stays
                              a->animationName = "Idle";
                              a->loop = true;
                          }};
    GameObject* copy = world.Instantiate(imposter);
    auto* a = copy->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(a->valid());
    EXPECT_EQ(a->skeleton().skinName(), "Yellow");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].skin, "Yellow");
    EXPECT_TRUE(env.log.Has(LogLevel::Warning, "Green"));
    const TrackEntry* idle = a->animationState().GetCurrent(0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->animationName(), "Idle");
    EXPECT_TRUE(idle->loop());

    // Without data nothing is drawn and every name is refused.
    auto* bare = world.CreateObject("Bare")->AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(bare->valid());
    EXPECT_FALSE(bare->SetSkin("Yellow"));
    EXPECT_EQ(bare->SetAnimation(0, "Idle", true), nullptr);
    EXPECT_EQ(bare->figure(), nullptr);
}

}  // namespace
