/*
 * Computes where interface objects lie on screen and in which order their graphics are drawn. A
 * `UiPlacement` travels from parent to child, carrying the pixel rectangle and the pixels per
 * child unit. `Resolve` walks one ancestor chain, while `CollectGraphics` walks whole canvases
 * with the same `PlaceObject` step, so both place an object by the same rules. `Raycast` reads the
 * collected list backwards to find the topmost hit first.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cstddef>

#include "engine/object/found_components.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

Rect ScreenArea() {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// A root canvas ignores its own `RectTransform`. On a 1920x1080 screen with a scale factor of 1.5,
// its local size is 1280x720 and one unit is 1.5 pixels.
UiPlacement RootCanvasPlacement(const Canvas& canvas) {
    float s = canvas.scaleFactor();
    Rect screen = ScreenArea();
    return {screen, {s, s}, screen.size() / s};
}

// An object without a RectTransform spans its parent's rectangle.
UiPlacement PassThrough(const Rect& parentRect, Vector2 unit) {
    // A zero `localScale` on an ancestor makes the unit zero; the local size is then 0 instead of
    // a division by zero.
    Vector2 local{unit.x != 0 ? parentRect.width / unit.x : 0,
                  unit.y != 0 ? parentRect.height / unit.y : 0};
    return {parentRect, unit, local};
}

// The transform's local position moves the rectangle, in the parent's units.
Vector2 LocalOffset(const GameObject& go, Vector2 unit) {
    const Vector3& p = go.transform().localPosition;
    return Mul({p.x, p.y}, unit);
}

UiPlacement PlaceObject(const GameObject& go, const Rect& parentRect, Vector2 unit) {
    if (auto* rt = go.GetComponent<RectTransform>()) return UiLayout::Place(parentRect, unit, *rt);
    // Only this branch adds the local offset, since `Place` includes it already. `localScale` has
    // no effect here: the parent's unit passes on unchanged.
    UiPlacement p = PassThrough(parentRect, unit);
    const Vector2 by = LocalOffset(go, unit);
    p.rect.x += by.x;
    p.rect.y += by.y;
    return p;
}

// Each group on the object is applied on top of the inherited state, in component order.
GroupState FoldGroups(const GameObject& go, GroupState state) {
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) state = g->Apply(state);
    return state;
}

// Graphics that are sorted as one block: a root canvas, or a nested one with `overrideSorting`.
// `parentRect` and `unit` matter only for nested canvases, as a root is placed from the screen.
struct SortGroup {
    Canvas* canvas;
    bool rootCanvas;
    Rect parentRect;
    Vector2 unit;
    GroupState above;
    int sortingOrder;
    // A nested canvas copies its root's number, which keeps it beside that root among equal
    // sorting orders.
    std::size_t rootSeq;
    // 0 for a root; nested canvases count from 1 in the order they are found, so they follow their
    // root on a tie.
    std::size_t nestedSeq;
    std::vector<UiDrawItem> items;
};

// `groups` is both the work list and the result: walking one canvas may append others, which the
// caller's loop reaches later.
class Collector {
public:
    std::vector<SortGroup> groups;

    void Run(std::size_t index) {
        // Copy what the walk needs: nested canvases append to `groups` while it runs.
        Canvas* canvas = groups[index].canvas;
        // Gathered in a local list because an append can reallocate `groups` and leave a reference
        // to its elements dangling; the index stays valid.
        std::vector<UiDrawItem> items;
        const GameObject& go = canvas->gameObject();
        UiPlacement placement = groups[index].rootCanvas
                                    ? RootCanvasPlacement(*canvas)
                                    : PlaceObject(go, groups[index].parentRect, groups[index].unit);
        VisitPlaced(go, placement, groups[index].above, index, items);
        groups[index].items = std::move(items);
    }

private:
    std::size_t nestedCount_ = 0;

    void Visit(const GameObject& go, const Rect& parentRect, Vector2 unit, GroupState above,
               std::size_t group, std::vector<UiDrawItem>& items) {
        if (!go.activeInHierarchy()) return;
        if (auto* canvas = go.GetComponent<Canvas>()) {
            // A disabled canvas hides its whole subtree, not just its own graphics.
            if (!canvas->enabled()) return;
            if (canvas->overrideSorting) {
                // The walk stops here and saves the parent's rectangle, unit and group state, so
                // the subtree is placed as usual later but sorted on its own. Without
                // `overrideSorting`, a nested canvas is drawn as part of the current group.
                groups.push_back({canvas,
                                  false,
                                  parentRect,
                                  unit,
                                  above,
                                  canvas->sortingOrder,
                                  groups[group].rootSeq,
                                  ++nestedCount_,
                                  {}});
                return;
            }
        }
        VisitPlaced(go, PlaceObject(go, parentRect, unit), above, group, items);
    }

    // An object's graphics come before those of its children, and earlier siblings before later
    // ones, so children and later siblings are drawn on top.
    void VisitPlaced(const GameObject& go, const UiPlacement& placement, GroupState above,
                     std::size_t group, std::vector<UiDrawItem>& items) {
        GroupState state = FoldGroups(go, above);
        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (!g->isActiveAndEnabled()) continue;
            Color c = g->color * g->tint();
            // Group alpha fades only opacity: a graphic at 0.8 under a group state of 0.5 is drawn
            // at 0.4.
            c.a *= state.alpha;
            items.push_back(
                {g, placement.rect, c, groups[group].canvas, groups[group].sortingOrder, state});
        }
        for (Transform* child : go.transform().children())
            Visit(child->gameObject(), placement.rect, placement.childUnit, state, group, items);
    }
};

}  // namespace

// In a 1920x1080 parent at the origin with unit 1, centred anchors and pivot, a 100x100
// `sizeDelta` and `anchoredPosition` (10, 0) put the pivot at (970, 540) and the rectangle from
// (920, 490) to (1020, 590).
UiPlacement UiLayout::Place(const Rect& parentRect, Vector2 unit, const RectTransform& rt) {
    Vector3 s3 = rt.transform().localScale;
    Vector2 scale{s3.x, s3.y};
    Vector2 pmin = parentRect.min(), psize = parentRect.size();
    Vector2 aMin = pmin + Mul(psize, rt.anchorMin);
    Vector2 aMax = pmin + Mul(psize, rt.anchorMax);
    // `sizeDelta` adds to the span between the anchors: stretched over a parent 200 wide, -20
    // leaves 180.
    Vector2 size = (aMax - aMin) + Mul(rt.sizeDelta, unit);
    Vector2 pivotPos = aMin + Mul(aMax - aMin, rt.pivot) + Mul(rt.anchoredPosition, unit) +
                       LocalOffset(rt.gameObject(), unit);
    Vector2 scaled = Mul(size, scale);
    // Measuring from the pivot keeps that point fixed under scaling: at scale 2, the 100 wide
    // example starts at 870 and ends at 1070.
    Vector2 lo = pivotPos - Mul(scaled, rt.pivot);
    UiPlacement p;
    p.rect = Rect::MinMax(lo, lo + scaled);
    p.childUnit = Mul(unit, scale);
    // Uses the size before scaling and the parent's unit, so the object's own `localScale` does
    // not alter its local size.
    p.localSize = {unit.x != 0 ? size.x / unit.x : 0, unit.y != 0 ? size.y / unit.y : 0};
    return p;
}

UiPlacement UiLayout::Resolve(const GameObject& object) {
    std::vector<const GameObject*> chain;
    std::ptrdiff_t top = -1;  // the root canvas, if any
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Overwritten at each canvas on the way up, so the outermost one remains.
        if (t->gameObject().GetComponent<Canvas>()) top = static_cast<std::ptrdiff_t>(chain.size());
        chain.push_back(&t->gameObject());
    }
    UiPlacement p;
    std::ptrdiff_t i;
    if (top >= 0) {
        p = RootCanvasPlacement(*chain[static_cast<std::size_t>(top)]->GetComponent<Canvas>());
        // The canvas is already placed, so the walk starts with its child: for button, panel,
        // canvas, `top` is 2 and the steps are 1 (panel) and 0 (button).
        i = top - 1;
    } else {
        // Without a canvas the whole screen stands in as parent, one unit per pixel, and the
        // topmost object is placed too.
        p = PassThrough(ScreenArea(), {1, 1});
        i = static_cast<std::ptrdiff_t>(chain.size()) - 1;
    }
    for (; i >= 0; --i) p = PlaceObject(*chain[static_cast<std::size_t>(i)], p.rect, p.childUnit);
    return p;
}

RectTransform& UiLayout::EnsureRectTransform(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

std::vector<UiDrawItem> UiLayout::CollectGraphics(const World& world) {
    Collector collector;
    std::size_t seq = 0;
    // Collected every drawn frame and for every touch: the canvases are found once.
    thread_local FoundComponents<Canvas> canvases;
    for (Canvas* canvas : canvases.Of(world)) {
        if (!canvas->gameObject().activeInHierarchy()) continue;
        // Counted before the filter, so the numbers may have gaps; only their order is used.
        ++seq;
        // Nested canvases are skipped here because the walk of their root reaches them.
        if (!canvas->enabled() || !canvas->isRootCanvas()) continue;
        Transform* parent = canvas->transform().parent();
        // Starts from the groups above the canvas; those on the canvas itself are added in
        // `VisitPlaced`, and resolving from the canvas would apply them twice.
        GroupState above = parent ? CanvasGroup::Resolve(parent->gameObject()) : GroupState{};
        collector.groups.push_back(
            {canvas, true, {}, {1, 1}, above, canvas->sortingOrder, seq, 0, {}});
    }
    // The size is read again on each pass so that canvases appended by `Run` are walked too;
    // iterators would not survive the appends.
    for (std::size_t g = 0; g < collector.groups.size(); ++g) collector.Run(g);

    // Pointers into `groups` are taken only now that it has stopped growing; sorting them avoids
    // moving the item lists.
    std::vector<const SortGroup*> order;
    for (const SortGroup& g : collector.groups) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](const SortGroup* a, const SortGroup* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (a->rootSeq != b->rootSeq) return a->rootSeq < b->rootSeq;
        return a->nestedSeq < b->nestedSeq;
    });
    std::vector<UiDrawItem> out;
    for (const SortGroup* g : order) out.insert(out.end(), g->items.begin(), g->items.end());
    return out;
}

std::vector<UiDrawItem> UiLayout::Raycast(const World& world, Vector2 screenPos) {
    std::vector<UiDrawItem> all = CollectGraphics(world);
    std::vector<UiDrawItem> hits;
    // Items drawn last lie on top, so the reverse walk puts the topmost hit first.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->graphic->raycastTarget && it->groups.blocksRaycasts && it->rect.Contains(screenPos))
            hits.push_back(*it);
    return hits;
}

}  // namespace engine
