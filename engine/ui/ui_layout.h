#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class World;

/// Where an object sits on screen and the scale its children are laid out at.
struct UiPlacement {
    Rect rect;                ///< on screen, in pixels
    Vector2 childUnit{1, 1};  ///< pixels per unit of the children's offsets and sizes
    Vector2 localSize;        ///< own size in the parent's units, before its own localScale
};

/// One graphic as a draw pass sees it, back to front.
struct UiDrawItem {
    Graphic* graphic = nullptr;  ///< valid until objects are next created or destroyed
    Rect rect;                   ///< on screen, in pixels
    Color color;                 ///< color x selectable tint, alpha x canvas groups
    Canvas* canvas = nullptr;    ///< the canvas it sorts with
    int sortingOrder = 0;
    GroupState groups;
};

/// Layout and picking of the user interface, computed from the objects on every call (nothing is
/// cached, so moving, resizing, activating or rescaling anything shows at once). Call from the
/// main thread, outside of object destruction.
class UiLayout {
public:
    /// The placement of `object`: a root canvas covers the screen; an object with a RectTransform
    /// is placed in its parent's rectangle; an object without one takes its parent's rectangle;
    /// either is moved by its transform's `localPosition` (x, y) in the parent's units;
    /// objects under no canvas are laid out on the screen at one pixel per unit.
    static UiPlacement Resolve(const GameObject& object);
    static Rect ScreenRect(const GameObject& object) { return Resolve(object).rect; }
    /// Places `rt` (with the object's localScale about the pivot) in a parent placed at
    /// `parentRect` whose children use `unit` pixels per unit.
    static UiPlacement Place(const Rect& parentRect, Vector2 unit, const RectTransform& rt);

    /// Adds a RectTransform when the object has none (user-interface components do on Awake).
    static RectTransform& EnsureRectTransform(GameObject& object);

    /// Every enabled graphic on an active object under an enabled canvas of `world`, back to
    /// front: canvases by sorting order, then each canvas's tree depth first (a parent before its
    /// children, children in sibling order).
    static std::vector<UiDrawItem> CollectGraphics(const World& world);
    /// The graphics under `screenPos` that take taps, top-most first: `raycastTarget` set and no
    /// canvas group above with `blocksRaycasts` false.
    static std::vector<UiDrawItem> Raycast(const World& world, Vector2 screenPos);
};

}  // namespace engine
