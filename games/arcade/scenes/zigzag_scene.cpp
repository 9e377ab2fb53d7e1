/*
 * Builds the zigzag screen: the camera, the first stretch of path, the sphere, a trigger below it,
 * the screen controls and the manager that lays the rest of the path. `BuildChunk` turns a
 * `ChunkShape` into an exit, tiles and pickups, both for the chunks laid here and for the prefabs
 * the manager instantiates during the run. Chunks are chained through their exit, child 0 of each.
 * The manager is wired last because its fields refer to objects made earlier.
 */
#include "games/arcade/scenes/zigzag_scene.h"

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/ui_kit.h"
#include "games/arcade/scenes/arcade_ui.h"
#include "games/arcade/zigzag/chunk_data.h"
#include "games/arcade/zigzag/fail_area.h"
#include "games/arcade/zigzag/game_manager_zigzag.h"
#include "games/arcade/zigzag/loot_controller.h"
#include "games/arcade/zigzag/player_control.h"

namespace arcade {

using namespace engine;

namespace {

const Color kTile = Color::FromRGB(110, 200, 220);
const Color kTileEdge = Color::FromRGB(60, 120, 150);
const Color kLoot = Color::FromRGB(250, 215, 50);
const Color kSphere = Color::FromRGB(235, 70, 80);

// One run of tiles as one box, so the sphere rolls over no seams inside a run.
void AddRun(GameObject& chunk, const std::string& name, Vector3 centre, Vector2 size) {
    GameObject* run = chunk.scene().CreateObject(name, &chunk.transform());
    run->transform().localPosition = centre;
    run->AddComponentWith<BoxCollider>([&](BoxCollider& box) {
        box.size = {size.x, 1, size.y};
        // The box hangs below its object, so its top face is at y = 0; the sphere, of radius 0.5
        // and placed at y = 0.5, starts resting exactly on it.
        box.center = {0, -0.5f, 0};
    });
    auto* shape = ShapeRenderer::Add(*run, ShapeKind::Rectangle, size, kTile, 0);
    shape->outlineWidth = 0.06f;
    shape->outlineColor = kTileEdge;
}

void AddPickup(GameObject& chunk, Vector2 tile) {
    GameObject* loot = chunk.scene().CreateObject("Loot", &chunk.transform());
    // A pickup tile is (x, z), so the vector's y goes into z. At y = 0.5 the pickup is level with
    // the sphere's centre.
    loot->transform().localPosition = {tile.x, 0.5f, tile.y};
    loot->AddComponentWith<BoxCollider>([](BoxCollider& box) {
        box.size = {0.4f, 0.4f, 0.4f};
        box.isTrigger = true;
    });
    ShapeRenderer::Add(*loot, ShapeKind::Rectangle, {0.36f, 0.36f}, kLoot, 2);
    loot->AddComponent<LootController>();
}

GameObject* LayChunk(Scene& scene, Transform& group, const std::string& name, Vector3 at,
                     const ChunkShape& shape) {
    GameObject* chunk = scene.CreateObject(name, &group);
    chunk->transform().localPosition = at;
    BuildChunk(*chunk, shape);
    chunk->AddComponentWith<ChunkData>([](ChunkData& d) { d.x = 1; });
    return chunk;
}

}  // namespace

void BuildChunk(GameObject& chunk, const ChunkShape& shape) {
    // The exit comes first: it is the chunk's child 0.
    GameObject* exit = chunk.scene().CreateObject("Exit", &chunk.transform());
    // Three z tiles have their centres at z = 0, 1 and 2, so the run ends at 2 and its box,
    // centred on 1, covers -0.5 to 2.5.
    const float endZ = static_cast<float>(shape.zTiles > 0 ? shape.zTiles - 1 : 0);
    const float endX = static_cast<float>(shape.xTiles);
    exit->transform().localPosition = {endX, 0, endZ};
    if (shape.zTiles > 0)
        AddRun(chunk, "RunZ", {0, 0, endZ * 0.5f}, {1, static_cast<float>(shape.zTiles)});
    if (shape.xTiles > 0) {
        // Without a z run the x run starts on the origin tile.
        const float from = shape.zTiles > 0 ? 1.0f : 0.0f;
        // Shape {3, 5} gives from 1, length 5 and centre 3, so the box begins at x = 0.5, flush
        // with the z run. Shape {0, 5} gives from 0, length 6 and centre 2.5, one tile more than
        // `xTiles`.
        const float length = endX - from + 1;
        AddRun(chunk, "RunX", {(from + endX) * 0.5f, 0, endZ}, {length, 1});
    }
    for (Vector2 tile : shape.pickups) AddPickup(chunk, tile);
}

const std::vector<ChunkShape>& ChunkTemplates() {
    // Every template moves the path's end on by at least five in x, so the eleven chunks laid at
    // once reach well behind the sphere.
    static const std::vector<ChunkShape> templates = {
        {0, 5, {{3, 0}}},
        {3, 5, {{0, 1}}},
        {2, 4, {}},
        {5, 5, {{3, 4}}},
    };
    return templates;
}

// The chunks start at x = 0, 8, 13, 19, 25 and 31, each one past the exit before. The manager lays
// more once the sphere is within 30 of the last, so the first new chunk comes when the sphere
// reaches x = 1.
const std::vector<ChunkShape>& StartChunkShapes() {
    // Straight on along x from the sphere, one pickup, then the first turn; the last start chunk
    // lies more than 30 ahead, so nothing is laid before the start.
    static const std::vector<ChunkShape> shapes = {
        {0, 7, {{4, 0}}}, {2, 4, {}}, {3, 5, {}}, {5, 5, {}}, {0, 5, {}}, {2, 4, {}},
    };
    return shapes;
}

void BuildZigZagScene(Scene& scene) {
    RenderSettings::AddTo(scene, Projection::TopDown3D);

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().localPosition = {-10, 15, -10};
    // Looks from the camera's place straight at the origin, below the sphere's start;
    // `PlayerControl` later eases towards this same offset while following.
    cameraObject->transform().localRotation = Quaternion::LookRotation({10, -15, 10});
    cameraObject->AddComponentWith<Camera>([](Camera& c) {
        c.orthographicSize = 6;
        c.backgroundColor = Color::FromRGB(36, 40, 70);
    });

    GameObject* group = scene.CreateObject("ChunksGroup");
    std::vector<Ref<GameObject>> startChunks;
    Vector3 at{0, 0, 0};
    int index = 0;
    for (const ChunkShape& shape : StartChunkShapes()) {
        GameObject* chunk =
            LayChunk(scene, group->transform(), "StartChunk" + std::to_string(index++), at, shape);
        startChunks.push_back(chunk);
        // The exit's world position becomes the next chunk's local one; the two agree because the
        // group is left at the origin.
        at = chunk->transform().GetChild(0)->position() + Vector3{1, 0, 0};
    }

    GameObject* sphere = scene.CreateObject(PlayerControl::kObjectName);
    sphere->transform().localPosition = {0, 0.5f, 0};
    sphere->AddComponent<SphereCollider>()->radius = 0.5f;
    sphere->AddComponent<Rigidbody>();
    ShapeRenderer::Add(*sphere, ShapeKind::Circle, {1, 1}, kSphere, 3);
    sphere->AddComponent<PlayerControl>();

    GameObject* fail = scene.CreateObject("FailArea");
    // The trigger's top is at y = -9.5, so a sphere leaving the path drops about 9.5 units before
    // it ends the run.
    fail->transform().localPosition = {0, -10, 0};
    fail->AddComponentWith<BoxCollider>([](BoxCollider& box) {
        box.size = {6, 1, 6};
        box.isTrigger = true;
    });
    fail->AddComponent<FailArea>();

    ArcadeScreen screen = MakeArcadeScreen(scene, "Tap Home to go back");
    Button* start =
        MakeArcadeButton(screen.canvas->transform(), "StartButton", {0.5f, 0}, {0, 160}, "Start");
    // The hint is a child of the button, so hiding the button in `StartGame` hides it too.
    ui::AddText(*ui::MakeRect("Hint", start->transform(), {0.5f, 1}, {0, 60}, {1100, 70}),
                "Tap to turn; stay on the path", 44, Color::white());

    GameObject* managerObject = scene.CreateObject(GameManager_ZigZag::kObjectName);
    auto* manager = managerObject->AddComponentWith<GameManager_ZigZag>([&](GameManager_ZigZag& m) {
        int t = 0;
        // Each prefab keeps its own copy of the shape, since it is built long after this loop has
        // ended.
        for (const ChunkShape& shape : ChunkTemplates())
            m.Chunks.push_back(Prefab{"Chunk" + std::to_string(t++), [shape](GameObject& chunk) {
                                          BuildChunk(chunk, shape);
                                          chunk.AddComponentWith<ChunkData>(
                                              [](ChunkData& d) { d.x = 1; });
                                      }});
        m.StartChunks = startChunks;
        m.ChunksGroup = group;
        m.Player = sphere;
        m.Score = screen.score;
        m.EndPanel = screen.endPanel;
        m.StartButton = &start->gameObject();
    });
    // The click tests this reference first and does nothing once the manager is gone.
    Ref<GameManager_ZigZag> game = manager;
    start->onClick.Subscribe(start, [game] {
        if (game) game->StartGame();
    });
}

}  // namespace arcade
