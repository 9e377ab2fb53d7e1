/*
 * Queues reported pointer events and, in the world's input phase, turns them into handler calls. A
 * press casts a ray to choose a target and stores its handlers as the holders; moves and the
 * release then go to those holders without choosing a new target. The one held press is the state
 * that links these steps, and it is changed only during delivery. Handlers may destroy objects at
 * any call, so component references are checked again before each one.
 */
#include "engine/pointer/world_pointer.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"

namespace engine {

// Defined only here, so other code cannot create the key, although make_shared needs the
// constructor to be public.
struct WorldPointer::Private {};

namespace {

// The input hook owns the dispatch, so it dies with its world's hook list; entries for dead
// worlds expire (a later world may reuse the address).
std::vector<std::pair<const World*, std::weak_ptr<WorldPointer>>>& Registry() {
    static std::vector<std::pair<const World*, std::weak_ptr<WorldPointer>>> registry;
    return registry;
}

using Holders = std::vector<std::pair<Ref<Component>, PointerHandler*>>;

// Pairs each handler with a reference to its component. The raw handler pointer cannot tell when
// the component is destroyed, so it may be used only after the reference has been checked.
Holders HandlersOn(const GameObject& object) {
    Holders out;
    for (Component* c : object.GetAllComponents())
        if (c->isActiveAndEnabled())
            if (auto* handler = dynamic_cast<PointerHandler*>(c)) out.emplace_back(c, handler);
    return out;
}

}  // namespace

WorldPointer::WorldPointer(World& world, const Private&) : world_(&world) {}
WorldPointer::~WorldPointer() = default;

WorldPointer* WorldPointer::Find(const World& world) {
    auto& reg = Registry();
    // Expired entries go before addresses are compared, so a new world at a reused address cannot
    // match a dead world's entry.
    std::erase_if(reg, [](const auto& e) { return e.second.expired(); });
    for (auto& [w, pointer] : reg)
        if (w == &world) return pointer.lock().get();
    return nullptr;
}

WorldPointer& WorldPointer::Of(World& world) {
    if (WorldPointer* found = Find(world)) return *found;
    auto pointer = std::make_shared<WorldPointer>(world, Private{});
    // The hook's captured pointer is the lasting owner, since the registry holds only a weak one.
    // Without the capture the dispatch would die on return and leave the returned reference
    // dangling.
    world.AddPhaseHook(Phase::Input, [pointer] { pointer->Deliver(); });
    Registry().emplace_back(&world, pointer);
    return *pointer;
}

void WorldPointer::Report(Kind kind, Vector2 screenPos, bool overUi) {
    // Only a move at the very end of the queue is replaced, so moves never fold across a press or
    // release. After a press at x = 10, moves to 14 and 20 arrive as one move to 20 with a delta
    // of 10.
    if (kind == Kind::Move && !pending_.empty() && pending_.back().kind == Kind::Move) {
        pending_.back() = {kind, screenPos, overUi};
        return;
    }
    pending_.push_back({kind, screenPos, overUi});
}

std::optional<Vector2> WorldPointer::ScreenPointOf(const World& world, const Vector3& point) {
    Camera* camera = Camera::MainOf(world);
    if (!camera) return std::nullopt;
    Vector3 s = camera->WorldToScreenPoint(point);
    return Vector2{s.x, s.y};
}

WorldPointer::Target WorldPointer::Pick(Vector2 screenPos, bool overUi) const {
    Target target;
    Camera* camera = Camera::MainOf(*world_);
    PhysicsSystem* physics = PhysicsSystem::Find(*world_);
    if (!camera || !physics || physics->colliders().empty()) return target;
    bool fromAbove = camera->projection() == Projection::TopDown3D;
    Vector3 origin = camera->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
    Vector3 direction = fromAbove ? Vector3{0, -1, 0} : Vector3{0, 0, 1};
    // Start behind every collider, so the ray meets all that the frame shows at the point (the
    // view draws whatever lies behind the camera too).
    float start = fromAbove ? origin.y : origin.z;
    for (const Collider* c : physics->colliders()) {
        Bounds b = c->bounds();
        start = fromAbove ? std::max(start, b.max.y) : std::min(start, b.min.z);
    }
    // The extra unit puts the origin outside the outermost face. In 2D, with the view at z = -3
    // and a collider reaching z = -5, the ray starts at z = -6.
    if (fromAbove)
        origin.y = start + 1;
    else
        origin.z = start - 1;
    for (const RaycastHit& hit :
         physics->RaycastAll(origin, direction, Physics::Infinity, layerMask, triggers, nullptr)) {
        for (const Transform* t = &hit.transform(); t; t = t->parent()) {
            Holders handlers = HandlersOn(t->gameObject());
            if (handlers.empty()) continue;
            target.object.Reset(&t->gameObject());
            target.collider.Reset(hit.collider);
            target.point = hit.point;
            // The object is already set, so a target whose handlers all stay behind the interface
            // still ends the search and blocks farther objects.
            for (auto& h : handlers)
                if (!overUi || h.second->hearsPressesOverUi) target.handlers.push_back(h);
            return target;
        }
    }
    return target;
}

bool WorldPointer::isPressed() const {
    if (!press_.active) return false;
    // Checks the holders afresh, because a press can stay active after its last holder is gone,
    // until a later event clears it.
    return std::any_of(press_.holders.begin(), press_.holders.end(),
                       [](const auto& h) { return h.first && h.first->isActiveAndEnabled(); });
}

GameObject* WorldPointer::pressedObject() const {
    return isPressed() ? press_.object.get() : nullptr;
}

void WorldPointer::Deliver() {
    // The queue is taken out first, so a handler that reports events appends to a new queue and
    // does not disturb this loop.
    std::vector<Pending> events = std::move(pending_);
    pending_.clear();
    for (const Pending& e : events) {
        switch (e.kind) {
            case Kind::Down:
                Down(e.position, e.overUi);
                break;
            case Kind::Move:
                Move(e.position, e.overUi);
                break;
            case Kind::Up:
                EndPress(e.position, e.overUi, true);
                break;
        }
    }
}

PointerEventData WorldPointer::EventAt(const Press& press, Vector2 position, Vector2 delta,
                                       bool overUi) const {
    PointerEventData e;
    e.position = position;
    e.pressPosition = press.pressPosition;
    e.delta = delta;
    e.collider = press.collider;
    e.hitPoint = press.hitPoint;
    e.worldPosition = press.hitPoint;
    e.overUi = overUi;
    e.dragging = press.dragging;
    // The pointer's point on the view gets the depth of the hit; without a camera, worldPosition
    // stays at the hit point.
    if (Camera* camera = Camera::MainOf(*world_)) {
        Projection p = camera->projection();
        Vector3 onView = camera->ScreenToWorldPoint({position.x, position.y, 0});
        e.worldPosition = RenderSettings::FromPlane(RenderSettings::ToPlane(onView, p),
                                                    RenderSettings::DepthOf(press.hitPoint, p), p);
    }
    return e;
}

// Each component is checked just before its own call, since an earlier handler may have destroyed
// or disabled it. The list may belong to press_ itself: handlers can only queue events, so it does
// not change during the loop.
bool WorldPointer::Send(const Holders& to, Call call, const char* what,
                        const PointerEventData& event) {
    bool any = false;
    for (const auto& [ref, handler] : to) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        any = true;
        PointerHandler* h = handler;
        world_->RunAs(*c, what, [&] { (h->*call)(event); });
    }
    return any;
}

