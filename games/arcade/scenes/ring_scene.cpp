/*
 * Puts the ring game together in code: a track of sticks, four trigger borders, a ring in two
 * halves and the screen around them. In play the manager shifts the track left; a stick leaving
 * the right border has the next one laid at its end, and one leaving the left border is destroyed.
 * The first sticks and the later ones come from the same builder, so the manager can treat them
 * alike. Components are added after the objects they point to: first the manager, then the two
 * `RingRoot`s that report to it.
 */
#include "games/arcade/scenes/ring_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/ui_kit.h"
#include "games/arcade/ring/border.h"
#include "games/arcade/ring/game_manager_circle.h"
#include "games/arcade/ring/ring_root.h"
#include "games/arcade/scenes/arcade_ui.h"

namespace arcade {

using namespace engine;
using namespace ring_layout;

namespace {

const Color kStick = Color::FromRGB(150, 152, 160);
const Color kRing = Color::FromRGB(235, 70, 80);
const Color kRingBack = Color::FromRGB(150, 40, 50);

// Sorting: the back half under the sticks, the front half over them.
constexpr int kBackOrder = -1;
constexpr int kStickOrder = 0;
constexpr int kFrontOrder = 1;

// A stick is one local unit long from its pivot along x and one unit thick, scaled to its length
// and thickness; child 0 marks its far end. It meets the ring as a 2D box and the top and bottom
// borders as a 3D box.
void BuildStick(GameObject& stick) {
    // The box runs from 0 to 1 in local x, so scaling stretches the stick away from its pivot: at
    // scale 450 its centre lies 225 units on and its end 450.
    stick.AddComponentWith<BoxCollider2D>([](BoxCollider2D& box) {
        box.size = {1, 1};
        box.offset = {0.5f, 0};
    });
    stick.AddComponentWith<BoxCollider>([](BoxCollider& box) {
        box.size = {1, 1, 1};
        box.center = {0.5f, 0, 0};
    });
    ShapeRenderer::Add(stick, ShapeKind::Rectangle, {1, 1}, kStick, kStickOrder, {0.5f, 0});
    // `BorderExit` reads the far end as `GetChild(0)` and sets the next stick's pivot there. A
    // child made before this one would take its place and break the joint between sticks.
    GameObject* end = stick.scene().CreateObject("End", &stick.transform());
    end->transform().localPosition = {1, 0, 0};
}

const Prefab& StickPrefab() {
    // Built at the first call and kept for later builds of the scene.
    static const Prefab prefab{"Stick", BuildStick};
    return prefab;
}

// Half an annulus, the lower half (the front of the ring) or the upper one (its back), from
// angle `from` on by half a turn.
std::vector<Vector2> HalfRing(float outer, float inner, float from) {
    std::vector<Vector2> points;
    constexpr int kSegments = 16;
    // Both ends are included, so 16 segments give 17 points. With `from` at pi the middle one, i =
    // 8, lies at 1.5 pi, the lowest point of the ring.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = from + Mathf::PI * static_cast<float>(i) / kSegments;
        points.push_back({std::cos(a) * outer, std::sin(a) * outer});
    }
    // The inner arc runs backwards so that the outline goes round the band without crossing
    // itself; the polygon has 34 points in all.
    for (int i = kSegments; i >= 0; --i) {
        const float a = from + Mathf::PI * static_cast<float>(i) / kSegments;
        points.push_back({std::cos(a) * inner, std::sin(a) * inner});
    }
    return points;
}

void AddBorder(Transform& manager, const std::string& name, Type2 type, Vector2 at, Vector2 size) {
    // Made a child of the manager's object because `Border` looks for the manager on its parent.
    GameObject* go = manager.gameObject().scene().CreateObject(name, &manager);
    go->transform().SetPosition({at.x, at.y, 0});
    go->AddComponent<Border>()->TypeOfBorder = type;
    // `Border` flips the tilt flag on a 3D entry, so these borders get a 3D box, 50 units deep on
    // either side of the plane. The ring has 2D colliders and so does not set them off.
    if (type == Type2::UpOrDown) {
        go->AddComponentWith<BoxCollider>([&](BoxCollider& box) {
            box.size = {size.x, size.y, 100};
            box.isTrigger = true;
        });
    } else {
        go->AddComponentWith<BoxCollider2D>([&](BoxCollider2D& box) {
            box.size = size;
            box.isTrigger = true;
        });
    }
}

}  // namespace

