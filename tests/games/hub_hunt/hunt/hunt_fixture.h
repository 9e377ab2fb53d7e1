#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_record.h"
#include "engine/engine.h"
#include "engine/input/joystick.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "games/hub_hunt/hub_fixture.h"
#include "games/hub_hunt/hunt/enemy_vision.h"
#include "games/hub_hunt/hunt/fmode_events.h"
#include "games/hub_hunt/hunt/home_button.h"
#include "games/hub_hunt/hunt/hunger_manager.h"
#include "games/hub_hunt/hunt/hunt_prefabs.h"
#include "games/hub_hunt/hunt/npc.h"
#include "games/hub_hunt/hunt/player_kill_controller.h"
#include "games/hub_hunt/hunt/player_kill_detector.h"
#include "games/hub_hunt/hunt/popup_fale_manager.h"
#include "games/hub_hunt/hunt/popup_this_round_money.h"
#include "games/hub_hunt/hunt/random_direction_for_npc.h"
#include "games/hub_hunt/hunt/restart_button.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "games/hub_hunt/hunt/win_panel.h"
#include "services/analytics/game_analytics.h"

namespace hunttest {

using namespace engine;

/// How the fixture round is set up.
struct MapOptions {
    int crew = 4;
    /// Task points; by default the four corners of the room.
    std::vector<Vector3> points = {{-5, 0, -3}, {5, 0, -3}, {-5, 0, 3}, {5, 0, 3}};
    /// Where crewmember i starts (cycled); by default on the task points.
    std::vector<Vector3> starts;
    int payForKill = 25;
    float killCoolDown = 10;
    /// The win panel holds a money popup and the hunger display.
    bool endScreens = true;
    float minusHunger = 0.05f;
};

/// A small round: a room of 16 x 10 with walls and a navigation floor, task points in the
/// corners, a crew, the imposter in the middle, the kill button with its fill and text, the
/// round's money (25 a kill), the win panel with its money popup, hunger display and home button,
/// the lost panel, and the round's sound events. The world's random generator is seeded.
class HuntTest : public hubtest::HubTest {
protected:
    HuntTest() {
        Random::InitState(7);
        AudioRecord::Clear();
        Analytics::GameAnalytics::_canUseAnalytics = false;
    }
    ~HuntTest() override { Analytics::GameAnalytics::_canUseAnalytics = false; }

    // ---- the profile --------------------------------------------------------------------------

    /// A stored profile with `money` coins and the pet's eat need at `eat`.
    void StoreProfile(int money, float eat) {
        nlohmann::ordered_json record = {
            {"$type", "UserData"},
            {"DateTime", "2026-12-01T10:00:00+01:00"},
            {"ProgressItems",
             {{"$type", "List<ProgressItem>"},
              {"$values", {{{"$type", "ProgressItem"}, {"TypePopup", 0}, {"Fill", eat}}}}}},
            {"Money", money},
            {"SkinInfo",
             {{"$type", "SkinInfo"},
              {"AvaliableMaterials", {{"$type", "List<int>"}, {"$values", {0, 2}}}},
              {"AvaliableHats", {{"$type", "List<int>"}, {"$values", {0}}}},
              {"CurrentMaterial", 2},
              {"CurrentHat", 0}}}};
        store.SetString(core::DataJSON::Key, record.dump());
    }
    nlohmann::json Stored() {
        if (!store.HasKey(core::DataJSON::Key)) return {};
        return nlohmann::json::parse(store.GetString(core::DataJSON::Key));
    }
    std::optional<float> StoredEat() {
        nlohmann::json p = Stored();
        if (p.is_null()) return std::nullopt;
        for (const auto& item : p["ProgressItems"]["$values"])
            if (item["TypePopup"] == 0) return item["Fill"].get<float>();
        return std::nullopt;
    }
    int StoredMoney() {
        nlohmann::json p = Stored();
        return p.is_null() ? -1 : p["Money"].get<int>();
    }

    // ---- the round ------------------------------------------------------------------------------

    static GameObject* Rect(const std::string& name, Transform& parent, Vector2 anchor,
                            Vector2 position, Vector2 size) {
        GameObject* go = parent.gameObject().scene().CreateObject(name, &parent);
        RectTransform& rt = UiLayout::EnsureRectTransform(*go);
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return go;
    }
    static Text* Label(GameObject& go) {
        auto* t = go.AddComponent<Text>();
        t->raycastTarget = false;
        return t;
    }
    static Button* MakeButton(const std::string& name, Transform& parent, Vector2 anchor,
                              Vector2 position) {
        GameObject* go = Rect(name, parent, anchor, position, {220, 120});
        go->AddComponent<Image>();
        return go->AddComponent<Button>();
    }

