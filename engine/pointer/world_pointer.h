#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/physics/physics.h"
#include "engine/pointer/pointer_handler.h"

namespace engine {

class Camera;
class Collider;
class Component;
class GameObject;
class World;

/// Pointer events on world objects: a press, its drag and its release, delivered to the
/// `PointerHandler`s of the object under the pointer. Backends report through `Pointer` (see
/// pointer.h), which queues each event here with whether user interface covered the point at the
/// time; the queue is delivered in the world's input phase, in the order reported (the input
/// phase runs while the application is paused too).
///
/// Picking. The main camera (`Camera::MainOf`) casts a ray through the screen point along its
/// view: into the screen in a 2D scene (+z), straight down seen from above (-y). The ray starts
/// behind every collider, so it meets what the frame shows there, nearest to the viewer first
/// (smallest z in 2D, greatest height from above); `layerMask` and `triggers` filter colliders
/// as in `Physics::RaycastAll`. Each collider it meets stands for the nearest object at or above
/// it with an active and enabled handler; colliders with none are looked through (a floor, a
/// trigger around another object). The first such object is the target, and its handlers, in
/// component order, hear the press, except those that stay behind the user interface when it
/// covered the point (`PointerHandler::hearsPressesOverUi`). Farther objects hear nothing.
///
/// One press at a time, the handlers that heard it hold it:
/// - `OnPointerDown` on the press;
/// - `OnBeginDrag` once the held pointer is `dragThreshold` pixels or more from the press, then
///   `OnDrag` on that move and each later one, wherever the pointer goes (off the collider too);
/// - on the release `OnPointerUp`, then `OnEndDrag` after a drag, or else `OnPointerClick` when
///   the release is on the same target object (to the holders that the release's own pick lets
///   hear it: a handler behind the user interface is not clicked where the interface covers);
/// - a press reported while one is held ends the held one first (up, and end of drag; no click).
/// A press with no camera, no collider or no willing handler under it is nobody's.
///
/// Handlers run inside the frame's input phase as component hooks: objects they make go to their
/// component's scene and an exception is logged at error level. A handler may create, move,
/// deactivate and destroy anything, its own object included; later deliveries to components
/// destroyed or disabled meanwhile are skipped, and a press whose every holder is gone ends
/// without a word. Events a handler reports through `Pointer` wait for the next frame. Forbidden
/// inside a handler, as inside every hook of the frame: stepping the world or loading a scene at
/// once (`Step`, `RunFor`, `LoadSceneNow`, `SetBuildList`).
class WorldPointer {
public:
    /// Made only by `Of`.
    struct Private;
    WorldPointer(World& world, const Private&);
    ~WorldPointer();
    WorldPointer(const WorldPointer&) = delete;
    WorldPointer& operator=(const WorldPointer&) = delete;

    /// The world's pointer dispatch, installed on first use; it lives as long as the world.
    static WorldPointer& Of(World& world);
    static WorldPointer* Find(const World& world);

    /// Pixels the held pointer travels from the press before a drag begins.
    float dragThreshold = 10;
    int layerMask = Physics::DefaultRaycastLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;

    enum class Kind { Down, Move, Up };
    /// Queues an event for the next input phase (consecutive moves fold into the last one).
    void Report(Kind kind, Vector2 screenPos, bool overUi);

    /// What a press at `screenPos` would reach now. `handlers` are those that would hear it given
    /// `overUi`; `object` is the target even when none of its handlers would.
    struct Target {
        Ref<GameObject> object;
        Ref<Collider> collider;
        Vector3 point;
        std::vector<std::pair<Ref<Component>, PointerHandler*>> handlers;
    };
    Target Pick(Vector2 screenPos, bool overUi) const;

    /// Where the main camera shows `point`, in screen pixels; nothing without a camera.
    static std::optional<Vector2> ScreenPointOf(const World& world, const Vector3& point);

    /// Whether a press is held by a live handler.
    bool isPressed() const;
    bool isDragging() const { return isPressed() && press_.dragging; }
    /// The target of the held press (empty when none).
    GameObject* pressedObject() const;

private:
    struct Pending {
        Kind kind;
        Vector2 position;
        bool overUi;
    };
    struct Press {
        bool active = false;
        Ref<GameObject> object;
        Ref<Collider> collider;
        Vector3 hitPoint;
        Vector2 pressPosition;
        Vector2 last;
        bool dragging = false;
        std::vector<std::pair<Ref<Component>, PointerHandler*>> holders;
    };
    using Call = void (PointerHandler::*)(const PointerEventData&);

    void Deliver();
    void Down(Vector2 position, bool overUi);
    void Move(Vector2 position, bool overUi);
    /// Ends the held press as a release at `position` (with a click when `allowClick`).
    void EndPress(Vector2 position, bool overUi, bool allowClick);
    PointerEventData EventAt(const Press& press, Vector2 position, Vector2 delta,
                             bool overUi) const;
    /// Calls `call` on each holder still alive and enabled; false when none was.
    bool Send(const std::vector<std::pair<Ref<Component>, PointerHandler*>>& to, Call call,
              const char* what, const PointerEventData& event);

    World* world_;
    std::vector<Pending> pending_;
    Press press_;
};

}  // namespace engine