void BuildRingScene(Scene& scene) {
    MakeFlatCamera(scene, Color::FromRGB(28, 34, 58));

    GameObject* managerObject = scene.CreateObject("GameManager");
    GameObject* sticks = scene.CreateObject("Sticks");
    // One body for each kind of physics, since every stick carries a 2D and a 3D box. Both are
    // kinematic: the track moves by the manager's `Translate`, not by gravity or hits.
    sticks->AddComponent<Rigidbody2D>()->isKinematic = true;
    sticks->AddComponent<Rigidbody>()->isKinematic = true;
    // The first stretch runs level through the ring, from past the left border into the right.
    float x = -kBorderX - kBorderWidth * 0.5f - 40;
    // From x = -1300 this lays six sticks, the last from 950 to 1400. That one reaches through the
    // right border, which spans 1060 to 1260, so its exit lays the first new stick. If the stretch
    // ended short of that border, no exit would come and the track would run out.
    while (x < kBorderX) {
        GameObject* stick = scene.CreateObject("Stick", &sticks->transform());
        BuildStick(*stick);
        stick->transform().localPosition = {x, 0, 0};
        stick->transform().localScale = {450, kStickThickness, 1};
        x += 450;
    }

    const float tall = 1600;
    // The side borders reach from y = -800 to 800, beyond the view's 540, so that tilted sticks
    // still cross them.
    AddBorder(managerObject->transform(), "RightBorder", Type2::Rigth, {kBorderX, 0},
              {kBorderWidth, tall});
    AddBorder(managerObject->transform(), "LeftBorder", Type2::Left, {-kBorderX, 0},
              {kBorderWidth, tall});
    AddBorder(managerObject->transform(), "TopBorder", Type2::UpOrDown, {0, kUpOrDownY},
              {2 * kBorderX + 400, 40});
    AddBorder(managerObject->transform(), "BottomBorder", Type2::UpOrDown, {0, -kUpOrDownY},
              {2 * kBorderX + 400, 40});

    GameObject* ring = scene.CreateObject(RingRoot::kFrontName);
    ring->transform().localPosition = {kRingX, 0, 0};
    ring->AddComponentWith<Rigidbody2D>([](Rigidbody2D& body) { body.gravityScale = 60; });
    // The ring collides at its top and bottom alone. The circles leave a gap from y = -80 to 80
    // for the track; a level stick 30 thick in the middle has 65 units free on each side.
    for (float side : {1.0f, -1.0f}) {
        GameObject* part =
            scene.CreateObject(side > 0 ? "RingTop" : "RingBottom", &ring->transform());
        part->transform().localPosition = {0, side * kRingReach, 0};
        part->AddComponent<CircleCollider2D>()->radius = kRingColliderRadius;
    }
    // The drawn band runs from 80 to 100, as thick as the colliders are wide.
    constexpr float kOuter = kRingReach + kRingColliderRadius;
    constexpr float kInner = kRingReach - kRingColliderRadius;
    auto* front = ShapeRenderer::Add(*ring, ShapeKind::Polygon, {1, 1}, kRing, kFrontOrder);
    front->points = HalfRing(kOuter, kInner, Mathf::PI);

    GameObject* back = scene.CreateObject(RingRoot::kBackName);
    // The two shifts cancel out: the object stands at x = -658 and its shape is drawn 158 to the
    // right, at -500, in line with the front half. Changing one without the other would split the
    // ring.
    back->transform().localPosition = {kRingX - RingRoot::kBackShift, 0, 0};
    auto* backShape = ShapeRenderer::Add(*back, ShapeKind::Polygon, {1, 1}, kRingBack, kBackOrder,
                                         {RingRoot::kBackShift, 0});
    backShape->points = HalfRing(kOuter, kInner, 0);

    ArcadeScreen screen = MakeArcadeScreen(scene, "Tap Restart to play again");
    GameObject* startPanel = ui::MakeRect("StartPanel", screen.canvas->transform(), {0.5f, 0.5f},
                                          {0, -300}, {1100, 300});
    ui::AddText(*ui::MakeRect("Hint", startPanel->transform(), {0.5f, 1}, {0, -50}, {1100, 80}),
                "Tap to lift the ring; keep it off the sticks", 44, Color::white());
    Button* start =
        MakeArcadeButton(startPanel->transform(), "StartButton", {0.5f, 0}, {0, 90}, "Start");
    Button* restart = MakeArcadeButton(screen.endPanel->transform(), "RestartButton", {0.5f, 0},
                                       {0, 100}, "Restart");

    auto* manager = managerObject->AddComponentWith<GameManager_Circle>([&](GameManager_Circle& m) {
        m.StartPanel = startPanel;
        m.EndPanel = screen.endPanel;
        m.Score = screen.score;
        m.Sticks = sticks;
        m.StickPref = StickPrefab();
    });
    // A tap pushes with `speed` times 1000, here 8000.
    ring->AddComponentWith<RingRoot>([&](RingRoot& r) {
        r._GameManaging = manager;
        r.speed = 8;
    });
    // `speed` stays 0 here because the back half returns no taps as force; it just follows.
    back->AddComponentWith<RingRoot>([&](RingRoot& r) { r._GameManaging = manager; });

    Ref<GameManager_Circle> game = manager;
    start->onClick.Subscribe(start, [game] {
        if (game) game->StartGame();
    });
    restart->onClick.Subscribe(restart, [game] {
        if (game) game->RestartGame();
    });
}

}  // namespace arcade
