#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_record.h"
#include "engine/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/ui/joystick.h"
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
#include "games/hub_hunt/scenes/hunt_scene.h"
#include "games/hub_hunt/scenes/hunt_sounds.h"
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
    float minusHunger = 0.05f;
    /// The round's vote and its timer, which most cases leave out.
    bool vote = false;
    bool timer = false;
};

/// The game's round on a small map: a room of 16 x 10 with walls and a navigation floor, task
/// points in the corners, a crew, the imposter in the middle, the HUD with the kill button, the
/// round's money (25 a kill), the end screens and the round's sounds; no doors, vents or ads. The
/// world's random generator is seeded.
class HuntTest : public hubtest::HubTest {
protected:
    HuntTest() { Random::InitState(7); }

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

    /// The room: walls around 16 x 10, a short wall in the middle of the top half, the navigation
    /// floor, the task points "TaskPoint<i>".
    static hub_hunt::HuntMap Room(const MapOptions& o) {
        hub_hunt::HuntMap map;
        map.build = [](Scene& scene) {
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
            scene.CreateObject("NavFloor")->AddComponentWith<NavMeshSurface>([](NavMeshSurface& s) {
                s.size = {16, 0, 10};
                s.cellSize = 0.25f;
                s.agentRadius = 0.5f;
            });
        };
        map.taskPoints = [points = o.points](Scene& scene) {
            std::vector<Ref<GameObject>> made;
            for (std::size_t i = 0; i < points.size(); ++i) {
                GameObject* p = scene.CreateObject("TaskPoint" + std::to_string(i));
                p->transform().SetPosition(points[i]);
                made.emplace_back(p);
            }
            return made;
        };
        std::vector<Vector3> starts = o.starts;
        if (starts.empty()) starts = o.points.empty() ? std::vector<Vector3>{{0, 0, -2}} : o.points;
        map.crewStarts = [starts](int crewSize) {
            std::vector<Vector3> places;
            for (int i = 0; i < crewSize; ++i)
                places.push_back(starts[static_cast<std::size_t>(i) % starts.size()]);
            return places;
        };
        map.imposterStart = {0, 0, -2};
        return map;
    }

    /// Builds the round into `scene` through the game's builder and keeps its parts.
    void BuildMap(Scene& scene, const MapOptions& o) {
        hub_hunt::HuntRoundOptions options;
        options.crewSize = o.crew;
        options.payForKill = o.payForKill;
        options.killCoolDown = o.killCoolDown;
        options.minusHunger = o.minusHunger;
        options.walkSpeed = 4;
        options.map = Room(o);
        options.skin = &skin;
        options.vote = o.vote;
        options.timer = o.timer;
        options.ads = false;
        parts = hub_hunt::BuildHuntRound(scene, options);

        points = parts.taskPoints;
        crew = parts.crew;
        imposter = parts.imposter;
        kill = imposter.kill;
        money = parts.money;
        directions = parts.directions;
        killButton = parts.hud.imposter.killButton;
        killFill = parts.hud.imposter.killFill;
        coolDownText = parts.hud.imposter.coolDownText;
        joystick = parts.hud.imposter.joystick;
        winPanel = parts.ends.win;
        popupMoneyText = parts.ends.winMoneyText;
        hungerImage = parts.ends.hungerFill;
        lostPanel = parts.ends.lost;
        lostXpText = parts.ends.lostXp;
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
    hub_hunt::HuntRound parts;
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