void WorldPointer::Down(Vector2 position, bool overUi) {
    // The old press ends at its last known position with a zero delta, since the new position
    // belongs to the next press.
    if (press_.active) EndPress(press_.last, false, false);
    Target target = Pick(position, overUi);
    // With no press stored, the moves and release that follow return at once.
    if (target.handlers.empty()) return;
    press_.active = true;
    press_.object = target.object;
    press_.collider = target.collider;
    press_.hitPoint = target.point;
    press_.pressPosition = position;
    press_.last = position;
    press_.dragging = false;
    press_.holders = std::move(target.handlers);
    PointerEventData e = EventAt(press_, position, {}, overUi);
    if (!Send(press_.holders, &PointerHandler::OnPointerDown, "OnPointerDown", e)) press_ = {};
}

void WorldPointer::Move(Vector2 position, bool overUi) {
    if (!press_.active) return;
    Vector2 delta = position - press_.last;
    press_.last = position;
    // Distance is measured from the press, so slow movement adds up. With a threshold of 10 and a
    // press at (100, 100), a move to (106, 106) is about 8.5 away and sends nothing; (108, 106) is
    // exactly 10 away and begins the drag with delta (2, 0).
    bool begins =
        !press_.dragging && (position - press_.pressPosition).magnitude() >= dragThreshold;
    if (!press_.dragging && !begins) return;
    if (begins) {
        press_.dragging = true;
        PointerEventData e = EventAt(press_, position, delta, overUi);
        if (!Send(press_.holders, &PointerHandler::OnBeginDrag, "OnBeginDrag", e)) {
            press_ = {};
            return;
        }
    }
    // Built again because OnBeginDrag may have moved the camera, which changes worldPosition.
    PointerEventData e = EventAt(press_, position, delta, overUi);
    if (!Send(press_.holders, &PointerHandler::OnDrag, "OnDrag", e)) press_ = {};
}

void WorldPointer::EndPress(Vector2 position, bool overUi, bool allowClick) {
    if (!press_.active) return;
    // Taken out first: the handlers see no press held, and a press they start is a new one.
    Press press = std::move(press_);
    // Moving a bool only copies it, so without this reset the press would still count as active.
    press_ = {};
    PointerEventData e = EventAt(press, position, position - press.last, overUi);
    Send(press.holders, &PointerHandler::OnPointerUp, "OnPointerUp", e);
    if (press.dragging) {
        Send(press.holders, &PointerHandler::OnEndDrag, "OnEndDrag", e);
        return;
    }
    // OnPointerUp may have destroyed the object. Its empty reference would otherwise equal the
    // empty target of a release over nothing.
    if (!allowClick || !press.object) return;
    Target release = Pick(position, overUi);
    if (release.object.get() != press.object.get()) return;
    // A click needs a handler that heard the press and is also picked by the release. If A and B
    // hold the press and the interface covers the release, only the one that hears presses over it
    // is clicked. The null check keeps two dead references from matching.
    Holders clicked;
    for (const auto& held : press.holders)
        for (const auto& willing : release.handlers)
            if (held.first.get() && held.first.get() == willing.first.get())
                clicked.push_back(held);
    Send(clicked, &PointerHandler::OnPointerClick, "OnPointerClick", e);
}

}  // namespace engine
