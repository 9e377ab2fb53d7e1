/*
 * Builds the tutorial scene in one pass: ground, sounds, camera, two fighters, the box with its
 * shadow, the arrow, the HUD and last the round manager. Camera, box, shadow and arrow are placed
 * from the player's spot, so moving that constant moves them along, while the enemy's spot is a
 * separate constant. The order matters where one object is handed to another: the camera gets the
 * player once it exists, and the hints need the HUD's transform as their parent.
 */
#include "engine/object/layer_mask.h"
#include "engine/physics/box_collider.h"
#include "engine/render/render_settings.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kit.h"
#include "games/bot_arena/drops/box_air.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/scenes/arena_panels.h"
#include "games/bot_arena/scenes/arena_prefabs.h"
#include "games/bot_arena/scenes/arena_scenes.h"
#include "games/bot_arena/view/camera_movement.h"

namespace bot_arena {

using namespace engine;
namespace arena = Minigames::Skarnvale::Scripts;

namespace {

constexpr Vector3 kPlayerSpot{0, 0, -2};
constexpr Vector3 kEnemySpot{2.6f, 0, -2};

void Hint(Transform& gui, const char* name, const char* text) {
    GameObject* go = ui::MakeRect(name, gui, {0.5f, 0.5f}, {}, {1400, 100});
    ui::AddText(*go, text, 60, Color::FromRGB(30, 30, 40));
    // The hint is kept out of view by its position, not by being deactivated, so showing it means
    // moving it back.
    go->transform().localPosition = {9999, 0, 0};
}

}  // namespace

void BuildTutorialScene(Scene& scene) {
    RenderSettings::AddTo(scene, Projection::TopDown3D);
    ArenaRoundOptions ground;
    ground.layout = WalledSquare(20);
    // The floor and walls of a plain square, without spawn points, pivots or drops.
    {
        const StageLayout& l = ground.layout;
        GameObject* floor = scene.CreateObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        // The collider is 1 high and centred at -0.5, so its top lies at height 0, where the
        // fighters are placed. The extra 4 lets it reach 2 beyond the drawn floor on each side.
        floor->AddComponent<BoxCollider>()->size = {l.floor.x + 4, 1, l.floor.y + 4};
        ShapeRenderer::Add(*floor, ShapeKind::Rectangle, l.floor, l.floorColor, 0);
        for (const StageLayout::Wall& w : l.walls) {
            GameObject* wall = scene.CreateObject("Wall");
            // Half the wall's height of 3, so a wall centred at height 0 stands from 0 to 3.
            wall->transform().SetPosition(w.centre + Vector3{0, 1.5f, 0});
            wall->SetLayer(LayerMask::NameToLayer("Wall"));
            wall->AddComponent<BoxCollider>()->size = {w.size.x, 3, w.size.y};
            ShapeRenderer::Add(*wall, ShapeKind::Rectangle, w.size, Color::FromRGB(52, 56, 72), 1);
        }
    }
    AddSounds(scene);
    GameObject* cam = AddCamera(scene, kPlayerSpot, 10);

    GameObject* player = scene.CreateObject("Player");
    prefabs::BuildFighter(*player, 0);
    player->transform().SetPosition(kPlayerSpot);
    cam->GetComponent<arena::Other::CameraMovement>()->hero = player;

    GameObject* enemy = scene.CreateObject("Enemy");
    prefabs::BuildFighter(*enemy, 1, false);
    enemy->transform().SetPosition(kEnemySpot);
    enemy->GetComponent<arena::Controll>()->Bot = true;

    // The knife falls onto the player's spot once the player first presses.
    GameObject* box = scene.CreateObject("Box_air");
    prefabs::BuildBoxAir(*box);
    auto* air = box->GetComponent<arena::BoxAir>();
    air->item = 0;
    air->x = kPlayerSpot.x;
    air->z = kPlayerSpot.z;
    box->transform().SetPosition(kPlayerSpot + Vector3{0, 60, 0});
    if (GameObject* shadow = air->shadow.get()) {
        // The shadow leaves the box so that it stays on the ground while the box hangs 60 above.
        // Position and scale are set after detaching, so they no longer depend on the box; scale 0
        // keeps the shadow invisible at first.
        shadow->transform().SetParent(nullptr, true);
        shadow->transform().SetPosition(kPlayerSpot);
        shadow->transform().localScale = {0, 0, 0};
    }

    GameObject* arrow = scene.CreateObject("arrowWeapon");
    arrow->transform().SetPosition(kPlayerSpot + Vector3{0, 0, 2.2f});
    auto* tip =
        ShapeRenderer::Add(*arrow, ShapeKind::Polygon, {1, 1}, Color::FromRGB(240, 70, 70), 11);
    // A triangle with its tip at -0.4, so it points towards lower z, from z 0.2 back to the
    // player's spot at -2.
    tip->points = {{-0.5f, 0.4f}, {0.5f, 0.4f}, {0, -0.4f}};

    const panels::RoundHud hud = panels::BuildRoundHud(scene);
    Transform& gui = hud.gui->transform();
    Hint(gui, "tutor1", "Pick up the knife");
    Hint(gui, "tutor2", "Touch the enemy to take it out");
    Hint(gui, "tutor3", "Well done!");
    // This text comes with the HUD, so it is looked up and reworded here, not created.
    if (Transform* move = gui.Find("tutorialMove"))
        move->gameObject().GetComponent<Text>()->text = "Press anywhere to call in a weapon";
    panels::AddLoadingPanel(gui);

    scene.CreateObject("GameManager")
        ->AddComponentWith<arena::GameManager>([](arena::GameManager& m) { FillTemplates(m); });
}

}  // namespace bot_arena
