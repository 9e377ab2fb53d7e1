#include <string>
#include <vector>

#include "core/scene/loading_controller.h"
#include "core/scene/progress_loader.h"
#include "engine/base/log.h"
#include "games/hub_hunt/menu/menu_script.h"
#include "games/hub_hunt/menu/money_in_menu.h"
#include "hunt_fixture.h"

namespace {

using namespace hunttest;

/// The game from the loading scene: the loading scene (the profile holder and its timeline), a
/// hub with its balance and a button to the hunt, and the fixture round as "Hunt".
class RoundTest : public HuntTest {
protected:
    void SetUp() override {
        StoreProfile(100, 0.8f);
        world.SetBuildList({{"Loading", [this](Scene& s) { BuildLoading(s); }},
                            {"Hub", [this](Scene& s) { BuildHub(s); }},
                            {"Hunt", [this](Scene& s) {
                                 MapOptions o;
                                 o.starts = {{-2, 0, -4}, {2, 0, -4}, {-2, 0, 0}, {2, 0, 0}};
                                 BuildMap(s, o);
                             }}});
    }

    void BuildLoading(Scene& scene) {
        scene.CreateObject("DataJSON")->AddComponentWith<core::DataJSON>([this](core::DataJSON& d) {
            d._playerSkin = &skin;
        });
        GameObject* go = scene.CreateObject("Loading");
        auto* loader = go->AddComponent<core::ProgressLoader>();
        go->AddComponentWith<core::LoadingController>(
            [&](core::LoadingController& c) { c._loader = loader; });
    }
    void BuildHub(Scene& scene) {
        GameObject* canvas = scene.CreateObject("HubCanvas");
        canvas->AddComponent<Canvas>();
        Text* label = Label(*Rect("MoneyText", canvas->transform(), {0, 1}, {200, -60}, {300, 80}));
        scene.CreateObject("Balance")->AddComponentWith<hub::MoneyInMenu>(
            [&](hub::MoneyInMenu& m) { m.MoneyText = label; });
        hubBalance = label;
        auto* menu = scene.CreateObject("MenuScript")
                         ->AddComponentWith<hub::MenuScript>(
                             [](hub::MenuScript& m) { m._okSound = "event:/Hub/Ok"; });
        Button* play = MakeButton("HuntButton", canvas->transform(), {0.5f, 0.5f}, {});
        Ref<hub::MenuScript> menuRef = menu;
        play->onClick.Subscribe(play, [menuRef] {
            if (hub::MenuScript* m = menuRef.get()) m->ChangeScene("Hunt");
        });
    }
    std::string ActiveScene() const {
        Scene* s = world.GetActiveScene();
        return s ? s->name() : "";
    }
    bool OnlyLoaded(const std::string& name) const {
        auto scenes = world.loadedScenes();
        return scenes.size() == 1 && scenes[0]->name() == name;
    }

