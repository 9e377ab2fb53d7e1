/*
 * Checks how needs fill with clock time, how a tap lowers one and stores the model, and how a bar
 * eases toward its value. A need keeps only its start time, and its value is the elapsed share of
 * its duration, so lowering it means moving the start later. The controller copies these values to
 * bars and warnings on a repeating refresh, which needs both the clock and the game frames to
 * advance.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/ui_kit.h"
#include "games/pet/needs/needs.h"
#include "games/pet/needs/needs_controller.h"
#include "games/pet/needs/smooth_fill_amount.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;
using pet::Need;

TEST_F(PetTest, ReducingANeedMovesItsStartLaterWithinItsRange) {
    // With 30 s to fill, a reduction of 0.2 is worth 6 s. 15 s becomes 9 s, or 0.3. 100 s counts
    // as a full 30 s first and becomes 24 s, or 0.8. 3 s would go below zero, so the start stops
    // at now.
    struct Row {
        double startedAgo;
        double newStartAgo;
        float value;
    } rows[] = {{15, 9, 0.3f}, {100, 24, 0.8f}, {3, 0, 0}};
    for (const Row& r : rows) {
        Need need{"Eat", Clock::Now().AddSeconds(-r.startedAgo), 30};
        need.Reduce(0.2f);
        EXPECT_NEAR((Clock::Now() - need.startTime).TotalSeconds(), r.newStartAgo, 1e-6)
            << r.startedAgo;
        EXPECT_NEAR(need.Value(), r.value, 1e-6) << r.startedAgo;
    }
}

class NeedsControllerTest : public PetTest {
protected:
    NeedsControllerTest() {
        GameObject* canvas = world.CreateObject("Canvas");
        ui::MakeCanvas(*canvas, 0);
        std::vector<pet::NeedsController::NeedReference> refs;
        // The order fixes the indices used by the tests: 0 is Eat and 1 is Sleep. Buttons 100 high
        // are placed 120 apart, so they do not overlap.
        for (const char* name : {"Eat", "Sleep", "Play", "Toilet"}) {
            Button* b = ui::MakeButton(name, canvas->transform(), {0.5f, 0.5f},
                                       {0, static_cast<float>(refs.size()) * 120}, {200, 100}, name,
                                       Color::white());
            GameObject* bar = ui::MakeRect(std::string(name) + "Bar", canvas->transform(), {0, 0},
                                           {100, 100}, {100, 20});
            Image* image = ui::AddImage(*bar, Color::white());
            image->SetFillAmount(0);
            auto* smooth = bar->AddComponent<pet::SmoothFillAmount>();
            GameObject* warning = world.CreateObject(std::string(name) + "Warning");
            warning->SetActive(false);
            refs.push_back({b, smooth, warning});
        }
        controller = world.CreateObject("Needs")->AddComponentWith<pet::NeedsController>(
            [&](pet::NeedsController& c) { c.NeedReferences = refs; });
        references = refs;
    }
    /// Moves the clock and the game on by whole seconds, so the refresh runs.
    void Pass(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            clock.AdvanceSeconds(1);
            Step(50);
        }
    }

    pet::NeedsController* controller = nullptr;
    std::vector<pet::NeedsController::NeedReference> references;
};

TEST_F(NeedsControllerTest, FreshNeedsShowEmptyThenWarnAtExactlyThirtySeconds) {
    Step();
    for (auto& r : references) EXPECT_EQ(r.Progress->Value, 0);
    EXPECT_FALSE(store.HasKey("NeedsModel")) << "the default is not stored";
    Pass(29);
    EXPECT_NEAR(references[0].Progress->Value, 29.f / 30, 1e-5);
    EXPECT_FALSE(references[0].Warning->activeSelf());
    Pass(1);
    EXPECT_EQ(references[0].Progress->Value, 1);
    EXPECT_TRUE(references[0].Warning->activeSelf());
    for (auto& r : references) EXPECT_TRUE(r.Warning->activeSelf());
}

TEST_F(NeedsControllerTest, ATapLowersItsNeedStoresTheModelAndRefreshesAtOnce) {
    Step();
    Pass(15);
    // Sleep stands at 15 / 30 = 0.5 and drops by 0.2 to 0.3. The tap steps one frame but leaves
    // the clock alone, so Eat stays at 0.5.
    Tap("Sleep");
    auto model = nlohmann::json::parse(store.GetString("NeedsModel"));
    ASSERT_EQ(model["needs"].size(), 4u);
    EXPECT_EQ(model["needs"][1]["name"], "Sleep");
    EXPECT_NE(model["needs"][1]["startTime"], model["needs"][0]["startTime"]);
    EXPECT_NEAR(references[1].Progress->Value, 0.3f, 1e-5);
    EXPECT_NEAR(references[0].Progress->Value, 0.5f, 1e-5);

    pet::Needs loaded = pet::Needs::Load();
    EXPECT_NEAR(loaded.needs[1].Value(), 0.3f, 1e-5);
}

TEST_F(NeedsControllerTest, TheRefreshStopsWithTheController) {
    Step();
    DestroyImmediate(&controller->gameObject());
    // The bars and warnings are separate objects and outlive the controller. Forty seconds is past
    // the 30 s limit, so a refresh still running would fill them.
    Pass(40);
    EXPECT_EQ(references[0].Progress->Value, 0);
    EXPECT_FALSE(references[0].Warning->activeSelf());
}

TEST_F(PetTest, TheEasedBarMovesASmoothstepOfItsSpeedTowardItsValue) {
    GameObject* go = world.CreateObject("Bar");
    Image* image = go->AddComponent<Image>();
    image->SetFillAmount(0);
    auto* smooth = go->AddComponentWith<pet::SmoothFillAmount>([](pet::SmoothFillAmount& s) {
        s.speed = 5;
        s.Value = 1;
    });
    (void)smooth;
    // t is 5 * 0.02 = 0.1, and 3t² - 2t³ gives 0.03 - 0.002 = 0.028. The second frame covers the
    // same share of the remaining 0.972, reaching about 0.0552.
    Step();
    EXPECT_NEAR(image->fillAmount(), 0.028f, 1e-6) << "t = 0.1, e = 0.028";
    Step();
    EXPECT_NEAR(image->fillAmount(), 0.028f + 0.972f * 0.028f, 1e-6);
}

}  // namespace
}  // namespace pettest
