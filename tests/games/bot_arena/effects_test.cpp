/*
 * Checks small visual components by stepping frames of 0.01 seconds and reading back scale,
 * position, text and visibility. Expected times come from each effect's speed and the distance it
 * covers, with a few frames of slack. Several effects remove themselves when they end, so the
 * tests watch them through a Ref or look the component up again, and never read a raw pointer past
 * that moment.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "arena_fixture.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "games/bot_arena/effects/button_click_effect.h"
#include "games/bot_arena/effects/on_text_layer.h"
#include "games/bot_arena/effects/remove_render.h"
#include "games/bot_arena/effects/rotate.h"
#include "games/bot_arena/effects/scale_z_from_zero_ui.h"
#include "games/bot_arena/effects/text_info.h"
#include "games/bot_arena/effects/translate_down.h"

namespace {

using namespace arenatest;
using namespace Minigames::Skarnvale::Scripts::Other;

// The speed is in scale units per second and not relative to the button, so a button twice as
// large takes twice as long: the peak comes at 0.2 seconds for size 1 and at 0.4 for size 2.
struct PopCase {
    const char* name;
    float startX;
    double peakAt;  // when the scale reaches 1.1 x its own: 0.3 x start / 1.5
    double endAt;   // and when it is back: a further 0.1 x start / 1.5
};

class ButtonPop : public ArenaTest, public ::testing::WithParamInterface<PopCase> {};

TEST_P(ButtonPop, ShrinksToFourFifthsGrowsToElevenTenthsAndSettlesAtItsSize) {
    const PopCase& c = GetParam();
    GameObject* button = Object("b_Play", Vector3::one() * c.startX);
    button->AddComponent<ButtonClickEffect>();
    world.Step(dt);
    auto* effect = button->GetComponent<ButtonClickEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->speed, 1.5f);
    EXPECT_EQ(effect->start_x, c.startX);
    // The drop to four fifths and the first step of growth, 1.5 x 0.01, fall in the same frame.
    // Size 1 therefore reads 0.815 here.
    EXPECT_NEAR(button->transform().localScale.x, 0.8f * c.startX + 0.015f, 1e-4f);

    double peakAt = -1;
    float highest = 0;
    // The component is looked up each time because it removes itself at the end, which leaves
    // `effect` dangling. The 5 second limit stops a pop that never ends.
    while (button->GetComponent<ButtonClickEffect>() && world.time().time < 5) {
        world.Step(dt);
        const Vector3 s = button->transform().localScale;
        EXPECT_EQ(s.y, s.x);
        EXPECT_EQ(s.z, s.x);
        highest = std::max(highest, s.x);
        // Only the first frame at the peak is kept. The small margin makes up for rounding in the
        // summed steps.
        if (peakAt < 0 && s.x >= 1.1f * c.startX - 1e-4f) peakAt = world.time().time;
    }
    const double endAt = world.time().time;
    EXPECT_NEAR(peakAt, c.peakAt, 2.5 * dt);
    EXPECT_NEAR(endAt, c.endAt, 3.5 * dt);
    EXPECT_LE(highest, 1.1f * c.startX + 0.015f + 1e-4f) << "at most one frame past the peak";
    // Compared exactly, so the last step has to set the start size and not merely stop close to
    // it.
    EXPECT_EQ(button->transform().localScale, Vector3::one() * c.startX) << "settles exactly";
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonPop,
                         ::testing::Values(PopCase{"One", 1, 0.2, 0.2 + 0.1 / 1.5},
                                           PopCase{"Two", 2, 0.4, 0.4 + 0.2 / 1.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The times are in game seconds. A restart at 1.0 moves all three by that second, so full height
// comes at 1.25, closing at 4.0 and the end at 4.25.
struct BannerCase {
    const char* name;
    double restartAt;  // < 0: never
    double fullAt, closingAt, goneAt;
};

class Banner : public ArenaTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(Banner, OpensInAQuarterSecondHoldsToThreeAndCloses) {
    const BannerCase& c = GetParam();
    // Three different sizes show that only y is animated, and that it opens to 0.2 whatever height
    // the object had.
    GameObject* banner = Object("itemUp", {2, 0.5f, 3});
    auto* info = banner->AddComponent<textInfo>();
    // Turns false once the component is destroyed, which a raw pointer could not show.
    const Ref<textInfo> alive(info);
    auto height = [&] { return banner->transform().localScale.y; };

    world.Step(dt);
    EXPECT_EQ(banner->transform().localScale.x, 2.0f);
    EXPECT_EQ(banner->transform().localScale.z, 3.0f);
    EXPECT_LT(height(), 0.2f);
    if (c.restartAt >= 0) {
        RunTo(c.restartAt);
        ASSERT_FLOAT_EQ(height(), 0.2f);
        info->Restart();
        EXPECT_EQ(height(), 0.0f) << "starts over from nothing";
    }
    RunTo(c.fullAt - 2 * dt);
    EXPECT_LT(height(), 0.2f);
    RunTo(c.fullAt + dt);
    EXPECT_FLOAT_EQ(height(), 0.2f);
    RunTo(c.closingAt - 0.05);
    EXPECT_FLOAT_EQ(height(), 0.2f) << "held";
    // Closing takes a quarter of a second, so 0.1 seconds in the banner is lower but still there.
    RunTo(c.closingAt + 0.1);
    EXPECT_LT(height(), 0.2f);
    EXPECT_GT(height(), 0.0f);
    EXPECT_TRUE(alive);
    RunTo(c.goneAt + 3 * dt);
    EXPECT_FALSE(alive) << "removed itself";
    EXPECT_EQ(height(), 0.0f);
    EXPECT_EQ(banner->transform().localScale.x, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, Banner,
                         ::testing::Values(BannerCase{"Once", -1, 0.25, 3.0, 3.25},
                                           BannerCase{"RestartedAtOneSecond", 1.0, 1.25, 4.0,
                                                      4.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, AnEndedBannerIgnoresARestart) {
    GameObject* banner = Object("itemUp");
    auto* info = banner->AddComponent<textInfo>();
    info->Restart();  // before it started: nothing to start over
    // Past 3.25, when a banner that was never restarted is gone, so the early call has not made it
    // last longer.
    RunTo(3.5);
    EXPECT_EQ(banner->GetComponent<textInfo>(), nullptr);
}

TEST_F(ArenaTest, TheKillStreakLabelPopsPulsesAndClearsAfterFourAndAHalfSeconds) {
    GameObject* label = Object("t_doubleKill");
    auto* text = label->AddComponent<Text>();
    text->text = "x2 KILLS";
    auto* pop = label->AddComponent<ScaleZfromZeroUI>();
    const Ref<ScaleZfromZeroUI> alive(pop);
    EXPECT_EQ(label->transform().localScale, Vector3::one()) << "untouched until it starts";
    world.Step(dt);
    EXPECT_EQ(pop->startSc, 0.2f);
    // A factor on startSc: the pulse runs between 0.2 and 0.2 x 1.05 = 0.21.
    EXPECT_EQ(pop->scale, 1.05f);
    EXPECT_EQ(pop->zoomSpeed, 0.1f);

    float popped = 0;
    while (world.time().time < 0.3) {
        world.Step(dt);
        popped = std::max(popped, label->transform().localScale.x);
    }
    EXPECT_GT(popped, 0.21f) << "popped past its full size";
    EXPECT_EQ(pop->speed, 0.1f) << "pulsing slowly from the second turn on";

    RunTo(1.0);
    // Start values outside the pulse, so the first frame measured replaces both. Measuring begins
    // at 1.0 to leave out the higher first pop.
    float low = 1, high = 0;
    while (world.time().time < 4.45) {
        world.Step(dt);
        const Vector3 s = label->transform().localScale;
        low = std::min(low, s.x);
        high = std::max(high, s.x);
        EXPECT_EQ(s.y, s.x);
        EXPECT_EQ(s.z, 1.0f);
    }
    EXPECT_NEAR(low, 0.2f, 0.002f);
    EXPECT_NEAR(high, 0.21f, 0.002f);
    EXPECT_EQ(text->text, "x2 KILLS");
    EXPECT_TRUE(alive);

    RunTo(4.55);
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(alive);
}

TEST_F(ArenaTest, TextLayerAndHiddenRenderer) {
    struct Row {
        int order;
        int expected;
    };
    // An order of 0 counts as not set and becomes 600, while any other value is kept, even a
    // negative one.
    for (Row row : {Row{0, 600}, Row{7, 7}, Row{-3, -3}}) {
        GameObject* go = Object("nick");
        auto* mesh = go->AddComponent<TextMesh>();
        go->AddComponentWith<OnTextLayer>([&](OnTextLayer& l) { l.Order = row.order; });
        world.Step(dt);
        EXPECT_EQ(mesh->sortingOrder, row.expected) << row.order;
        EXPECT_EQ(go->GetComponent<OnTextLayer>()->Order, row.expected);
    }
    // Without a renderer there is nothing to lift.
    Object("bare")->AddComponent<OnTextLayer>();
    // The order is applied in a frame, so the bare object needs this step before it can prove
    // anything.
    world.Step(dt);

    GameObject* marker = Object("spawn");
    auto* shape = marker->AddComponent<ShapeRenderer>();
    marker->AddComponent<removeRender>();
    EXPECT_FALSE(shape->enabled()) << "hidden as soon as it is created";
    EXPECT_TRUE(marker->activeSelf());
    Object("bare")->AddComponent<removeRender>();
}

TEST_F(ArenaTest, ACrateSpinsAtItsDegreesPerSecond) {
    GameObject* crate = Object("box");
    crate->AddComponentWith<Rotate>([](Rotate& r) { r.RotVector3 = {0, 90, 0}; });
    RunTo(1.0);
    EXPECT_NEAR(crate->transform().localEulerAngles().y, 90.0f, 0.01f);
    // Three seconds stop at 270 degrees, short of a full turn, so the angle reads back without
    // wrapping.
    RunTo(3.0);
    EXPECT_NEAR(crate->transform().localEulerAngles().y, 270.0f, 0.01f);
}

TEST_F(ArenaTest, ASinkingObjectWaitsTwoSecondsSinksAndIsHiddenAfterFive) {
    GameObject* body = Object("deadAnim");
    body->transform().localPosition = {1, 2, 3};
    body->AddComponent<TranslateDown>();
    RunTo(1.95);
    EXPECT_EQ(body->transform().position(), Vector3(1, 2, 3));
    RunTo(4.0);
    // Two of the four seconds were spent waiting, so it sank 0.7 x 2 = 1.4, from 2 to 0.6.
    EXPECT_NEAR(body->transform().position().y, 2 - 0.7f * 2, 0.02f);
    EXPECT_EQ(body->transform().position().x, 1.0f);
    RunTo(4.95);
    EXPECT_TRUE(body->activeSelf());
    RunTo(5.05);
    // The object is switched off and not destroyed, so `body` can still be read.
    EXPECT_FALSE(body->activeSelf());
}

}  // namespace
