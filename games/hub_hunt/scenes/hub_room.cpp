/*
 * Lays out the hub's room from flat shapes on plain game objects. Place makes and positions an
 * object, AddShape draws on it, and BuildHubRoom works through the room with the two. Every object
 * stands at y 0, so what covers what rests on the sorting orders: the wall at -20 lies lowest,
 * then the floor at -19, its seams at -18, and so on up to the red button at -8. A new piece needs
 * a number that fits into this stack.
 */
#include "games/hub_hunt/scenes/hub_room.h"

#include <string>

#include "core/looks/looks.h"
#include "engine/render/shape_renderer.h"
#include "games/hub_hunt/customization/crew_catalog.h"
#include "games/hub_hunt/menu/camera_script.h"
#include "games/hub_hunt/scenes/hub_walk.h"

namespace hub_hunt {

using namespace engine;

namespace {

const Color kFloor = Color::FromRGB(58, 66, 86);
const Color kWall = Color::FromRGB(30, 34, 48);
const Color kStoreColor = Color::FromRGB(236, 160, 40);

ShapeRenderer* AddShape(GameObject& go, ShapeKind kind, Vector2 size, Color color, int sortingOrder,
                        Vector2 offset = {}, float cornerRadius = 0) {
    return ShapeRenderer::Add(go, kind, size, color, sortingOrder, offset, cornerRadius);
}

GameObject* Place(Scene& scene, const std::string& name, Vector3 position,
                  Transform* parent = nullptr) {
    GameObject* go = scene.CreateObject(name, parent);
    // The position is local, so with a parent it counts from the parent. The room stands at the
    // origin, so its seams share the coordinates of everything placed without a parent.
    go->transform().localPosition = position;
    return go;
}

}  // namespace

void BuildHubRoom(Scene& scene) {
    GameObject* room = Place(scene, "Room", {});
    AddShape(*room, ShapeKind::Rectangle, {19, 10.4f}, kWall, -20);
    // One unit smaller than the wall in both directions, which leaves half a unit of wall showing
    // on each side.
    AddShape(*room, ShapeKind::Rectangle, {18, 9.4f}, kFloor, -19, {}, 0.3f);
    // Floor tiles, so the walk reads as movement.
    for (int i = -4; i <= 4; ++i) {
        // Nine seams run from x -8 to 8 in steps of 2, inside the floor's edges at -9 and 9. At
        // 9.2 long they stop 0.1 short of the floor at each end.
        GameObject* seam =
            Place(scene, "Seam", {static_cast<float>(i) * 2, 0, 0}, &room->transform());
        AddShape(*seam, ShapeKind::Rectangle, {0.05f, 9.2f}, core::Looks::Shade(kFloor, 0.85f),
                 -18);
    }

    GameObject* table = Place(scene, "Table", {-1.2f, 0, 0.9f});
    AddShape(*table, ShapeKind::Circle, {2.6f, 2.6f}, Color::FromRGB(90, 100, 125), -10);
    AddShape(*table, ShapeKind::Circle, {1.9f, 1.9f}, Color::FromRGB(110, 122, 150), -9);
    GameObject* button = Place(scene, "EmergencyButton", {-1.2f, 0, 0.9f});
    AddShape(*button, ShapeKind::Circle, {0.5f, 0.5f}, Color::FromRGB(210, 40, 40), -8);

    // A window on space with a planet the player can spin with a finger.
    GameObject* window = Place(scene, "Window", {-3.2f, 0, 3.75f});
    AddShape(*window, ShapeKind::Rectangle, {4.2f, 1.6f}, Color::FromRGB(8, 10, 24), -12, {}, 0.4f);
    GameObject* planet = Place(scene, "Planet", {-3.2f, 0, 3.75f});
    AddShape(*planet, ShapeKind::Circle, {0.9f, 0.9f}, Color::FromRGB(120, 90, 200), -11);
    // The band sits on the planet's own object, so the script that turns the object turns both
    // shapes together.
    AddShape(*planet, ShapeKind::Capsule, {1.6f, 0.18f}, Color::FromRGB(200, 180, 240), -11);
    planet->AddComponent<hub::CameraScript>()->rotationSpeed = 0.5f;

    // The store corner: a rug, a counter with a sign, and a shelf showing the hats, all left of
    // x 4.2, where the menu's panel of games begins to cover the room.
    GameObject* store = Place(scene, "StoreCorner", hub_walk::kStoreSpot);
    AddShape(*store, ShapeKind::Circle, {3.4f, 2.2f}, Color::FromRGB(120, 60, 90), -15);
    GameObject* counter = Place(scene, "StoreCounter", {2.4f, 0, 2.5f});
    ShapeRenderer* sign =
        AddShape(*counter, ShapeKind::Rectangle, {3.6f, 1.1f}, kStoreColor, -10, {}, 0.2f);
    sign->text = "STORE";
    sign->textSize = 0.6f;
    sign->textColor = Color::FromRGB(40, 24, 10);
    const auto& hats = hub::CrewHats();
    // Starts at 1, so the catalog's first entry gets no place on the shelf. The hats stand 0.75
    // apart: entry 1 is at x 0.95 and entry 5 at 3.95, while a sixth would be at 4.7, past the 4.2
    // where the menu's panel begins.
    for (std::size_t i = 1; i < hats.size(); ++i) {
        float x = 0.2f + static_cast<float>(i) * 0.75f;
        GameObject* shelf = Place(scene, "ShelfHat" + hats[i].name, {x, 0, 3.35f});
        // An entry without a style leaves an empty object, and its gap on the shelf stays.
        if (hats[i].style) core::Looks::AddHat(*shelf, *hats[i].style, hats[i].color, 0.8f, -9);
    }
}

}  // namespace hub_hunt
