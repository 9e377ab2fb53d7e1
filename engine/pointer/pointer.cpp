/*
 * Routes pointer reports to the input state, the event system and the world's queued pointer, and
 * builds whole taps from them. A press takes its coverage flag from the event system's answer,
 * while a release measures it beforehand. That flag travels with the queued world event, so later
 * changes to the interface do not alter it. Tapping by name either clicks a control or makes a
 * trial pick at a collider's screen point, and sends a real tap only when that pick reaches the
 * object.
 */
#include "engine/pointer/pointer.h"

#include <vector>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/pointer/world_pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

// Asks the layout directly, so it also answers when the event system is disabled or has not
// classified the point yet.
bool UiCovers(const World& world, Vector2 screenPos) {
    return !UiLayout::Raycast(world, screenPos).empty();
}

// Whether the classification of a press found user interface under the point.
bool Covered(const TapResult& r) {
    // InputDisabled tells nothing about what lies under the point, so it counts as not covered
    // here; Move asks UiCovers in that case.
    return r.outcome != TapOutcome::World && r.outcome != TapOutcome::InputDisabled;
}

// Walks from the object up through its parents. With root 'Pet', a hit on its child 'Hat' counts,
// but with root 'Hat' a hit on 'Pet' does not.
bool AtOrBelow(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

const Collider* FirstCollider(const GameObject& object) {
    for (const Collider* c : object.GetComponentsInChildren<Collider>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

ClickResult Fail(ClickStatus status, std::string message) {
    ClickResult r;
    r.status = status;
    r.message = std::move(message);
    return r;
}

// A trial run of the tap: each check returns before anything is reported, so a failed attempt
// leaves input, interface and world untouched and the caller can try the next object.
ClickResult TryWorldTap(World& world, const GameObject& object) {
    const std::string& name = object.name();
    const Collider* collider = FirstCollider(object);
    if (!collider)
        return Fail(ClickStatus::NotClickable,
                    fmt::format("Cannot tap '{}': it is neither user interface nor a world object "
                                "with a collider",
                                name));
    std::optional<Vector2> point = WorldPointer::ScreenPointOf(world, collider->bounds().center());
    if (!point)
        return Fail(ClickStatus::Unreachable,
                    fmt::format("Cannot tap '{}': no camera shows the world", name));
    Vector2 p = *point;
    ClickResult r;
    r.position = p;
    // The upper edges are exclusive: on a screen 800 pixels wide, x = 799.5 passes and x = 800 is
    // off the screen.
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) ||
        p.y >= static_cast<float>(Screen::height())) {
        r.status = ClickStatus::Unreachable;
        r.message = fmt::format(
            "Cannot tap '{}': its collider's screen point ({}, {}) is off the "
            "screen",
            name, p.x, p.y);
        return r;
    }
    bool covered = UiCovers(world, p);
    WorldPointer::Target target = WorldPointer::Of(world).Pick(p, covered);
    GameObject* hitObject = target.collider ? &target.collider->gameObject() : nullptr;
    // The collider is tested, not the object that hears it, because the handler may sit on a
    // parent of the named object.
    if (!hitObject || !AtOrBelow(*hitObject, object)) {
        r.status = ClickStatus::Unreachable;
        r.message = target.object
                        ? fmt::format(
                              "Cannot tap '{}': a tap at its collider's screen "
                              "point ({}, {}) reaches '{}'",
                              name, p.x, p.y, target.object->name())
                        : fmt::format("Cannot tap '{}': nothing on it hears the pointer", name);
        return r;
    }
    // The pick names its target even when coverage silences all its handlers, so an empty list
    // here means covered rather than missed.
    if (target.handlers.empty()) {
        r.status = ClickStatus::Unreachable;
        r.message = fmt::format(
            "Cannot tap '{}': user interface covers its collider's screen "
            "point ({}, {})",
            name, p.x, p.y);
        return r;
    }
    if (!EventSystem::Current().isActiveAndEnabled()) {
        r.status = ClickStatus::InputDisabled;
        r.message = fmt::format("Cannot tap '{}': the event system is inactive", name);
        return r;
    }
    // The event system's callbacks run inside this call and may destroy the object, so neither it
    // nor its name is read afterwards. Clicked means the world events are queued; handlers hear
    // them in the input phase.
    Pointer::Tap(p);
    r.status = ClickStatus::Clicked;
    return r;
}

}  // namespace

