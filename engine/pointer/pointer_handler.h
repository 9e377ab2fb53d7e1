#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"

namespace engine {

class Collider;

/// One pointer event on a world object, as its handler hears it. Valid within the call.
struct PointerEventData {
    /// The pointer now, in screen pixels (origin lower-left).
    Vector2 position;
    /// Where the press began.
    Vector2 pressPosition;
    /// Moved since the pointer's previous report during this press (zero for the press).
    Vector2 delta;
    /// The collider the press's ray reached on this object; empty once it is destroyed.
    Ref<Collider> collider;
    /// Where the press's ray met that collider, in world space.
    Vector3 hitPoint;
    /// The pointer's point in the world at the depth of `hitPoint`, so a drag can follow the
    /// pointer in the plane of the object.
    Vector3 worldPosition;
    /// Whether user interface covered `position` when the event was reported.
    bool overUi = false;
    /// Between the begin and the end of a drag.
    bool dragging = false;
};

/// Implemented by components that hear the pointer on their object, next to `Component`:
///
///     struct Pet : engine::Component, engine::PointerHandler {
///         void OnPointerClick(const engine::PointerEventData& e) override { ... }
///     };
///
/// The object needs a collider on itself or on a child (the ray from the camera picks colliders;
/// a collider hears for the nearest object at or above it that has a handler). Override only
/// what you need; `WorldPointer` says when each call comes and what a handler may do.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    /// Whether a press where the user interface covers the point reaches this handler too. Off
    /// (the usual case) a control or panel on top takes the press and this handler hears nothing
    /// of it; on, the handler hears every press on its object and may test what is shown itself.
    bool hearsPressesOverUi = false;

    /// The pointer went down on the object.
    virtual void OnPointerDown(const PointerEventData& /*event*/) {}
    /// The press that this handler heard ended, wherever the pointer is now.
    virtual void OnPointerUp(const PointerEventData& /*event*/) {}
    /// Press and release both on the object, with no drag between them.
    virtual void OnPointerClick(const PointerEventData& /*event*/) {}
    /// The held pointer moved `WorldPointer::dragThreshold` pixels or more from the press.
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    /// Each move of the held pointer from the begin of the drag on (the first one included).
    virtual void OnDrag(const PointerEventData& /*event*/) {}
    /// The drag ended with the release, wherever the pointer is now.
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine
