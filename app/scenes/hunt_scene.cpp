#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "app/build_list.h"
#include "app/scenes/ui_kit.h"
#include "core/profile/player_skin.h"
#include "engine/input/joystick.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/looks.h"
#include "engine/render/render_settings.h"
#include "engine/render/shape_renderer.h"
#include "games/hub_hunt/hunt/decision_script.h"
#include "games/hub_hunt/hunt/ejection_end.h"
#include "games/hub_hunt/hunt/enemy_vision.h"
#include "games/hub_hunt/hunt/fmode_events.h"
#include "games/hub_hunt/hunt/free_continue_script.h"
#include "games/hub_hunt/hunt/home_button.h"
#include "games/hub_hunt/hunt/hunger_manager.h"
#include "games/hub_hunt/hunt/hunt_prefabs.h"
#include "games/hub_hunt/hunt/npc.h"
#include "games/hub_hunt/hunt/player_kill_controller.h"
#include "games/hub_hunt/hunt/popup_fale_manager.h"
#include "games/hub_hunt/hunt/popup_this_round_money.h"
#include "games/hub_hunt/hunt/random_direction_for_npc.h"
#include "games/hub_hunt/hunt/restart_button.h"
#include "games/hub_hunt/hunt/round_rewarded_units.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "games/hub_hunt/hunt/vent_audio.h"
#include "games/hub_hunt/hunt/win_panel.h"
#include "games/hub_hunt/round/round_prefabs.h"
#include "games/hub_hunt/round/time_over.h"
#include "games/hub_hunt/vents/vent_prefabs.h"
#include "services/ads/baner.h"

namespace app {

using namespace engine;

namespace {

// The designer's values of the round.
struct HuntSettings {
    int crewSize = 6;
    int payForKill = 25;
    float killCoolDown = 10;
    float walkSpeed = 4.5f;
    float crewSpeed = 2.2f;
    float minusHunger = 0.05f;
    float cameraSize = 9;
};

// The ship seen from above: x to the right, z up the screen, six rooms of 12 x 11 in two rows,
// joined by doorways 3 wide.
constexpr float kHalfWidth = 18;
constexpr float kHalfDepth = 11;
constexpr float kWall = 0.6f;
constexpr float kWallHeight = 2.5f;
constexpr float kRoomWidth = 12;
constexpr float kRoomDepth = 11;
// The cafeteria's table: its centre and the side of its square top.
constexpr float kTableX = 0;
constexpr float kTableZ = 6;
constexpr float kTableSide = 2.4f;

const Color kSpace = Color::FromRGB(8, 10, 22);
const Color kWallColor = Color::FromRGB(34, 38, 52);
const Color kWallEdge = Color::FromRGB(90, 100, 130);
const Color kConsole = Color::FromRGB(250, 210, 70);
const Color kPanel = Color::FromRGB(20, 24, 40, 225);
const Color kKillRed = Color::FromRGB(200, 40, 50);
const Color kGold = Color::FromRGB(255, 214, 64);

struct Room {
    const char* name;
    float x, z;  // centre
    Color floor;
};
const Room kRooms[] = {
    {"MEDBAY", -12, 5.5f, Color::FromRGB(64, 96, 110)},
    {"CAFETERIA", 0, 5.5f, Color::FromRGB(92, 88, 110)},
    {"NAVIGATION", 12, 5.5f, Color::FromRGB(60, 80, 120)},
    {"ELECTRICAL", -12, -5.5f, Color::FromRGB(104, 96, 64)},
    {"STORAGE", 0, -5.5f, Color::FromRGB(88, 84, 80)},
    {"REACTOR", 12, -5.5f, Color::FromRGB(110, 70, 70)},
};

// A crewmember colour for each seat, none of them the hub's first (the player's usual red).
const Color kCrewColors[] = {
    Color::FromRGB(40, 80, 220),   Color::FromRGB(40, 170, 70),  Color::FromRGB(240, 140, 30),
    Color::FromRGB(240, 230, 70),  Color::FromRGB(150, 70, 200), Color::FromRGB(60, 210, 210),
    Color::FromRGB(240, 130, 190), Color::FromRGB(120, 80, 50),  Color::FromRGB(235, 235, 235),
    Color::FromRGB(70, 70, 80),
};

ShapeRenderer* Shape(GameObject& go, ShapeKind kind, Vector2 size, Color color, int order,
                     float cornerRadius = 0) {
    return ShapeRenderer::Add(go, kind, size, color, order, {}, cornerRadius);
}

GameObject* Place(Scene& scene, const std::string& name, Vector3 at) {
    GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition(at);
    return go;
}

// A solid wall from (x0, z0) to (x1, z1) along one axis: blocks the walker, the navigation
// floor and sight.
void AddWall(Scene& scene, float x0, float z0, float x1, float z1) {
    float sx = std::max(std::fabs(x1 - x0), kWall), sz = std::max(std::fabs(z1 - z0), kWall);
    GameObject* wall = Place(scene, "Wall", {(x0 + x1) / 2, kWallHeight / 2, (z0 + z1) / 2});
    wall->AddComponent<BoxCollider>()->size = {sx, kWallHeight, sz};
    ShapeRenderer* r = Shape(*wall, ShapeKind::Rectangle, {sx, sz}, kWallColor, -5, 0.1f);
    r->outlineWidth = 0.06f;
    r->outlineColor = kWallEdge;
}

// A wall along x at `z` from x0 to x1, open at each listed doorway centre.
void WallAlongX(Scene& scene, float z, float x0, float x1, std::vector<float> doors) {
    float at = x0;
    for (float d : doors) {
        AddWall(scene, at, z, d - 1.5f, z);
        at = d + 1.5f;
    }
    AddWall(scene, at, z, x1, z);
}

void WallAlongZ(Scene& scene, float x, float z0, float z1, std::vector<float> doors) {
    float at = z0;
    for (float d : doors) {
        AddWall(scene, x, at, x, d - 1.5f);
        at = d + 1.5f;
    }
    AddWall(scene, x, at, x, z1);
}

void BuildShip(Scene& scene) {
    for (const Room& room : kRooms) {
        GameObject* floor = Place(scene, std::string("Floor") + room.name, {room.x, 0, room.z});
        Shape(*floor, ShapeKind::Rectangle, {kRoomWidth, kRoomDepth}, room.floor, -30);
        // Tiles, so walking reads as movement.
        for (int i = -2; i <= 2; ++i) {
            GameObject* seam = scene.CreateObject("Seam", &floor->transform());
            seam->transform().localPosition = {static_cast<float>(i) * 2.4f, 0, 0};
            Shape(*seam, ShapeKind::Rectangle, {0.05f, 10.6f}, Looks::Shade(room.floor, 0.85f),
                  -29);
        }
        GameObject* label =
            Place(scene, std::string("Label") + room.name, {room.x, 0, room.z + 4.4f});
        ShapeRenderer* text = Shape(*label, ShapeKind::Rectangle, {4.6f, 0.9f},
                                    Looks::Shade(room.floor, 0.7f), -28, 0.3f);
        text->text = room.name;
        text->textSize = 0.55f;
        text->textColor = Color::FromRGB(230, 235, 245);
    }
    // Outer hull and the walls between the rooms.
    WallAlongX(scene, kHalfDepth, -kHalfWidth, kHalfWidth, {});
    WallAlongX(scene, -kHalfDepth, -kHalfWidth, kHalfWidth, {});
    WallAlongZ(scene, -kHalfWidth, -kHalfDepth, kHalfDepth, {});
    WallAlongZ(scene, kHalfWidth, -kHalfDepth, kHalfDepth, {});
    WallAlongX(scene, 0, -kHalfWidth, kHalfWidth, {-12, 0, 12});
    WallAlongZ(scene, -6, 0, kHalfDepth, {5});
    WallAlongZ(scene, 6, 0, kHalfDepth, {5});
    WallAlongZ(scene, -6, -kHalfDepth, 0, {-5.5f});
    WallAlongZ(scene, 6, -kHalfDepth, 0, {-5.5f});
    // The cafeteria's table stands in the way.
    GameObject* table = Place(scene, "Table", {kTableX, 0.5f, kTableZ});
    table->AddComponent<BoxCollider>()->size = {kTableSide, 1, kTableSide};
    Shape(*table, ShapeKind::Circle, {2.8f, 2.8f}, Color::FromRGB(120, 130, 160), -6);
    Shape(*table, ShapeKind::Circle, {0.5f, 0.5f}, Color::FromRGB(210, 40, 40), -6);

    GameObject* nav = Place(scene, "NavMeshSurface", {0, 0, 0});
    nav->AddComponentWith<NavMeshSurface>([](NavMeshSurface& s) {
        s.size = {2 * kHalfWidth, 0, 2 * kHalfDepth};
        s.cellSize = 0.25f;
        s.agentRadius = 0.5f;
    });
}

// Two task consoles per room, away from the doorways.
std::vector<Ref<GameObject>> BuildTaskPoints(Scene& scene) {
    std::vector<Ref<GameObject>> points;
    const Vector2 offsets[] = {{-3.2f, 2.2f}, {3.4f, -2.6f}};
    for (const Room& room : kRooms) {
        for (Vector2 o : offsets) {
            GameObject* p =
                Place(scene, std::string("Task") + room.name, {room.x + o.x, 0, room.z + o.y});
            // The console sits beside the spot the crewmember stands on.
            GameObject* console = scene.CreateObject("Console", &p->transform());
            console->transform().localPosition = {0, 0, 0.9f};
            Shape(*console, ShapeKind::Rectangle, {1.1f, 0.5f}, kConsole, -7, 0.1f);
            Shape(*p, ShapeKind::Circle, {0.9f, 0.45f}, Color::FromRGB(255, 255, 255, 40), -27);
            points.emplace_back(p);
        }
    }
    return points;
}

struct Hud {
    hunt::ImposterUi imposter;
    Transform* canvas = nullptr;
};

Hud BuildHud(Scene& scene) {
    Hud hud;
    GameObject* canvas = ui::MakeCanvas(scene, "Canvas");
    Transform& ct = canvas->transform();
    hud.canvas = &ct;

    // Top left: the banner takes the top right corner.
    GameObject* hint = ui::MakeRect("Hint", ct, {0, 1}, {560, -60}, {1040, 80});
    ui::AddImage(*hint, kPanel)->sprite = "round";
    ui::AddText(*hint, "Move with the stick or WASD. Touch a crewmember, then KILL.", 32);

    // The stick, bottom left.
    GameObject* stick = ui::MakeRect("Joystick", ct, {0, 0}, {260, 260}, {320, 320});
    ui::AddImage(*stick, Color::FromRGB(255, 255, 255, 50))->sprite = "circle";
    GameObject* knob =
        ui::MakeRect("JoystickHandle", stick->transform(), {0.5f, 0.5f}, {}, {140, 140});
    Image* knobImage = ui::AddImage(*knob, Color::FromRGB(255, 255, 255, 150));
    knobImage->sprite = "knob";
    knobImage->raycastTarget = false;
    auto* joystick = stick->AddComponent<Joystick>();
    joystick->handle = knob->GetComponent<RectTransform>();
    hud.imposter.joystick = joystick;

    // The kill button, bottom right: its fill shows the cool-down passing, its text the seconds.
    Button* kill =
        ui::MakeButton("KillButton", ct, {1, 0}, {-240, 240}, {300, 300}, "KILL", kKillRed);
    kill->GetComponent<Image>()->sprite = "circle";
    kill->colors.disabledColor = Color::FromRGB(110, 110, 120, 200);
    kill->colors.fadeDuration = 0.05f;
    GameObject* fill = ui::MakeFill("KillButtonFill", kill->transform());
    Image* fillImage = ui::AddImage(*fill, Color::FromRGB(255, 255, 255, 90));
    fillImage->sprite = "circle";
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Radial360;
    fillImage->SetFillAmount(0);
    fillImage->raycastTarget = false;
    GameObject* countdown =
        ui::MakeRect("KillButtonCoolDown", kill->transform(), {0.5f, 0.5f}, {0, -85}, {260, 90});
    Text* coolDown = ui::AddText(*countdown, "", 64, Color::white());
    hud.imposter.killButton = kill;
    hud.imposter.killFill = fillImage;
    hud.imposter.coolDownText = coolDown;
    return hud;
}

void AddEndButtons(Transform& panel) {
    Button* home = ui::MakeButton("HomeButton", panel, {0.5f, 0}, {-220, 110}, {380, 120}, "Home",
                                  Color::FromRGB(70, 130, 220));
    auto* homeAction = home->gameObject().AddComponent<hunt::HomeButton>();
    Ref<hunt::HomeButton> homeRef = homeAction;
    home->onClick.Subscribe(home, [homeRef] {
        if (hunt::HomeButton* h = homeRef.get()) h->ButtonHome();
    });
    Button* restart = ui::MakeButton("RestartButton", panel, {0.5f, 0}, {220, 110}, {380, 120},
                                     "Play again", Color::FromRGB(60, 170, 90));
    auto* restartAction = restart->gameObject().AddComponent<hunt::RestartButton>();
    Ref<hunt::RestartButton> restartRef = restartAction;
    restart->onClick.Subscribe(restart, [restartRef] {
        if (hunt::RestartButton* r = restartRef.get()) r->RestartButtonPressed();
    });
}

// The end screens on a canvas above the HUD: the win panel with its money popup and the hunger
// display, and the lost panel (the round timer shows it).
struct EndScreens {
    GameObject* win = nullptr;
    GameObject* lost = nullptr;
    GameObject* moneyPopup = nullptr;
    Transform* canvas = nullptr;
};

EndScreens BuildEndScreens(Scene& scene, const HuntSettings& settings) {
    EndScreens out;
    GameObject* canvas = ui::MakeCanvas(scene, "EndCanvas", 10);
    Transform& ct = canvas->transform();
    out.canvas = &ct;

    GameObject* win = ui::MakeFill("WinPanel", ct);
    ui::AddImage(*win, Color::FromRGB(0, 0, 0, 170));
    GameObject* box = ui::MakeRect("WinBox", win->transform(), {0.5f, 0.5f}, {}, {1100, 760});
    ui::AddImage(*box, Color::FromRGB(30, 36, 66))->sprite = "round";
    Transform& b = box->transform();
    ui::AddText(*ui::MakeRect("WinTitle", b, {0.5f, 1}, {0, -90}, {1000, 130}), "VICTORY", 110,
                kKillRed);
    ui::AddText(*ui::MakeRect("WinSubtitle", b, {0.5f, 1}, {0, -180}, {1000, 70}),
                "The crew never saw it coming.", 40);

    GameObject* popup = ui::MakeRect("MoneyPopup", b, {0.5f, 0.5f}, {0, 60}, {700, 120});
    ui::AddImage(*popup, Color::FromRGB(50, 56, 96))->sprite = "round";
    ui::AddText(
        *ui::MakeRect("MoneyPopupLabel", popup->transform(), {0, 0.5f}, {190, 0}, {340, 100}),
        "Coins earned", 44, Color::white(), TextAnchor::MiddleLeft);
    Text* moneyText = ui::AddText(
        *ui::MakeRect("MoneyText", popup->transform(), {1, 0.5f}, {-150, 0}, {260, 100}), "0", 70,
        kGold, TextAnchor::MiddleRight);
    popup->AddComponentWith<hunt::PopupThisRoundMoney>(
        [&](hunt::PopupThisRoundMoney& p) { p.MoneyText = moneyText; });
    out.moneyPopup = popup;

    GameObject* hunger = ui::MakeRect("Hunger", b, {0.5f, 0.5f}, {0, -90}, {700, 120});
    ui::AddText(*ui::MakeRect("HungerLabel", hunger->transform(), {0.5f, 1}, {0, -20}, {700, 50}),
                "Your pet's food", 36);
    GameObject* bar = ui::MakeRect("HungerBar", hunger->transform(), {0.5f, 0}, {0, 35}, {640, 44});
    ui::AddImage(*bar, Color::FromRGB(60, 64, 90));
    Image* hungerFill =
        ui::AddImage(*ui::MakeFill("HungerFill", bar->transform()), Color::FromRGB(240, 150, 60));
    hungerFill->type = Image::Type::Filled;
    hungerFill->fillMethod = Image::FillMethod::Horizontal;
    hunger->AddComponentWith<hunt::HungerManager>([&](hunt::HungerManager& h) {
        h._countHungerImage = hungerFill;
        h.MinusHungerFloat = settings.minusHunger;
    });
    AddEndButtons(b);
    win->SetActive(false);

    GameObject* lost = ui::MakeFill("LostPanel", ct);
    ui::AddImage(*lost, Color::FromRGB(0, 0, 0, 190));
    GameObject* lostBox = ui::MakeRect("LostBox", lost->transform(), {0.5f, 0.5f}, {}, {1000, 600});
    ui::AddImage(*lostBox, Color::FromRGB(50, 24, 30))->sprite = "round";
    ui::AddText(*ui::MakeRect("LostTitle", lostBox->transform(), {0.5f, 1}, {0, -100}, {900, 120}),
                "DEFEAT", 100, Color::white());
    Text* xp =
        ui::AddText(*ui::MakeRect("LostXp", lostBox->transform(), {0.5f, 0.5f}, {0, 20}, {900, 90}),
                    "0", 60, kGold);
    lost->AddComponentWith<hunt::Popup_Fale_Manager>(
        [&](hunt::Popup_Fale_Manager& p) { p.EP_This_Round = xp; });
    AddEndButtons(lostBox->transform());
    lost->SetActive(false);
    out.win = win;
    out.lost = lost;
    return out;
}

template <class Unit, class Fn>
Button* AdButton(const std::string& name, Transform& parent, Vector2 position,
                 const std::string& label, Unit* unit, Fn show) {
    Button* b = ui::MakeButton(name, parent, {0.5f, 0}, position, {380, 120}, label,
                               Color::FromRGB(220, 150, 40));
    Ref<Unit> ref = unit;
    b->onClick.Subscribe(b, [ref, show] {
        if (Unit* u = ref.get()) (u->*show)();
    });
    return b;
}

struct RoundUnits {
    hunt::InterstitialRewardedAd* interstitial = nullptr;
    hunt::InterstitialRewardedAdForTime* interstitialForTime = nullptr;
    hunt::RewAds* rew = nullptr;
    hunt::RewAdsForTime* rewForTime = nullptr;
    hunt::RewardedAdsToMultiply* multiply = nullptr;
};

RoundUnits BuildRewardedUnits(Scene& scene) {
    GameObject* go = scene.CreateObject("RewardedUnits");
    RoundUnits u;
    u.interstitial = go->AddComponent<hunt::InterstitialRewardedAd>();
    u.interstitialForTime = go->AddComponent<hunt::InterstitialRewardedAdForTime>();
    u.rew = go->AddComponent<hunt::RewAds>();
    u.rewForTime = go->AddComponent<hunt::RewAdsForTime>();
    u.multiply = go->AddComponent<hunt::RewardedAdsToMultiply>();
    return u;
}

// A continue panel: the countdown closes it; the free button continues with `behaviour`
// ("Decision" or "Time"), the two ad buttons through the round's units.
template <class Rewarded, class Interstitial>
GameObject* BuildContinuePanel(Transform& ct, const std::string& name, const std::string& title,
                               const std::string& behaviour, Rewarded* rewarded,
                               void (Rewarded::*showRewarded)(), Interstitial* interstitial,
                               void (Interstitial::*showInterstitial)()) {
    GameObject* panel = ui::MakeFill(name, ct);
    ui::AddImage(*panel, Color::FromRGB(0, 0, 0, 180));
    GameObject* box = ui::MakeRect(name + "Box", panel->transform(), {0.5f, 0.5f}, {}, {1000, 640});
    ui::AddImage(*box, Color::FromRGB(30, 36, 66))->sprite = "round";
    Transform& b = box->transform();
    ui::AddText(*ui::MakeRect(name + "Title", b, {0.5f, 1}, {0, -90}, {900, 110}), title, 64);
    GameObject* bar = ui::MakeRect(name + "Countdown", b, {0.5f, 1}, {0, -190}, {700, 36});
    ui::AddImage(*bar, Color::FromRGB(60, 64, 90));
    Image* fill = ui::AddImage(*ui::MakeFill(name + "CountdownFill", bar->transform()), kGold);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    auto* script =
        panel->AddComponentWith<hunt::Free_Continue_Script>([&](hunt::Free_Continue_Script& f) {
            f.ContinueGO = panel;
            f.Time = fill;
        });
    Button* free = ui::MakeButton(name + "Free", b, {0.5f, 0}, {0, 330}, {520, 120},
                                  "Continue for free", Color::FromRGB(60, 170, 90));
    Ref<hunt::Free_Continue_Script> ref = script;
    free->onClick.Subscribe(free, [ref, behaviour] {
        if (hunt::Free_Continue_Script* s = ref.get()) s->ClickCountinue(behaviour);
    });
    AdButton(name + "Ad", b, {-220, 120}, "Watch an ad", rewarded, showRewarded);
    AdButton(name + "AdPlus", b, {220, 120}, "Watch an ad+", interstitial, showInterstitial);
    panel->SetActive(false);
    return panel;
}

// The decision panel over the round: the vote plays out in its clips.
hunt::DecisionPanelParts BuildDecisionPanel(Transform& ct) {
    GameObject* panel = ui::MakeFill("DecisionPanel", ct);
    ui::AddImage(*panel, Color::FromRGB(10, 14, 40, 200));
    ui::AddText(
        *ui::MakeRect("DecisionTitle", panel->transform(), {0.5f, 0.5f}, {0, 80}, {1400, 140}),
        "A BODY WAS FOUND", 96, kKillRed);
    ui::AddText(
        *ui::MakeRect("DecisionSubtitle", panel->transform(), {0.5f, 0.5f}, {0, -40}, {1400, 80}),
        "The crew votes...", 48);
    return hunt::AddDecisionPanel(*panel);
}

// The ship's doorways, each closed by two doors sliding apart: along the middle wall (x) and the
// side walls (z).
std::vector<hunt::DoorPlacement> DoorsAlongX(float x, float z) {
    return {{{x + 0.75f, 0, z}, 90}, {{x - 0.75f, 0, z}, -90}};
}
std::vector<hunt::DoorPlacement> DoorsAlongZ(float x, float z) {
    return {{{x, 0, z + 0.75f}, 0}, {{x, 0, z - 0.75f}, 180}};
}

void BuildDoorsAndSabotage(Scene& scene, Transform& ct) {
    // The sabotage buttons come first, so they start locked for 10 s with the doors.
    hunt::SabotageButtonsSettings sabotage;
    sabotage.anchor = {0, 1};
    sabotage.firstPosition = {110, -200};
    hunt::MakeSabotageButtons(ct, sabotage);

    hunt::DoorGroupSettings top;
    top.name = "DoorsCafeteria";
    for (auto d : {DoorsAlongZ(-6, 5), DoorsAlongZ(6, 5), DoorsAlongX(0, 0)})
        top.doors.insert(top.doors.end(), d.begin(), d.end());
    top.doorSize = {0.3f, 1.5f};
    top.buttonPosition = {-150, 520};
    top.buttonLabel = "Up";
    hunt::MakeDoorGroup(scene, ct, top);

    hunt::DoorGroupSettings bottom;
    bottom.name = "DoorsStorage";
    for (auto d : {DoorsAlongZ(-6, -5.5f), DoorsAlongZ(6, -5.5f)})
        bottom.doors.insert(bottom.doors.end(), d.begin(), d.end());
    bottom.doorSize = {0.3f, 1.5f};
    bottom.buttonPosition = {-340, 520};
    bottom.buttonLabel = "Down";
    hunt::MakeDoorGroup(scene, ct, bottom);
}

// Where the crew stand at the start. The first ten seats stand in two lines, in the cafeteria
// and the storage; a larger crew fills the rooms in turn, each seat on a jittered grid over the
// room's floor, so a big crew does not pile up on a few spots.
constexpr int kLineSeats = 10;
// Kept this far from a room's wall lines: half a wall and the agent's radius, with some to spare.
constexpr float kRoomMargin = 1.0f;

// Fractions of a grid cell, so a jittered spot stays inside its own cell.
const Vector2 kJitter[] = {{0.2f, -0.1f}, {-0.25f, 0.15f}, {0.05f, 0.3f}, {-0.1f, -0.25f},
                           {0.3f, 0.05f}, {-0.3f, -0.05f}, {0.1f, 0.2f}};

bool ClearOfTable(float x, float z) {
    // The table's box with a crewmember's width around it.
    const float reach = kTableSide / 2 + 0.8f;
    return std::fabs(x - kTableX) > reach || std::fabs(z - kTableZ) > reach;
}

// At least `count` spots over `room`'s floor (off the table), in rows from the back wall.
std::vector<Vector3> RoomSpots(const Room& room, int roomIndex, int count) {
    const float w = kRoomWidth - 2 * kRoomMargin, d = kRoomDepth - 2 * kRoomMargin;
    const float x0 = room.x - w / 2, z0 = room.z - d / 2;
    int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * w / d))));
    int rows = std::max(1, (count + cols - 1) / cols);
    for (;;) {
        std::vector<Vector3> spots;
        const float cw = w / static_cast<float>(cols), cd = d / static_cast<float>(rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                Vector2 j = kJitter[static_cast<std::size_t>(c * 3 + r * 5 + roomIndex) %
                                    std::size(kJitter)];
                float x = x0 + (static_cast<float>(c) + 0.5f + j.x) * cw;
                float z = z0 + d - (static_cast<float>(r) + 0.5f + j.y) * cd;
                if (ClearOfTable(x, z)) spots.push_back({x, 0, z});
            }
        }
        if (static_cast<int>(spots.size()) >= count) return spots;
        // Too few left after the table: a finer grid, split along the coarser side.
        (cw > cd ? cols : rows) += 1;
    }
}

std::vector<Vector3> CrewStartPlaces(int crewSize) {
    std::vector<Vector3> places;
    for (int i = 0; i < std::min(crewSize, kLineSeats); ++i) {
        float x = -3.0f + 1.5f * static_cast<float>(i % 5);
        float z = (i / 5) % 2 == 0 ? 3.2f : -3.4f;
        places.push_back({x, 0, z});
    }
    const int rest = crewSize - kLineSeats;
    if (rest <= 0) return places;
    const int rooms = static_cast<int>(std::size(kRooms));
    std::vector<std::vector<Vector3>> spots;
    std::vector<int> inRoom;
    for (int r = 0; r < rooms; ++r) {
        int count = rest / rooms + (r < rest % rooms ? 1 : 0);
        inRoom.push_back(count);
        spots.push_back(count > 0 ? RoomSpots(kRooms[r], r, count) : std::vector<Vector3>{});
    }
    for (int k = 0; k < rest; ++k) {
        const int r = k % rooms, slot = k / rooms;
        const auto& room = spots[static_cast<std::size_t>(r)];
        // Spread over the whole grid when the table left spare spots.
        const std::size_t at = static_cast<std::size_t>(slot) * room.size() /
                               static_cast<std::size_t>(inRoom[static_cast<std::size_t>(r)]);
        places.push_back(room[at]);
    }
    return places;
}