    void BuildMap(Scene& scene, const MapOptions& o) {
        // Walls around a 16 x 10 room, and a short wall in the middle of the top half.
        struct Wall {
            Vector3 at;
            Vector3 size;
        };
        const Wall walls[] = {{{0, 1, -5.5f}, {17, 2, 1}},
                              {{0, 1, 5.5f}, {17, 2, 1}},
                              {{-8.5f, 1, 0}, {1, 2, 12}},
                              {{8.5f, 1, 0}, {1, 2, 12}},
                              {{0, 1, 3}, {0.6f, 2, 4}}};
        for (const Wall& w : walls) {
            GameObject* go = scene.CreateObject("Wall");
            go->transform().SetPosition(w.at);
            go->AddComponent<BoxCollider>()->size = w.size;
        }
        GameObject* floor = scene.CreateObject("NavFloor");
        floor->AddComponentWith<NavMeshSurface>([](NavMeshSurface& s) {
            s.size = {16, 0, 10};
            s.cellSize = 0.25f;
            s.agentRadius = 0.5f;
        });

        money = scene.CreateObject("ThisRoundMoney")
                    ->AddComponentWith<hunt::ThisRoundMoney>(
                        [&](hunt::ThisRoundMoney& m) { m._payForKill = o.payForKill; });
        scene.CreateObject("FMODE_Events")
            ->AddComponentWith<hunt::FMODE_Events>([](hunt::FMODE_Events& e) {
                e.PlayerKill = "event:/Hunt/Kill";
                e.PlayerSteps = "event:/Hunt/Step";
                e.DoorsClosed = "event:/Hunt/DoorClosed";
                e.DoorsOpened = "event:/Hunt/DoorOpened";
                e.VentEnter = "event:/Hunt/VentEnter";
                e.VentOut = "event:/Hunt/VentOut";
            });

        // The user interface.
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        Transform& ct = canvas->transform();
        killButton = MakeButton("KillButton", ct, {1, 0}, {-200, 150});
        GameObject* fillObject =
            Rect("KillFill", killButton->transform(), {0.5f, 0.5f}, {}, {220, 120});
        killFill = fillObject->AddComponent<Image>();
        killFill->raycastTarget = false;
        killFill->type = Image::Type::Filled;
        coolDownText =
            Label(*Rect("KillCoolDownText", killButton->transform(), {0.5f, 0.5f}, {}, {220, 120}));
        GameObject* stickObject = Rect("Joystick", ct, {0, 0}, {200, 200}, {240, 240});
        stickObject->AddComponent<Image>();
        joystick = stickObject->AddComponent<Joystick>();

        winPanel = Rect("WinPanel", ct, {0.5f, 0.5f}, {}, {1000, 700});
        winPanel->AddComponent<Image>();
        if (o.endScreens) {
            GameObject* popup =
                Rect("MoneyPopup", winPanel->transform(), {0.5f, 0.5f}, {0, 150}, {600, 200});
            popupMoneyText = Label(*popup);
            popup->AddComponentWith<hunt::PopupThisRoundMoney>(
                [&](hunt::PopupThisRoundMoney& p) { p.MoneyText = popupMoneyText; });
            GameObject* hunger =
                Rect("Hunger", winPanel->transform(), {0.5f, 0.5f}, {0, 0}, {600, 60});
            hungerImage = hunger->AddComponent<Image>();
            hungerImage->type = Image::Type::Filled;
            hunger->AddComponentWith<hunt::HungerManager>([&](hunt::HungerManager& h) {
                h._countHungerImage = hungerImage;
                h.MinusHungerFloat = o.minusHunger;
            });
            Button* home = MakeButton("HomeButton", winPanel->transform(), {0.5f, 0}, {-150, 100});
            auto* homeAction = home->gameObject().AddComponent<hunt::HomeButton>();
            Ref<hunt::HomeButton> homeRef = homeAction;
            home->onClick.Subscribe(home, [homeRef] {
                if (hunt::HomeButton* h = homeRef.get()) h->ButtonHome();
            });
            Button* restart =
                MakeButton("RestartButton", winPanel->transform(), {0.5f, 0}, {150, 100});
            auto* restartAction = restart->gameObject().AddComponent<hunt::RestartButton>();
            Ref<hunt::RestartButton> restartRef = restartAction;
            restart->onClick.Subscribe(restart, [restartRef] {
                if (hunt::RestartButton* r = restartRef.get()) r->RestartButtonPressed();
            });
        }
        winPanel->SetActive(false);
        GameObject* winCheck = scene.CreateObject("WinCheck");
        winCheck->AddComponentWith<hunt::WinPanel>(
            [&](hunt::WinPanel& w) { w.Winpanel = winPanel; });

        lostPanel = Rect("LostPanel", ct, {0.5f, 0.5f}, {}, {1000, 700});
        lostXpText = Label(*Rect("LostXp", lostPanel->transform(), {0.5f, 0.5f}, {}, {400, 100}));
        lostPanel->AddComponentWith<hunt::Popup_Fale_Manager>(
            [&](hunt::Popup_Fale_Manager& p) { p.EP_This_Round = lostXpText; });
        lostPanel->SetActive(false);

        // Task points, the crew and the imposter.
        points.clear();
        for (std::size_t i = 0; i < o.points.size(); ++i) {
            GameObject* p = scene.CreateObject("TaskPoint" + std::to_string(i));
            p->transform().SetPosition(o.points[i]);
            points.emplace_back(p);
        }
        crew.clear();
        for (int i = 0; i < o.crew; ++i) {
            std::vector<Vector3> starts = o.starts;
            if (starts.empty())
                starts = o.points.empty() ? std::vector<Vector3>{{0, 0, -2}} : o.points;
            Vector3 at = starts[static_cast<std::size_t>(i) % starts.size()];
            hunt::CrewmemberSettings settings;
            settings.drawn = false;
            crew.emplace_back(
                hunt::MakeCrewmember(scene, "Crewmember" + std::to_string(i), at, settings));
        }
        directions = scene.CreateObject("RandomDirectionForNPC")
                         ->AddComponentWith<hunt::RandomDirectionForNPC>(
                             [&](hunt::RandomDirectionForNPC& r) {
                                 r.ListOfDirectionPoints = points;
                                 for (const auto& n : crew) r.NPCCharacters.push_back(n);
                             });
        hunt::ImposterUi ui;
        ui.killButton = killButton;
        ui.killFill = killFill;
        ui.coolDownText = coolDownText;
        ui.joystick = joystick;
        imposter = hunt::MakeImposter(scene, {0, 0, -2}, ui, skin);
        kill = imposter.kill;
        kill->KillCoolDown = o.killCoolDown;
    }

