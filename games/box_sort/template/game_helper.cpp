/*
 * Measures the visible world area through a camera and offers helpers for child objects, rounding,
 * colours and sprite sizes. Both corner readers go through `Refresh`, which compares the current
 * screen and camera with the key in one shared cache and recomputes only on a difference.
 * `SceneCamera` picks the camera for the corners, the ratio and the sprite scale. The other
 * functions keep no state between calls.
 */
#include "games/box_sort/template/game_helper.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

#include "engine/base/color_utility.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_table.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace game_template {

namespace {

// What the corners were worked out from.
struct CornerKey {
    // No real screen has a size of -1, so a fresh key matches no reading and the first `Refresh`
    // that finds a camera computes the corners.
    int width = -1;
    int height = -1;
    std::uint64_t camera = 0;
    engine::Vector3 position;
    float size = 0;
    bool operator==(const CornerKey&) const = default;
};

struct Corners {
    CornerKey key;
    engine::Vector3 bottomLeft;
    engine::Vector3 topRight;
};

Corners& Cache() {
    static Corners corners;
    return corners;
}

void AddTree(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    out.push_back(&object);
    engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) AddTree(t.GetChild(i)->gameObject(), out);
}

// The main camera of the scene asking (the one its running component belongs to), so a scene
// loaded beside another (the puzzle while the hub still unloads) measures its own view; else the
// world's main camera.
engine::Camera* SceneCamera() {
    engine::World& world = engine::World::Current();
    engine::Scene* scene = world.creationScene();
    engine::Camera* fallback = nullptr;
    for (engine::Camera* camera : world.FindObjectsOfType<engine::Camera>()) {
        if (!camera->enabled() || &camera->scene() != scene) continue;
        if (camera->CompareTag("MainCamera")) return camera;
        // Only remembered while the search goes on, since a tagged camera later in the list still
        // wins.
        if (!fallback) fallback = camera;
    }
    return fallback ? fallback : engine::Camera::main();
}

}  // namespace

void GameHelper::Refresh() {
    Corners& c = Cache();
    engine::Camera* camera = SceneCamera();
    if (!camera) {
        // Resetting the key along with the corners forces a new computation once a camera is back,
        // even if it is the same one.
        c = Corners{};
        return;
    }
    const CornerKey key{engine::Screen::width(), engine::Screen::height(), camera->GetInstanceID(),
                        camera->transform().position(), camera->orthographicSize};
    if (key == c.key) return;
    c.key = key;
    c.bottomLeft = camera->ScreenToWorldPoint(engine::Vector3(0, kBottomMargin, 0));
    c.topRight = camera->ScreenToWorldPoint(
        engine::Vector3(static_cast<float>(key.width), static_cast<float>(key.height), 0));
}

engine::Vector3 GameHelper::bottomLeft() {
    Refresh();
    return Cache().bottomLeft;
}

engine::Vector3 GameHelper::topRight() {
    Refresh();
    return Cache().topRight;
}

float GameHelper::GetRatio() {
    engine::Camera* camera = SceneCamera();
    // A 3:4 view has aspect 0.75, which gives 0.75 / 0.5625 = 1.33.
    return camera ? camera->aspect() / 0.5625f : 1.0f;
}

void GameHelper::DeleteAllChilds(engine::Transform& parent) {
    // Walking up by index works because `Destroy` leaves the children in place until the frame
    // ends, so the count holds still during the loop.
    for (int i = 0; i < parent.childCount(); ++i)
        engine::Destroy(&parent.GetChild(i)->gameObject());
}

void GameHelper::HideAllChilds(engine::Transform& parent) {
    for (int i = 0; i < parent.childCount(); ++i) parent.GetChild(i)->gameObject().SetActive(false);
}

void GameHelper::DeleteDestroyImmediateAllChilds(engine::Transform& parent) {
    // Each destroyed child leaves the list at once and the next moves down to index 0, so index 0
    // is taken every time. The count taken beforehand bounds the loop.
    const int count = parent.childCount();
    for (int i = 0; i < count && parent.childCount() > 0; ++i)
        engine::DestroyImmediate(&parent.GetChild(0)->gameObject());
}

float GameHelper::Round(float value, int digits) {
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    const int saved = std::fegetround();
    // `nearbyint` follows the current rounding mode, so ties-to-even is set for this call and the
    // former mode is put back after it. 1.25 to one digit becomes 12.5, then 12, then 1.2.
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(value * scale);
    std::fesetround(saved);
    return rounded / scale;
}

engine::Color GameHelper::GetColorFromString(std::string_view hex) {
    engine::Color color = engine::Color::white();
    if (!engine::ColorUtility::TryParseHtmlString(hex, color)) color = engine::Color::white();
    return color;
}

void GameHelper::SetSizeFollowWidth(engine::Image& image, float maxWidth) {
    const engine::Sprite* sprite = engine::SpriteTable::Find(image.sprite);
    engine::RectTransform* rect = image.GetComponent<engine::RectTransform>();
    if (!sprite || !rect) return;
    const engine::Vector3 size = sprite->bounds().size();
    // A sprite 2 wide and 1 high with `maxWidth` 100 gives 100 by 50.
    rect->sizeDelta = {maxWidth, maxWidth * size.y / size.x};
}

void GameHelper::SetSizeFollowHeight(engine::Image& image, float maxHeight) {
    const engine::Sprite* sprite = engine::SpriteTable::Find(image.sprite);
    engine::RectTransform* rect = image.GetComponent<engine::RectTransform>();
    if (!sprite || !rect) return;
    const engine::Vector3 size = sprite->bounds().size();
    // The same 2 by 1 sprite with `maxHeight` 100 gives 100 / 0.5 = 200 wide.
    rect->sizeDelta = {maxHeight / (size.y / size.x), maxHeight};
}

engine::Vector3 GameHelper::GetSizeScaleOfSprite(const engine::SpriteRenderer& renderer) {
    const engine::Sprite* sprite = renderer.GetSprite();
    engine::Camera* camera = SceneCamera();
    const float width = sprite ? sprite->bounds().size().x : 0.0f;
    if (!camera || camera->orthographicSize == 0 || width == 0) return engine::Vector3::one();
    const double size = camera->orthographicSize;
    // The camera size cancels out: a 1080 by 1920 screen gives 2 * 1080 / 1920 = 1.125, and a
    // sprite 2.25 wide then gets scale 0.5. Starting from a double keeps the whole-number screen
    // sizes from being divided as integers.
    const double screenWidth =
        2.0 * size / engine::Screen::height() * engine::Screen::width() / size;
    const float scale = static_cast<float>(screenWidth / width);
    return {scale, scale, scale};
}

std::vector<engine::GameObject*> GameHelper::GetAllObjectsInScene() {
    std::vector<engine::GameObject*> out;
    engine::Scene* scene = engine::World::Current().GetActiveScene();
    if (!scene) return out;
    for (engine::GameObject* root : scene->GetRootGameObjects()) AddTree(*root, out);
    return out;
}

}  // namespace game_template