// The round's banner asks for its ad when the round starts.
class BannerAtStart : public Component {
public:
    Ref<services::Baner> banner;

protected:
    void Start() override {
        if (services::Baner* b = banner.get()) b->LoadAd();
    }
};

}  // namespace

void HuntSceneBuilder::operator()(Scene& scene) const {
    (*this)(scene, HuntRoundOptions{});
}

// The crew hunt: the player's imposter (in the hub's look) among a crew on their tasks; kill
// them with the kill button until one is left, collect the round's coins and go home.
void HuntSceneBuilder::operator()(Scene& scene, const HuntRoundOptions& options) const {
    HuntSettings settings;
    settings.crewSize = options.crewSize;
    RenderSettings::AddTo(scene, Projection::TopDown3D);
    BuildShip(scene);
    std::vector<Ref<GameObject>> points = BuildTaskPoints(scene);

    scene.CreateObject("ThisRoundMoney")
        ->AddComponentWith<hunt::ThisRoundMoney>(
            [&](hunt::ThisRoundMoney& m) { m._payForKill = settings.payForKill; });
    scene.CreateObject("FMODE_Events")
        ->AddComponentWith<hunt::FMODE_Events>([](hunt::FMODE_Events& e) {
            e.PlayerSteps = "event:/Hunt/PlayerSteps";
            e.PlayerKill = "event:/Hunt/PlayerKill";
            e.VentOut = "event:/Hunt/VentOut";
            e.VentEnter = "event:/Hunt/VentEnter";
            e.DoorsClosed = "event:/Hunt/DoorsClosed";
            e.DoorsOpened = "event:/Hunt/DoorsOpened";
            e.KillBodyFound = "event:/Hunt/KillBodyFound";
            e.SurviveSound = "event:/Hunt/SurviveSound";
            e.EjectSound = "event:/Hunt/EjectSound";
            e.SabotageSound = "event:/Hunt/SabotageSound";
        });
    auto* banner = scene.CreateObject("Banner")->AddComponent<services::Baner>();
    scene.CreateObject("BannerLoader")->AddComponent<BannerAtStart>()->banner = banner;

    Hud hud = BuildHud(scene);
    EndScreens ends = BuildEndScreens(scene, settings);
    GameObject* winPanel = ends.win;
    scene.CreateObject("WinCheck")->AddComponentWith<hunt::WinPanel>([&](hunt::WinPanel& w) {
        w.Winpanel = winPanel;
    });
    BuildDoorsAndSabotage(scene, *hud.canvas);

    // One network of three vents; the kill button hides while the imposter is inside.
    hunt::VentNetworkSettings vents;
    vents.positions = {{-8.5f, 0, 9}, {9, 0, -9}, {-2.5f, 0, -8.5f}};
    vents.ventSize = {1.4f, 0.9f};
    vents.buttonsForDisable = {Ref<GameObject>(&hud.imposter.killButton->gameObject())};
    vents.enterPosition = {-520, 330};
    vents.exitPosition = {-520, 130};
    hunt::MakeVentNetwork(scene, *hud.canvas, vents);

    // The vote, the clock and the continues, over the HUD and under the end screens.
    GameObject* roundCanvas = ui::MakeCanvas(scene, "RoundCanvas", 5);
    Transform& rc = roundCanvas->transform();
    RoundUnits units = BuildRewardedUnits(scene);
    // The timer first: the panels it opens draw over its time-over panel.
    hunt::RoundTimerSettings timer;
    timer.position = {0, -150};
    timer.moneyPanel = winPanel;
    hunt::RoundTimerParts clock = hunt::MakeRoundTimer(rc, timer);
    hunt::DecisionPanelParts decision = BuildDecisionPanel(rc);
    GameObject* decisionContinue =
        BuildContinuePanel(rc, "DecisionContinuePanel", "Ejected! Continue?", "Decision", units.rew,
                           &hunt::RewAds::ShowRewardedAd, units.interstitial,
                           &hunt::InterstitialRewardedAd::ShowRewardedInterstitialAd);
    GameObject* timeContinue = BuildContinuePanel(
        rc, "TimeContinuePanel", "Time is up! Continue?", "Time", units.rewForTime,
        &hunt::RewAdsForTime::ShowRewardedAd, units.interstitialForTime,
        &hunt::InterstitialRewardedAdForTime::ShowRewardedInterstitialAdForTime);
    decision.decision->Free_ContinuePanel = decisionContinue;
    // An ejection the player does not continue from ends the round on the lost panel.
    scene.CreateObject("EjectionEnd")
        ->AddComponentWith<hunt::EjectionEnd>([&](hunt::EjectionEnd& e) {
            e.decision = decision.decision;
            e.continuePanel = decisionContinue;
            e.lostPanel = ends.lost;
        });
    decision.decision->PopupMoneyPanel = winPanel;
    clock.timeOver->Free_ContinuePanel = timeContinue;
    clock.timeOver->DecisionPanel = decision.panel;
    // Below the win box: the ad that triples the round's coins.
    AdButton("MultiplyButton", ends.win->transform(), {0, 70}, "x3 coins (ad)", units.multiply,
             &hunt::RewardedAdsToMultiply::ShowRewardedAdForMultiply);

    // The crew start in the cafeteria and the storage, spread out; the imposter between them.
    std::vector<Ref<hunt::NPC>> crew;
    const std::vector<Vector3> starts = CrewStartPlaces(settings.crewSize);
    for (int i = 0; i < settings.crewSize; ++i) {
        hunt::CrewmemberSettings c;
        c.color = kCrewColors[static_cast<std::size_t>(i) % std::size(kCrewColors)];
        c.speed = settings.crewSpeed;
        crew.emplace_back(hunt::MakeCrewmember(scene, "Crewmember" + std::to_string(i + 1),
                                               starts[static_cast<std::size_t>(i)], c));
        crew.back()->GetComponent<hunt::EnemyVision>()->DecisionPanel = decision.panel;
    }
    scene.CreateObject("RandomDirectionForNPC")
        ->AddComponentWith<hunt::RandomDirectionForNPC>([&](hunt::RandomDirectionForNPC& r) {
            r.ListOfDirectionPoints = points;
            r.NPCCharacters = crew;
        });

    hunt::ImposterParts imposter = hunt::MakeImposter(
        scene, {0, 0, -7.5f}, hud.imposter, core::PlayerSkin::Shared(), settings.walkSpeed);
    imposter.kill->KillCoolDown = settings.killCoolDown;

    // The camera rides with the imposter, after its visible body.
    GameObject* cam = scene.CreateObject("Main Camera", &imposter.root->transform());
    cam->SetTag("MainCamera");
    cam->transform().localPosition = {0, 10, 0};
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = settings.cameraSize;
    camera->backgroundColor = kSpace;
}

}  // namespace app