    Ref<Text> hubBalance;
    LogCapture log;
};

TEST_F(RoundTest, ARoundFromTheHubThroughThreeKillsToTheWinAndBackHome) {
    world.LoadSceneNow("Loading");
    ASSERT_TRUE(world.RunUntil([&] { return OnlyLoaded("Hub"); }, 6));
    world.Step(0.02);
    EXPECT_EQ(hubBalance->text, "100");
    ASSERT_TRUE(EventSystem::Current().ClickByName("HuntButton").ok());
    ASSERT_TRUE(world.RunUntil([&] { return OnlyLoaded("Hunt"); }, 3));
    ASSERT_EQ(ActiveScene(), "Hunt");

    // The crew walk to their task points, wait 10 s there and take new ones. Two that drew the
    // same point: the later one waits next to the other.
    std::vector<GameObject*> first;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            for (auto& n : crew)
                if (!n->waiting()) return false;
            return true;
        },
        8));
    for (auto& n : crew) {
        first.push_back(n->movePositionTransform.get());
        Vector3 d = n->transform().position() - first.back()->transform().position();
        float off = std::hypot(d.x, d.z);
        EXPECT_TRUE(off <= 0.05f || (n->_StopNPC && off < 2)) << off;
    }
    ASSERT_TRUE(world.RunUntil([&] { return log.Count("MadeTask = true;") == 4; }, 11));
    for (std::size_t i = 0; i < crew.size(); ++i)
        EXPECT_NE(crew[i]->movePositionTransform.get(), first[i]);
    world.RunFor(0.5);

    // The first kill.
    EXPECT_FALSE(killButton->interactable);
    Touch(0);
    EXPECT_TRUE(killButton->interactable);
    ASSERT_TRUE(ClickKill());
    EXPECT_EQ(Crew(0).gameObject().tag(), "Dead");
    for (int i : {1, 2, 3}) {
        ASSERT_EQ(Vision(i).target.size(), 1u);
        EXPECT_EQ(Vision(i).target[0], &Crew(0).gameObject());
    }
    EXPECT_EQ(money->MoneyInThisRound, 25);
    EXPECT_FLOAT_EQ(money->XP_In_this_round, 100);
    EXPECT_NEAR(*StoredEat(), 0.7f, 1e-5f);

    // The cool-down counts 10 down to empty, a second a step.
    std::vector<std::string> texts{coolDownText->text};
    while (!coolDownText->text.empty()) {
        std::string before = coolDownText->text;
        ASSERT_TRUE(world.RunUntil([&] { return coolDownText->text != before; }, 1.05));
        texts.push_back(coolDownText->text);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", ""}));
    EXPECT_FALSE(winPanel->activeSelf());

    // Two more, each on whoever comes into reach: one crewmember is left, and the round is won.
    for (int kills = 2; kills <= 3; ++kills) {
        int victim = kills - 1;
        Touch(victim);
        ASSERT_TRUE(killButton->interactable) << victim;
        ASSERT_TRUE(ClickKill());
        Leave();
        EXPECT_EQ(winPanel->activeSelf(), kills == 3);
        if (kills == 2) {
            ASSERT_TRUE(world.RunUntil([&] { return kill->canKill; }, 11));
        }
    }
    std::vector<int> living;
    for (int i = 0; i < 4; ++i)
        if (Detector(i).isAlive) living.push_back(i);
    ASSERT_EQ(living.size(), 1u);
    EXPECT_EQ(Crew(living[0]).gameObject().tag(), "Crewmember");
    EXPECT_EQ(Vision(living[0]).target.size(), 3u);
    EXPECT_EQ(money->MoneyInThisRound, 75);
    // Three kills of 0.1, and 0.05 for the hunger display on the win panel.
    EXPECT_NEAR(*StoredEat(), 0.45f, 1e-5f);

    // The popup pays the round's money once.
    world.Step(0.02);
    EXPECT_EQ(popupMoneyText->text, "75");
    EXPECT_EQ(core::Wallet::GetValue(), 175);
    winPanel->SetActive(false);
    winPanel->SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(core::Wallet::GetValue(), 175);
    EXPECT_EQ(StoredMoney(), 175);
    EXPECT_EQ(store.GetInt("Win"), 1);

    // Home: the loading scene, then the hub with the new balance.
    std::vector<int> loads;
    world.sceneLoaded.Subscribe([&](Scene& s, LoadSceneMode) { loads.push_back(s.buildIndex()); });
    ASSERT_TRUE(EventSystem::Current().ClickByName("HomeButton").ok());
    ASSERT_TRUE(world.RunUntil([&] { return OnlyLoaded("Hub"); }, 6));
    world.Step(0.02);
    EXPECT_EQ(loads, (std::vector<int>{0, 1}));
    EXPECT_EQ(hubBalance->text, "175");
    EXPECT_EQ(StoredMoney(), 175);
}

}  // namespace
