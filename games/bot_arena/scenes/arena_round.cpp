/*
 * Turns a stage description into a playable scene. Stage and WalledSquare produce plain data:
 * floor, walls, spawn points, pivots and drop zones. BuildArenaRound makes objects of it and adds
 * the sounds, the ad managers, the camera, the panels and the round manager. The panels have to
 * exist before the manager, which receives their banners and labels, and the buttons are bound
 * last because they call into it.
 */
#include <cmath>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/object/layer_mask.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kit.h"
#include "games/bot_arena/drops/refresh_killer.h"
#include "games/bot_arena/drops/refresh_slash.h"
#include "games/bot_arena/drops/respawn.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/scenes/arena_panels.h"
#include "games/bot_arena/scenes/arena_prefabs.h"
#include "games/bot_arena/scenes/arena_scenes.h"
#include "games/bot_arena/view/camera_movement.h"
#include "games/hub_hunt/hunt/this_round_money.h"
#include "services/ads/appodial_ads_manager.h"
#include "services/ads/google_ads_manager.h"
#include "services/ads/unified_ads_manager.h"

namespace bot_arena {

using namespace engine;
namespace arena = Minigames::Skarnvale::Scripts;

namespace {

constexpr Color kWall = Color::FromRGB(52, 56, 72);
// Higher than a fighter's capsule, which is 2 tall.
constexpr float kWallHeight = 3;
constexpr float kWallThickness = 1;

// The walls stand outside the given half sizes, so the whole floor stays free. For halves of 8 the
// centres lie at 8.5; the two along x are 18 long and close the corners, the two along z are 16.
void Walls(StageLayout& l, float halfX, float halfZ) {
    const float t = kWallThickness;
    l.walls.push_back({{0, 0, halfZ + t / 2}, {2 * halfX + 2 * t, t}});
    l.walls.push_back({{0, 0, -halfZ - t / 2}, {2 * halfX + 2 * t, t}});
    l.walls.push_back({{halfX + t / 2, 0, 0}, {t, 2 * halfZ}});
    l.walls.push_back({{-halfX - t / 2, 0, 0}, {t, 2 * halfZ}});
}

// `count` points on a ring of `radius` about `centre`, starting at `phase` degrees.
void Ring(std::vector<Vector3>& out, int count, float radius, float phase = 0,
          Vector3 centre = {}) {
    for (int i = 0; i < count; ++i) {
        // Zero degrees points along +z and the angle grows towards +x. Eight points at radius 5.5
        // with a phase of 22.5 begin near x 2.1, z 5.1. A count of zero adds nothing.
        const float a =
            (phase + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * Mathf::Deg2Rad;
        out.push_back(centre + Vector3{radius * std::sin(a), 0, radius * std::cos(a)});
    }
}

}  // namespace

// Gives floor and walls alone; spawn points, pivots and drop zones are up to the caller.
StageLayout WalledSquare(float side) {
    StageLayout l;
    l.floor = {side, side};
    Walls(l, side / 2, side / 2);
    return l;
}

// Numbers other than 1, 2 and 3 all give the last stage, the ring round a block.
StageLayout Stage(int number) {
    StageLayout l;
    switch (number) {
        case 1:  // a small square: crowded, over quickly
            l = WalledSquare(16);
            Ring(l.spawns, 8, 5.5f, 22.5f);
            Ring(l.pivots, 6, 4.5f);
            // An empty vector is the centre of the stage, which is open here.
            l.pivots.push_back({});
            l.dropZones = {{{}, {8, 8}}};
            break;
        case 2:  // a long hall round a pillar
            l.floor = {32, 20};
            Walls(l, 16, 10);
            l.walls.push_back({{0, 0, 0}, {6, 4}});
            // Five columns at x from -12 to 12, each with a point at z 7 and one at z -7, make ten
            // spawn points clear of the pillar, which ends at z 2.
            for (int i = 0; i < 5; ++i) {
                const float x = -12 + 6.0f * static_cast<float>(i);
                l.spawns.push_back({x, 0, 7});
                l.spawns.push_back({x, 0, -7});
            }
            for (float x : {-11.0f, -5.5f, 5.5f, 11.0f})
                for (float z : {-5.0f, 5.0f}) l.pivots.push_back({x, 0, z});
            // Round the pillar, a step clear of it.
            l.dropZones = {{{-8, 0, 0}, {8, 12}},
                           {{8, 0, 0}, {8, 12}},
                           {{0, 0, 4.5f}, {8, 3}},
                           {{0, 0, -4.5f}, {8, 3}}};
            break;
        case 3: {  // a cross: four arms round a square
            l.floor = {36, 36};
            Walls(l, 18, 18);
            // Each block covers 6 to 18 on both axes in its corner, which leaves arms 12 wide
            // between them.
            for (float x : {-12.0f, 12.0f})
                for (float z : {-12.0f, 12.0f}) l.walls.push_back({{x, 0, z}, {12, 12}});
            // The four arm ends come first in the list, so a limit of four spawn points uses those
            // and leaves the middle empty.
            Ring(l.spawns, 4, 15, 0);
            Ring(l.spawns, 8, 4.5f, 22.5f);
            Ring(l.pivots, 4, 14, 0);
            Ring(l.pivots, 4, 3, 45);
            l.pivots.push_back({});
            // Stays 1 inside the middle square, which is 12 wide.
            l.dropZones = {{{}, {10, 10}}};
            break;
        }
        default: {  // a ring round a block
            l.floor = {34, 34};
            Walls(l, 17, 17);
            // The block reaches 5 out from the centre. The drop zones begin at 6, that is 9.5 less
            // half of 7, and end at 13, still 4 short of the outer walls.
            l.walls.push_back({{0, 0, 0}, {10, 10}});
            Ring(l.spawns, 12, 11.5f, 15);
            // A radius of 11 is midway between the block's side at 5 and the outer wall at 17.
            Ring(l.pivots, 8, 11, 0);
            // The ring round the block, a step clear of it.
            l.dropZones = {{{0, 0, 9.5f}, {26, 7}},
                           {{0, 0, -9.5f}, {26, 7}},
                           {{9.5f, 0, 0}, {7, 12}},
                           {{-9.5f, 0, 0}, {7, 12}}};
            break;
        }
    }
    return l;
}

namespace {

GameObject* Place(Scene& scene, const std::string& name, Vector3 at) {
    GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition(at);
    return go;
}

void BuildGround(Scene& scene, const StageLayout& l) {
    // The box is 1 thick, so centring it at -0.5 puts its top at height 0, where the fighters and
    // pickups stand.
    GameObject* floor = Place(scene, "Floor", {0, -0.5f, 0});
    // Reaches 2 past the floor on each side, so there is ground beneath the outer walls too; the
    // picture covers the floor alone.
    floor->AddComponent<BoxCollider>()->size = {l.floor.x + 4, 1, l.floor.y + 4};
    ShapeRenderer::Add(*floor, ShapeKind::Rectangle, l.floor, l.floorColor, 0);
    const int wallLayer = LayerMask::NameToLayer("Wall");
    for (const StageLayout::Wall& w : l.walls) {
        // Layout centres lie on the ground, so the wall is raised by half its height to stand on
        // it.
        GameObject* wall = Place(scene, "Wall", w.centre + Vector3{0, kWallHeight / 2, 0});
        wall->SetLayer(wallLayer);
        wall->AddComponent<BoxCollider>()->size = {w.size.x, kWallHeight, w.size.y};
        ShapeRenderer::Add(*wall, ShapeKind::Rectangle, w.size, kWall, 1);
    }
    // Pivots have neither shape nor collider; the tag and the position are all they offer.
    for (std::size_t i = 0; i < l.pivots.size(); ++i)
        Place(scene, "Pivot" + std::to_string(i), l.pivots[i])->SetTag("Pivot");
}

}  // namespace

void AddSounds(Scene& scene) {
    GameObject* root = scene.CreateObject("Sounds");
    for (const SoundRow& row : kSoundRows) {
        // The object's name comes from the table and is what a sound is found by, so it must match
        // the name the components use.
        GameObject* go = scene.CreateObject(row.object, &root->transform());
        go->AddComponentWith<AudioSource>([&](AudioSource& s) {
            s.clip = AudioClip(row.clip, row.length);
            // Without this all the sounds would start together with the scene.
            s.playOnAwake = false;
            s.loop = row.loop;
        });
    }
}

GameObject* AddCamera(Scene& scene, Vector3 look, float size) {
    GameObject* cam = Place(scene, "Main Camera", look + arena::Other::CameraMovement::kOffset);
    cam->SetTag("MainCamera");
    // The pitch comes from a rise of 30 over a distance of 15, about 63.4 degrees, and is not
    // derived from kOffset. An offset with another ratio needs new numbers here, or the camera no
    // longer points at `look`.
    cam->transform().SetEulerAngles({std::atan2(30.0f, 15.0f) * Mathf::Rad2Deg, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = size;
    camera->backgroundColor = Color::FromRGB(70, 76, 96);
    cam->AddComponent<AudioListener>();
    cam->AddComponent<arena::Other::CameraMovement>()->speed = 4;
    return cam;
}

void AddAdManagers(Scene& scene) {
    scene.CreateObject("GoogleAdsManager")->AddComponent<services::GoogleAdsManager>();
    scene.CreateObject("AppodialAdsManager")->AddComponent<services::AppodialAdsManager>();
    scene.CreateObject("UnifiedAdsManager")->AddComponent<services::UnifiedAdsManager>();
}

// Cheap to call, as it stores names and building functions and creates no fighters or pickups yet.
void FillTemplates(arena::GameManager& m) {
    m.Skins = prefabs::Fighters();
    m.Hats = prefabs::Hats();
    m.BoxAir = prefabs::BoxAir();
    m.Items = prefabs::Items();
    m.WeaponSkins = prefabs::WeaponSkins();
    m.Effects = prefabs::Effects();
}

ArenaRound BuildArenaRound(Scene& scene, const ArenaRoundOptions& options) {
    ArenaRound round;
    const StageLayout& l = options.layout;
    RenderSettings::AddTo(scene, Projection::TopDown3D);
    BuildGround(scene, l);
    // A negative limit means all points, and a larger one is cut to what the stage has. With eight
    // points, -1 gives 8, 5 gives 5, 20 gives 8 and 0 gives none.
    const std::size_t spawns =
        options.spawnPoints < 0
            ? l.spawns.size()
            : std::min(l.spawns.size(), static_cast<std::size_t>(options.spawnPoints));
    // Points are taken from the front of the list, so its order decides which ones a limit keeps.
    for (std::size_t i = 0; i < spawns; ++i) {
        GameObject* point = Place(scene, "Respawn" + std::to_string(i), l.spawns[i]);
        point->SetTag("Respawn");
        point->AddComponent<arena::Respawn>();
    }
    for (const StageLayout::Area& area : l.dropZones) {
        GameObject* zone = Place(scene, "ItemRespawn", area.centre);
        zone->SetTag("ItemRespawn");
        // The zone has no collider or shape; its scale carries its size. An area of 8 by 12
        // becomes a scale of 8, 1, 12.
        zone->transform().localScale = {area.size.x, 1, area.size.y};
    }
    AddSounds(scene);
    AddAdManagers(scene);
    round.money = scene.CreateObject("ThisRoundMoney")->AddComponent<hunt::ThisRoundMoney>();
    round.camera = AddCamera(scene, {}, options.cameraSize);
    const panels::RoundHud hud = panels::BuildRoundHud(scene);
    round.gui = hud.gui;
    const panels::RoundEnds ends = panels::BuildRoundEnds(scene);
    // The templates, the speed, the banners and the gold labels are set while the component is
    // being added, so `ends` must be complete before this point.
    round.manager = scene.CreateObject("GameManager")
                        ->AddComponentWith<arena::GameManager>([&](arena::GameManager& m) {
                            FillTemplates(m);
                            m.playerSpeed = options.playerSpeed;
                            m._screenWin = ends.win;
                            m._screenFailed = ends.failed;
                            for (Text* t : ends.earned) m._textEarned.emplace_back(t);
                        });
    panels::BindRoundEnds(ends, *round.manager);
    return round;
}

// Sets just the layout and leaves the other options at their defaults. The returned pointers are
// dropped, as the scene holds the objects.
void StageSceneBuilder::operator()(Scene& scene) const {
    ArenaRoundOptions options;
    options.layout = Stage(number);
    BuildArenaRound(scene, options);
}

}  // namespace bot_arena