    /// The round in a scene "Hunt" of its own, made the active scene.
    Scene* OpenRound(const MapOptions& o = {}) {
        Scene& scene = world.CreateScene("Hunt", [&](Scene& s) { BuildMap(s, o); });
        world.SetActiveScene(scene);
        round = &scene;
        return round;
    }
    /// Unloads the round opened last (for tests that play several rounds one after another).
    void CloseRound() {
        if (round) world.UnloadSceneAsync(*round);
        round = nullptr;
        world.RunFrames(3);
    }

    hunt::NPC& Crew(int i) { return *crew[static_cast<std::size_t>(i)]; }
    hunt::PlayerKillDetector& Detector(int i) {
        return *Crew(i).GetComponent<hunt::PlayerKillDetector>();
    }
    hunt::EnemyVision& Vision(int i) { return *Crew(i).GetComponent<hunt::EnemyVision>(); }
    GameObject& ImposterObject() { return *imposter.root; }

    /// Puts the imposter on crewmember `i` and steps one frame, so the contact begins.
    void Touch(int i) {
        ImposterObject().transform().SetPosition(Crew(i).transform().position());
        world.Step(0.02);
    }
    /// Moves the imposter far from everyone and steps one frame, so every contact ends.
    void Leave() {
        ImposterObject().transform().SetPosition({7, 0, 0});
        world.Step(0.02);
    }
    bool ClickKill() { return EventSystem::Current().ClickByName("KillButton").ok(); }

    Scene* round = nullptr;
    std::vector<Ref<hunt::NPC>> crew;
    std::vector<Ref<GameObject>> points;
    hunt::ImposterParts imposter;
    Ref<hunt::PlayerKillController> kill;
    Ref<hunt::ThisRoundMoney> money;
    Ref<hunt::RandomDirectionForNPC> directions;
    Ref<Button> killButton;
    Ref<Image> killFill;
    Ref<Text> coolDownText;
    Ref<Joystick> joystick;
    Ref<GameObject> winPanel;
    Ref<Text> popupMoneyText;
    Ref<Image> hungerImage;
    Ref<GameObject> lostPanel;
    Ref<Text> lostXpText;
};

}  // namespace hunttest
