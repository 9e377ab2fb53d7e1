/*
 * Tests how a need's bar gets its fill from the stored profile and how it drains and rises from
 * there. A case writes a JSON profile into the store, moves the test clock on, loads the data
 * holder and then makes the bar, whose fill is checked after a frame. The store, the launch
 * counter in it and the clock are shared state, so a case that loops over rows calls Reset between
 * them. Expected values follow from a frame of 0.02 s and, unless a case changes it, a rise time
 * of 3600 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "games/pet/needs/progress_bar.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;
using pet::ProgressBar;
using pet::StateBar;

class ProgressBarTest : public PetTest {
protected:
    /// A stored profile saved at the fixture's clock time with an eat item of `fill` (none for a
    /// negative fill).
    void StoreProfile(float fill) {
        // Doubled braces are fmt's escape for literal ones; the lone pair takes the fill. Without
        // an item the $values list is still written, but empty.
        std::string items = fill < 0 ? ""
                                     : fmt::format(R"({{"$type":"ProgressItem","TypePopup":0,)"
                                                   R"("Fill":{}}})",
                                                   fill);
        store.SetString(
            core::DataJSON::Key,
            fmt::format(R"({{"$type":"UserData","DateTime":"2026-06-01T12:00:00+00:00",)"
                        R"("ProgressItems":{{"$type":"List<ProgressItem>","$values":[{}]}},)"
                        R"("Money":100}})",
                        items));
    }
    /// Destroys what the case made, for the next row of a table.
    void Reset() {
        for (GameObject* go : made) DestroyImmediate(go);
        made.clear();
        core::DataJSON::User.reset();
        // Back to the DateTime that StoreProfile writes, so the seconds a row advances the clock
        // are exactly the time since the save.
        clock.Set(DateTime::FromParts(2026, 6, 1, 12));
    }
    // Loads the profile and lists the holder in `made`, so that Reset destroys it along with the
    // bars.
    core::DataJSON* Holder() {
        core::DataJSON* holder = LoadProfile();
        made.push_back(&holder->gameObject());
        return holder;
    }
    // With the default rise time an absence of 360 s is worth 0.1 of the bar.
    ProgressBar* MakeBar(float reduceTime = 2, float increaseTime = 3600) {
        GameObject* go = world.CreateObject("EatBar");
        made.push_back(go);
        Image* image = go->AddComponent<Image>();
        return go->AddComponentWith<ProgressBar>([&](ProgressBar& b) {
            b._image = image;
            b._reduceTime = reduceTime;
            b._increaseTime = increaseTime;
        });
    }
    /// The eat item's fill as the store holds it now.
    float StoredEat() {
        // A missing key reads as null, and a null has nothing to iterate, so a record of {} gives
        // -1, which cannot be mistaken for a fill.
        auto record = nlohmann::json::parse(store.GetString(core::DataJSON::Key));
        for (auto& item : record["ProgressItems"]["$values"])
            if (item["TypePopup"] == 0) return item["Fill"].get<float>();
        return -1;
    }
    std::vector<GameObject*> made;
    /// A bar loaded from a profile of `fill` saved `away` seconds ago.
    ProgressBar* LoadedBar(float fill, double away, float reduceTime = 2) {
        // The profile has to be stored before the clock moves and loaded after it. The counter is
        // put at 9 because a lower one would give the start-up 0.3 instead of the saved fill.
        StoreProfile(fill);
        store.SetInt(ProgressBar::FirstLaunchKey, 9);
        clock.AdvanceSeconds(away);
        Holder();
        ProgressBar* bar = MakeBar(reduceTime);
        Step();
        return bar;
    }
};

// One frame of rise at 3600 s is 0.02 / 3600 of the bar: well inside the tolerance.
constexpr float kTol = 1e-4f;

// 0.2 saved 900 s ago gives 0.2 + 900 / 3600 = 0.45, and a clock set back by 900 s takes 0.25 off.
// The result is clamped: 0.5 after 7200 s would be 2.5 and becomes 1. With fewer than nine
// launches the saved fill is ignored for 0.3 and the counter goes up by one. A missing item counts
// from 0.
TEST_F(ProgressBarTest, LoadTakesTheStartUpFillOrTheSavedFillRisenSinceTheSave) {
    struct Row {
        float saved;  // negative: no item of the kind
        double away;
        int launches;
        // Takes the place of the 3600 s rise time: 0.2 + 50 / 100 = 0.7, and one frame adds 0.02 /
        // 100 = 0.0002.
        float debagTime;  // 0: Debag off
        float fill;
        int launchesAfter;
    } rows[] = {
        {0.5f, 1800, 9, 0, 1.0f, 9},    {0.5f, 7200, 9, 0, 1.0f, 9},
        {0.2f, 900, 12, 0, 0.45f, 12},  {0.5f, -900, 9, 0, 0.25f, 9},
        {0.5f, -7200, 9, 0, 0.0f, 9},   {0.9f, 0, 8, 0, 0.3f, 9},
        {0.9f, 5000, 0, 0, 0.3f, 1},    {-1, 1800, 9, 0, 0.5f, 9},
        {0.2f, 50, 9, 100, 0.7002f, 9},  // and one frame of the faster rise
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(fmt::format("saved {} away {} launches {} debag {}", r.saved, r.away,
                                 r.launches, r.debagTime));
        Reset();
        StoreProfile(r.saved);
        store.SetInt(ProgressBar::FirstLaunchKey, r.launches);
        clock.AdvanceSeconds(r.away);
        core::DataJSON* holder = Holder();
        // Set before the bar is made, because the rise time also decides how much the absence is
        // worth when the bar loads.
        holder->Debag = r.debagTime > 0;
        holder->IncreaseTime = r.debagTime;
        ProgressBar* bar = MakeBar();
        Step();
        EXPECT_NEAR(bar->Fill(), r.fill, kTol);
        EXPECT_EQ(store.GetInt(ProgressBar::FirstLaunchKey), r.launchesAfter);
        EXPECT_FLOAT_EQ(bar->IncreaseTimeValue(), r.debagTime > 0 ? r.debagTime : 3600);
    }
}

// The first bar finds 8, takes 0.3 and stores 9; the second finds 9 and loads 0.5 + 360 / 3600 =
// 0.6.
TEST_F(ProgressBarTest, EachBarLoadCountsSoTheNinthIsTheLastStartUpFill) {
    StoreProfile(0.5f);
    store.SetInt(ProgressBar::FirstLaunchKey, 8);
    clock.AdvanceSeconds(360);
    LoadProfile();
    ProgressBar* first = MakeBar();
    ProgressBar* second = MakeBar();
    Step();
    EXPECT_NEAR(first->Fill(), 0.3f, kTol);
    EXPECT_NEAR(second->Fill(), 0.6f, kTol);
    EXPECT_EQ(store.GetInt(ProgressBar::FirstLaunchKey), 9);
}

TEST_F(ProgressBarTest, ADrainToZeroEndsExactlyThereRaisesOnceAndSavesOnceAlreadyRising) {
    ProgressBar* bar = LoadedBar(0.6f, 0);
    int ended = 0;
    bar->EndReduce.Subscribe([&] { ++ended; });
    bar->Reduce(0);
    EXPECT_EQ(bar->State(), StateBar::Reduce);
    float lowest = 1;
    float afterOneSecond = 0;
    // A drain of 2 s needs about 100 frames. The limit ends the loop even if EndReduce is never
    // raised.
    for (int frame = 1; frame <= 110 && ended == 0; ++frame) {
        Step();
        lowest = std::min(lowest, bar->Fill());
        if (frame == 50) afterOneSecond = bar->Fill();
    }
    // Frame 50 is one second in, but the expected value holds 51 frames of drain: 0.6 - 0.3 -
    // 0.006 = 0.294. The tolerance is smaller than one frame's 0.006, so a frame more or less
    // would fail.
    EXPECT_NEAR(afterOneSecond, 0.6f - 0.3f - 0.3f * 0.02f, 1e-3) << "0.3 a second";
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(bar->State(), StateBar::Increase);
    float saved = StoredEat();
    EXPECT_GT(saved, 0);
    EXPECT_LT(saved, kTol);

    // Any further save would replace this marker, which makes it visible.
    store.SetString(core::DataJSON::Key, "{}");
    Step(100);
    EXPECT_EQ(store.GetString(core::DataJSON::Key), "{}") << "saved once";
    EXPECT_EQ(ended, 1);
}

TEST_F(ProgressBarTest, ADrainByAnAmountStopsAtTheTargetOrAtTheFloorWithoutSaving) {
    // 0.5 - 0.3 = 0.2 is reached as asked; 0.5 - 0.8 would fall below zero, so that drain stops at
    // 0.01.
    for (auto [minus, target] : {std::pair{0.3f, 0.2f}, std::pair{0.8f, 0.01f}}) {
        SCOPED_TRACE(minus);
        Reset();
        ProgressBar* bar = LoadedBar(0.5f, 0);
        store.SetString(core::DataJSON::Key, "{}");
        int ended = 0;
        float atEnd = -1;
        bar->EndReduce.Subscribe([&] { ++ended; });
        bar->ReduceMinusValue(minus);
        float lowest = 1;
        for (int frame = 0; frame < 200 && ended == 0; ++frame) {
            Step();
            lowest = std::min(lowest, bar->Fill());
        }
        atEnd = bar->Fill();
        EXPECT_NEAR(lowest, target, kTol);
        // Much tighter than kTol on this side: the drain must not step past its target, even for
        // one frame.
        EXPECT_GE(lowest, target - 1e-6f);
        EXPECT_NEAR(atEnd, target, kTol);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(store.GetString(core::DataJSON::Key), "{}") << "no save";
    }
}

TEST_F(ProgressBarTest, ARiseDuringADrainIsIgnored) {
    ProgressBar* bar = LoadedBar(0.6f, 0);
    bar->Reduce(0);
    Step(20);
    bar->Increase(1);
    EXPECT_EQ(bar->State(), StateBar::Reduce);
    float before = bar->Fill();
    Step();
    EXPECT_LT(bar->Fill(), before);
    // Together with the 21 frames before, this outlasts the 2 s drain; the frames left over raise
    // the bar by far less than 0.001.
    Step(100);
    EXPECT_EQ(bar->State(), StateBar::Increase);
    EXPECT_LT(bar->Fill(), 1e-3f) << "drained to 0, rising again";
}

TEST_F(ProgressBarTest, APauseDropsTheDrainAndTheResumeRecomputesFromTheProfile) {
    ProgressBar* bar = LoadedBar(0.6f, 0);
    int ended = 0;
    bar->EndReduce.Subscribe([&] { ++ended; });
    bar->Reduce(0);
    Step(50);  // about 0.3 left
    world.SetApplicationPaused(true);
    EXPECT_EQ(bar->State(), StateBar::Increase);
    const float saved = StoredEat();  // the holder saved the live fill at the pause
    EXPECT_NEAR(saved, 0.3f, 0.01f);
    clock.AdvanceSeconds(360);
    world.SetApplicationPaused(false);
    EXPECT_NEAR(bar->Fill(), saved + 0.1f, kTol);
    // Long enough for the old drain to have finished, so a count still at 0 shows that it was
    // dropped and not merely held up.
    Step(200);
    EXPECT_EQ(ended, 0);
    EXPECT_GT(bar->Fill(), saved + 0.1f);
    EXPECT_EQ(bar->State(), StateBar::Increase);
}

TEST_F(ProgressBarTest, DurationsOfZeroSnapToTheTargetAndAreLogged) {
    LogCapture log;
    ProgressBar* bar = LoadedBar(0.6f, 0, 0);
    int ended = 0;
    bar->EndReduce.Subscribe([&] { ++ended; });
    // No Step follows: with a duration of 0 the drain ends, and raises its event, inside the call.
    bar->Reduce(0);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "a drain of 0 s"));

    GameObject* go = world.CreateObject("InstantBar");
    auto* instant = go->AddComponentWith<ProgressBar>([](ProgressBar& b) { b._increaseTime = 0; });
    int full = 0;
    // Subscribed before the first Step, because the snap to full happens in that frame.
    instant->EndIncrease.Subscribe([&] { ++full; });
    Step();
    EXPECT_EQ(instant->Fill(), 1);
    EXPECT_EQ(full, 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "a rise time of 0 s"));
}

}  // namespace
}  // namespace pettest
