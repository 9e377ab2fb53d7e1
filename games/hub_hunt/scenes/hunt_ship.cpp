#include "games/hub_hunt/scenes/hunt_ship.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "core/looks/looks.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_kit.h"
#include "games/hub_hunt/round/round_prefabs.h"
#include "games/hub_hunt/scenes/hunt_layout.h"

namespace hub_hunt::hunt_ship {

using namespace engine;

namespace {

constexpr float kHalfWidth = 18;
constexpr float kHalfDepth = 11;
constexpr float kWall = 0.6f;
constexpr float kWallHeight = 2.5f;
constexpr float kRoomWidth = 12;
constexpr float kRoomDepth = 11;
constexpr float kLabelRise = 3.6f;
// The cafeteria's table: its centre and the side of its square top.
constexpr float kTableX = 0;
constexpr float kTableZ = 6;
constexpr float kTableSide = 2.4f;

const Color kWallColor = Color::FromRGB(34, 38, 52);
const Color kWallEdge = Color::FromRGB(90, 100, 130);
const Color kConsole = Color::FromRGB(250, 210, 70);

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

// The ship's doorways, each closed by two doors sliding apart: along the middle wall (x) and the
// side walls (z).
std::vector<hunt::DoorPlacement> DoorsAlongX(float x, float z) {
    return {{{x + 0.75f, 0, z}, 90}, {{x - 0.75f, 0, z}, -90}};
}
std::vector<hunt::DoorPlacement> DoorsAlongZ(float x, float z) {
    return {{{x, 0, z + 0.75f}, 0}, {{x, 0, z - 0.75f}, 180}};
}

}  // namespace

void BuildShip(Scene& scene) {
    for (const Room& room : kRooms) {
        GameObject* floor = Place(scene, std::string("Floor") + room.name, {room.x, 0, room.z});
        Shape(*floor, ShapeKind::Rectangle, {kRoomWidth, kRoomDepth}, room.floor, -30);
        // Tiles, so walking reads as movement.
        for (int i = -2; i <= 2; ++i) {
            GameObject* seam = scene.CreateObject("Seam", &floor->transform());
            seam->transform().localPosition = {static_cast<float>(i) * 2.4f, 0, 0};
            Shape(*seam, ShapeKind::Rectangle, {0.05f, 10.6f},
                  core::Looks::Shade(room.floor, 0.85f), -29);
        }
        // Two thirds up the room: clear of the screen's top strip and of the actions panel at
        // the round's start.
        GameObject* label =
            Place(scene, std::string("Label") + room.name, {room.x, 0, room.z + kLabelRise});
        ShapeRenderer* text = Shape(*label, ShapeKind::Rectangle, {4.6f, 0.9f},
                                    core::Looks::Shade(room.floor, 0.7f), -28, 0.3f);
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

Color CrewColor(int seat) {
    return kCrewColors[static_cast<std::size_t>(seat) % std::size(kCrewColors)];
}

std::vector<Ref<GameObject>> BuildDoorsAndSabotage(Scene& scene, Transform& ct) {
    // One panel under the banner: the sabotages in two rows, the doors in the third, every label
    // in one size and saying what the button does.
    GameObject* panel = ui::MakeRect("RoundActions", ct, {1, 1}, hunt_layout::kActionsCentre,
                                     hunt_layout::kActionsSize);
    ui::AddImage(*panel, hunt_layout::kPanelColor)->sprite = "round";
    Transform& pt = panel->transform();
    std::vector<Ref<GameObject>> buttons;
    // The sabotage buttons come first, so they start locked for 10 s with the doors.
    hunt::SabotageButtonsSettings sabotage;
    sabotage.anchor = {0.5f, 0.5f};
    sabotage.firstPosition = hunt_layout::ActionCell(0);
    sabotage.step = hunt_layout::ActionCell(1) - hunt_layout::ActionCell(0);
    sabotage.rowStep = hunt_layout::ActionCell(2) - hunt_layout::ActionCell(0);
    sabotage.perRow = 2;
    sabotage.buttonSize = hunt_layout::kActionButton;
    sabotage.labels = {"O2 off", "Comms off", "Reactor off", "Lights off"};
    sabotage.fontSize = hunt_layout::kActionFont;
    buttons.emplace_back(hunt::MakeSabotageButtons(pt, sabotage).root);

    auto doors = [&](const char* name, const char* label, int cell,
                     std::vector<std::vector<hunt::DoorPlacement>> places) {
        hunt::DoorGroupSettings group;
        group.name = name;
        for (const auto& d : places) group.doors.insert(group.doors.end(), d.begin(), d.end());
        group.doorSize = {0.3f, 1.5f};
        group.buttonAnchor = {0.5f, 0.5f};
        group.buttonPosition = hunt_layout::ActionCell(cell);
        group.buttonSize = hunt_layout::kActionButton;
        group.buttonLabel = label;
        group.fontSize = hunt_layout::kActionFont;
        buttons.emplace_back(&hunt::MakeDoorGroup(scene, pt, group).button->gameObject());
    };
    doors("DoorsCafeteria", "Doors up", 4,
          {DoorsAlongZ(-6, 5), DoorsAlongZ(6, 5), DoorsAlongX(0, 0)});
    doors("DoorsStorage", "Doors down", 5, {DoorsAlongZ(-6, -5.5f), DoorsAlongZ(6, -5.5f)});
    return buttons;
}

HuntMap Ship() {
    HuntMap map;
    map.build = BuildShip;
    map.taskPoints = BuildTaskPoints;
    map.crewStarts = CrewStartPlaces;
    map.imposterStart = {0, 0, -7.5f};
    map.doors = BuildDoorsAndSabotage;
    map.vents = {{-8.5f, 0, 9}, {9, 0, -9}, {-2.5f, 0, -8.5f}};
    // The hull's outer edge: the camera never shows the space beyond it.
    const float x = kHalfWidth + kWall / 2, z = kHalfDepth + kWall / 2;
    map.view = Rect{-x, -z, 2 * x, 2 * z};
    return map;
}

}  // namespace hub_hunt::hunt_ship