TapResult Pointer::Down(Vector2 screenPos) {
    World& world = World::Current();
    Input::ReportMouseButton(0, true, screenPos);
    // Classified before any callback runs, so a control that a press removes still counts.
    TapResult r = EventSystem::Current().PointerDown(screenPos);
    // Of installs the dispatch on the first press; Move and Up only look for it.
    if (r.outcome != TapOutcome::InputDisabled)
        WorldPointer::Of(world).Report(WorldPointer::Kind::Down, screenPos, Covered(r));
    return r;
}

void Pointer::Move(Vector2 screenPos) {
    World& world = World::Current();
    Input::ReportMouseMove(screenPos);
    TapResult r = EventSystem::Current().PointerMove(screenPos);
    WorldPointer* pointer = WorldPointer::Find(world);
    if (!pointer) return;  // no press was ever reported
    bool covered = r.outcome == TapOutcome::InputDisabled ? UiCovers(world, screenPos) : Covered(r);
    pointer->Report(WorldPointer::Kind::Move, screenPos, covered);
}

TapResult Pointer::Up(Vector2 screenPos) {
    World& world = World::Current();
    Input::ReportMouseButton(0, false, screenPos);
    // Before the click, which may take its control away.
    bool covered = UiCovers(world, screenPos);
    TapResult r = EventSystem::Current().PointerUp(screenPos);
    if (WorldPointer* pointer = WorldPointer::Find(world))
        pointer->Report(WorldPointer::Kind::Up, screenPos, covered);
    return r;
}

TapResult Pointer::Tap(Vector2 screenPos) {
    TapResult down = Down(screenPos);
    TapResult up = Up(screenPos);
    // The release's result counts only if the press took hold of a control. A tap on bare world
    // gets World from the press, and that is returned.
    return down.outcome == TapOutcome::Pressed ? up : down;
}

ClickResult Pointer::TapObjectByName(std::string_view nameOrPath) {
    World& world = World::Current();
    std::vector<GameObject*> candidates;
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (GameObject* go = world.Find(nameOrPath)) candidates.push_back(go);
    } else {
        for (GameObject* go : world.AllObjects())
            if (go->activeInHierarchy() && go->name() == nameOrPath) candidates.push_back(go);
    }
    // An unknown name also takes the interface path, so ClickByName supplies the failure result.
    bool ui = candidates.empty();
    for (const GameObject* go : candidates)
        if (go->GetComponent<RectTransform>()) ui = true;
    if (ui) {
        ClickResult r = EventSystem::Current().ClickByName(nameOrPath);
        // ClickByName has already clicked, so the reports bypass Down and Up, which would send the
        // event system a second press.
        if (r.ok()) {
            // The same tap, as the rest of the game hears a finger on that control.
            Input::ReportMouseButton(0, true, r.position);
            Input::ReportMouseButton(0, false, r.position);
            WorldPointer& pointer = WorldPointer::Of(world);
            pointer.Report(WorldPointer::Kind::Down, r.position, true);
            pointer.Report(WorldPointer::Kind::Up, r.position, true);
        }
        return r;
    }
    std::vector<Ref<GameObject>> refs(candidates.begin(), candidates.end());
    ClickResult first;
    bool haveFirst = false;
    for (const Ref<GameObject>& ref : refs) {
        const GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        ClickResult attempt = TryWorldTap(world, *go);
        if (attempt.ok()) return attempt;
        // Keeps the first failure only. If one 'Coin' is off the screen and the next is covered,
        // the warning speaks of the first; if a third can be tapped, no warning is logged.
        if (!haveFirst) first = std::move(attempt);
        haveFirst = true;
    }
    Log::Warning(first.message);
    return first;
}

}  // namespace engine
