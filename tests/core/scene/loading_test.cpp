/*
 * Plays a small world frame by frame and checks the loading timeline with its progress bar, scene
 * changes by name, the money label and the order of tabs. The Loading fixture registers scene
 * builders, so a test starts the timeline by loading position 0, then moves time on and reads the
 * bar pointers and load times the fixture has gathered. The Money fixture points PlayerPrefs at
 * its own store, so a record can be put there before the component is made and read back as JSON
 * afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/json/json.h"
#include "core/scene/change_scene.h"
#include "core/scene/loading_controller.h"
#include "core/scene/money_in_game.h"
#include "core/services/time_service.h"
#include "engine/store/player_prefs.h"
#include "support/test_environment.h"

using namespace engine;
using namespace core;

namespace {

struct Bar {
    ProgressLoader* loader;
    Image* image;
    Text* text;
};

Bar MakeBar(Scene& s) {
    GameObject* go = s.CreateObject("bar");
    Image* image = go->AddComponent<Image>();
    image->SetFillAmount(0);
    Text* text = s.CreateObject("text")->AddComponent<Text>();
    auto* loader = go->AddComponentWith<ProgressLoader>([&](ProgressLoader& p) {
        p.ProgressImage = image;
        p.ProgressValue = text;
    });
    return {loader, image, text};
}

class Loading : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        world.SetBuildList({{"Loading",
                             [this](Scene& s) {
                                 // Building position 0 again replaces these pointers, so after a
                                 // reload they refer to the new scene's objects; before the first
                                 // load they are null.
                                 bar = MakeBar(s);
                                 s.CreateObject("controller")
                                     ->AddComponentWith<LoadingController>(
                                         [&](LoadingController& c) { c._loader = bar.loader; });
                             }},
                            {"Next", [](Scene& s) { s.CreateObject("next"); }}});
        // Position 1 is "Next"; loads of position 0 are left out, so the list holds just the times
        // at which the target scene arrived.
        world.sceneLoaded.Subscribe([this](Scene& s, LoadSceneMode) {
            if (s.buildIndex() == 1) loads.push_back(world.time().time);
        });
    }
    World world;
    Bar bar{};
    std::vector<double> loads;
};

TEST_F(Loading, TimelineRaisesTheTargetAndLoadsPositionOneOnceAtFourSeconds) {
    world.LoadSceneNow(0);
    struct Sample {
        double at;
        float value;
    };
    // The target rises by 0.2 every half second from 1.0 s, so the sixth rise at 3.5 s takes it
    // past full, to 1.2.
    const std::vector<Sample> samples = {{0.5, 0.0f}, {0.98, 0.0f}, {1.0, 0.2f}, {1.5, 0.4f},
                                         {2.0, 0.6f}, {2.5, 0.8f},  {3.0, 1.0f}, {3.5, 1.2f}};
    // The 1e-9 absorbs rounding from adding 0.02 many times; without it the clock could run one
    // frame too far. After the 0.98 sample the clock already stands at 1.0, so the inner loop adds
    // no frame for the next one.
    for (const auto& sample : samples) {
        while (world.time().time + 1e-9 < sample.at) world.Step(0.02);
        world.Step(0.02);  // the frame at `at`
        EXPECT_FLOAT_EQ(bar.loader->Value, sample.value) << "at " << sample.at;
    }
    world.RunFor(2);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NEAR(loads[0], 4.0, 1e-9);
    world.RunFor(3);
    EXPECT_EQ(loads.size(), 1u) << "the sixth step (1.2) starts nothing";
}

TEST_F(Loading, BarEasesClampsAndShowsAWholePercentage) {
    world.LoadSceneNow(0);
    // 3.6 s lies after the rise to 1.2 at 3.5 s and before the load at 4.0 s, so the bar is still
    // there to be read.
    world.RunFor(3.6);
    EXPECT_FLOAT_EQ(bar.image->fillAmount(), 1.0f) << "the bar stops at full while Value is 1.2";
    EXPECT_EQ(bar.text->text, "100%");
    EXPECT_EQ(ProgressLoader::FormatPercent("{0}%", 0.5f), "50%");
    EXPECT_EQ(ProgressLoader::FormatPercent("{0}%", 0.994f), "99%");
    // The caller's pattern supplies the percent sign; without one, just the number is put in.
    EXPECT_EQ(ProgressLoader::FormatPercent("Loading {0}", 0.2f), "Loading 20");
}

TEST_F(Loading, FrozenTimeHoldsTheTimelineAndChangeSceneRestoresTheScale) {
    world.LoadSceneNow(0);
    world.Step(0.02);
    world.time().timeScale = 0;
    world.RunFor(10);
    EXPECT_FLOAT_EQ(bar.loader->Value, 0.0f);
    EXPECT_TRUE(loads.empty());
    // The timeline is still at 0 here, so the load counted below can come from this component
    // alone.
    auto* changer = world.CreateObject("changer")->AddComponent<ChangeScene>();
    changer->Change("Next");
    world.Step(0.02);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(loads.size(), 1u);
    LogCapture log;
    // A name outside the build list logs an error that contains it and leaves the active scene as
    // it was.
    world.CreateObject("changer2")->AddComponent<ChangeScene>()->Change("Nowhere");
    world.Step(0.02);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(world.GetActiveScene()->name(), "Next");
}

TEST_F(Loading, ReloadingPositionZeroReplaysTheTimeline) {
    world.LoadSceneNow(0);
    world.RunFor(4.1);
    ASSERT_EQ(loads.size(), 1u);
    world.LoadScene(0);
    // World time is already past 4 s, so a second load shows that the timeline counts from its own
    // scene's start.
    world.RunFor(4.2);
    EXPECT_EQ(loads.size(), 2u);
}

class Money : public testsupport::EnvironmentTest {
protected:
    void SetUp() override { PlayerPrefs::Use(&store); }
    // A record must be stored before this call, because the label is filled by the time the frame
    // has run.
    MoneyInGame* Make() {
        Text* label = world.CreateObject("label")->AddComponent<Text>();
        auto* m = world.CreateObject("money")->AddComponentWith<MoneyInGame>(
            [&](MoneyInGame& mg) { mg.Money = label; });
        world.Step(0.02);
        return m;
    }
    // Declared before the world, so the store is destroyed after it.
    PreferenceStore store;
    World world;
};

TEST_F(Money, PlusMoneyCountsFromTheLabelAndStoresUnderUser) {
    UserData record;
    record.Money = 250;
    store.SetString("User", core::JSON::To(record));
    MoneyInGame* m = Make();
    EXPECT_EQ(m->Money->text, "250");
    m->PlusMoney();
    EXPECT_EQ(m->Money->text, "350");
    EXPECT_EQ(core::JSON::From<UserData>(store.GetString("User")).Money, 350);
    EXPECT_FALSE(store.HasKey("UserData")) << "the profile is not touched";
}

TEST_F(Money, WithoutARecordShowsANewOneAndStoresNothingUntilPlus) {
    MoneyInGame* m = Make();
    EXPECT_EQ(m->Money->text, "100");
    EXPECT_FALSE(store.HasKey("User"));
    // The text cannot be parsed, so the sum starts from the record's 100 and adds 100; a readable
    // label such as "250" would be the starting point itself.
    m->Money->text = "lots";
    m->PlusMoney();
    EXPECT_EQ(m->Money->text, "200") << "a label that is not a number counts from the record";
    EXPECT_TRUE(store.HasKey("User"));
}

}  // namespace

namespace {

TEST(TabControllerTest, MovesTheTabToItsPositionAmongSiblings) {
    testsupport::TestEnvironment env;
    World world;
    GameObject* tabs = world.CreateObject("tabs");
    for (const char* n : {"a", "b", "c", "d"}) world.CreateObject(n, &tabs->transform());
    auto* controller = world.CreateObject("controller")->AddComponent<TabController>();
    // The value serves as the target sibling index: a b c d becomes a d b c, which puts b at index
    // 2.
    controller->tabCount = 1;
    GameObject& d = tabs->transform().GetChild(3)->gameObject();
    controller->SetTabFront(d);
    EXPECT_EQ(d.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(tabs->transform().GetChild(2)->gameObject().name(), "b");
}

}  // namespace
