/*
 * Builds figures and props by stacking simple shapes on one object. The public helpers turn a
 * height or size into proportional parts and pass them to the local `Add`, directly or through
 * `AddPolygon`, while `Shade` derives the darker and lighter tones from one base colour. The parts
 * of a figure share one sorting order, so the order of the calls decides what covers what and must
 * be kept when parts are changed.
 */
#include "core/looks/looks.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/shape_renderer.h"

namespace core {

using namespace engine;

namespace {

const Color kOutline = Color::FromRGB(20, 20, 28);

// The outline colour is set even when the width is 0, so a caller that wants another rim colour
// replaces it afterwards, as `AddBox` does.
ShapeRenderer* Add(GameObject& object, ShapeKind kind, Vector2 size, Vector2 offset, Color color,
                   int sortingOrder, float cornerRadius = 0, float outline = 0) {
    ShapeRenderer* r =
        ShapeRenderer::Add(object, kind, size, color, sortingOrder, offset, cornerRadius);
    r->outlineWidth = outline;
    r->outlineColor = kOutline;
    return r;
}

// The points arrive already scaled by the crew height, so the size stays 1 by 1 and the offset
// zero.
ShapeRenderer* AddPolygon(GameObject& object, std::vector<Vector2> points, Color color,
                          int sortingOrder, float outline) {
    ShapeRenderer* r = Add(object, ShapeKind::Polygon, {1, 1}, {}, color, sortingOrder, 0, outline);
    r->points = std::move(points);
    return r;
}

}  // namespace

// Up to 1 the channels are multiplied; above 1 they move towards white by the excess. With 1.4 a
// channel of 0.5 becomes 0.5 + 0.5 * 0.4 = 0.7, and from 2 upwards the result is white. A negative
// factor is not clamped.
Color Looks::Shade(Color color, float factor) {
    if (factor <= 1) return {color.r * factor, color.g * factor, color.b * factor, color.a};
    float t = std::min(factor - 1, 1.0f);
    return {color.r + (1 - color.r) * t, color.g + (1 - color.g) * t, color.b + (1 - color.b) * t,
            color.a};
}

// Offsets are fractions of the height from the object's centre: the feet reach down to -0.5h and
// the body up to 0.06h + 0.39h = 0.45h, before outlines. `AddHat` relies on these proportions, so
// a change to the body has to be carried over there.
Looks::Crewmember Looks::AddCrewmember(GameObject& object, Color color, float height,
                                       int sortingOrder) {
    const float h = height;
    const float line = 0.035f * h;
    Crewmember c;
    Color dark = Shade(color, 0.72f);
    // Back to front: what is added later draws over what came before.
    c.backpack = Add(object, ShapeKind::Rectangle, {0.22f * h, 0.48f * h}, {-0.37f * h, 0.03f * h},
                     dark, sortingOrder, 0.08f * h, line);
    c.leftLeg = Add(object, ShapeKind::Rectangle, {0.24f * h, 0.3f * h}, {-0.16f * h, -0.35f * h},
                    dark, sortingOrder, 0.09f * h, line);
    c.rightLeg = Add(object, ShapeKind::Rectangle, {0.24f * h, 0.3f * h}, {0.15f * h, -0.35f * h},
                     color, sortingOrder, 0.09f * h, line);
    // The body spans -0.33h to 0.45h and hides the tops of the legs, which reach up to -0.2h, as
    // well as the inner edge of the backpack.
    c.body = Add(object, ShapeKind::Rectangle, {0.64f * h, 0.78f * h}, {0, 0.06f * h}, color,
                 sortingOrder, 0.3f * h, line);
    // The visor reaches 0.16h + 0.21h = 0.37h, past the body's edge at 0.32h, which makes the
    // figure face right.
    c.visor = Add(object, ShapeKind::Capsule, {0.42f * h, 0.22f * h}, {0.16f * h, 0.2f * h},
                  Color::FromRGB(150, 210, 235), sortingOrder, 0, line);
    c.shine = Add(object, ShapeKind::Capsule, {0.16f * h, 0.06f * h}, {0.22f * h, 0.25f * h},
                  Color::FromRGB(235, 250, 255), sortingOrder);
    return c;
}

// `crewHeight` must be the height given to `AddCrewmember`, or the hat will not meet the head.
// With equal sorting orders the hat has to be added after the crewmember to cover it. The result
// is the main part of the hat; smaller parts are not returned.
ShapeRenderer* Looks::AddHat(GameObject& object, HatStyle style, Color color, float crewHeight,
                             int sortingOrder) {
    const float h = crewHeight;
    const float line = 0.03f * h;
    // Slightly below the body's real top of 0.45h, so that a brim overlaps the head and leaves no
    // gap.
    const float top = 0.43f * h;  // the crown of the body
    auto p = [h](float x, float y) { return Vector2{x * h, y * h}; };
    switch (style) {
        case HatStyle::TopHat:
            Add(object, ShapeKind::Rectangle, p(0.5f, 0.07f), {0, top + 0.03f * h}, color,
                sortingOrder, 0.02f * h, line);
            // The band spans 0.495h to 0.545h, closing the space between the brim's top at 0.495h
            // and the upper part's base at 0.53h.
            Add(object, ShapeKind::Rectangle, p(0.32f, 0.05f), {0, top + 0.09f * h},
                Shade(color, 0.6f), sortingOrder);
            return Add(object, ShapeKind::Rectangle, p(0.32f, 0.28f), {0, top + 0.24f * h}, color,
                       sortingOrder, 0.02f * h, line);
        case HatStyle::Cap:
            Add(object, ShapeKind::Capsule, p(0.3f, 0.07f), {0.2f * h, top + 0.03f * h},
                Shade(color, 0.75f), sortingOrder, 0, line);
            // Polygon hats take their heights from the object's centre, not from `top`; their
            // bases at 0.41h or 0.42h sit inside the body.
            return AddPolygon(object,
                              {p(-0.26f, 0.42f), p(0.26f, 0.42f), p(0.22f, 0.53f), p(0.12f, 0.6f),
                               p(0, 0.62f), p(-0.12f, 0.6f), p(-0.22f, 0.53f)},
                              color, sortingOrder, line);
        case HatStyle::Crown:
            return AddPolygon(object,
                              {p(-0.22f, 0.41f), p(0.22f, 0.41f), p(0.22f, 0.66f), p(0.11f, 0.54f),
                               p(0, 0.69f), p(-0.11f, 0.54f), p(-0.22f, 0.66f)},
                              color, sortingOrder, line);
        case HatStyle::PartyHat:
            return AddPolygon(object, {p(-0.18f, 0.41f), p(0.18f, 0.41f), p(0.03f, 0.8f)}, color,
                              sortingOrder, line);
        case HatStyle::Beanie: {
            // Kept in a variable because the bobble must be added after it to be drawn in front,
            // yet the cap is what is returned.
            ShapeRenderer* cap = Add(object, ShapeKind::Circle, p(0.56f, 0.34f),
                                     {0, top + 0.06f * h}, color, sortingOrder, 0, line);
            Add(object, ShapeKind::Circle, p(0.12f, 0.12f), {0, top + 0.24f * h},
                Shade(color, 1.4f), sortingOrder, 0, line);
            return cap;
        }
    }
    // Reached only with a value that is none of the listed styles.
    return nullptr;
}

ShapeRenderer* Looks::AddBox(GameObject& object, Color color, Vector2 size, int sortingOrder) {
    // Rim, corners and lines follow the shorter side, so a long crate does not get thicker ones: 2
    // by 1 gives m = 1 and a rim of 0.06.
    float m = std::min(size.x, size.y);
    ShapeRenderer* box =
        Add(object, ShapeKind::Rectangle, size, {}, color, sortingOrder, 0.08f * m, 0.06f * m);
    box->outlineColor = Shade(color, 0.5f);
    Add(object, ShapeKind::Rectangle, {size.x * 0.9f, 0.05f * m}, {0, size.y * 0.22f},
        Shade(color, 0.5f), sortingOrder);
    // The upright board ends at 0.21 of the height, just where the lid line at 0.22 covers its
    // end.
    Add(object, ShapeKind::Rectangle, {0.05f * m, size.y * 0.62f}, {0, -size.y * 0.1f},
        Shade(color, 0.7f), sortingOrder);
    return box;
}

ShapeRenderer* Looks::AddDoor(GameObject& object, Vector2 size, bool open, Color color,
                              int sortingOrder) {
    float m = std::min(size.x, size.y);
    // The frame is a full-size dark rectangle, so it also shows as the doorway between the halves
    // of an open door.
    Add(object, ShapeKind::Rectangle, size, {}, Shade(color, 0.45f), sortingOrder, 0.04f * m,
        0.04f * m);
    Vector2 inner{size.x * 0.86f, size.y * 0.92f};
    if (!open) {
        ShapeRenderer* panel =
            Add(object, ShapeKind::Rectangle, inner, {}, color, sortingOrder, 0.02f * m);
        Add(object, ShapeKind::Rectangle, {0.04f * m, inner.y}, {}, Shade(color, 0.55f),
            sortingOrder);
        Add(object, ShapeKind::Rectangle, {inner.x, 0.08f * m}, {0, inner.y * 0.18f},
            Color::FromRGB(235, 190, 40), sortingOrder);
        return panel;
    }
    // Open: the two halves are slid into the frame's sides.
    float w = inner.x * 0.12f;
    // For a 1 by 2 door the opening is 0.86 wide and each half 0.1032, centred at -0.3784 and
    // 0.3784, so their outer edges meet the opening's edges at 0.43 either side.
    Add(object, ShapeKind::Rectangle, {w, inner.y}, {-(inner.x - w) * 0.5f, 0}, color, sortingOrder,
        0.02f * m);
    // Only the right half is returned, so recolouring an open door through the result leaves the
    // left half as it was.
    return Add(object, ShapeKind::Rectangle, {w, inner.y}, {(inner.x - w) * 0.5f, 0}, color,
               sortingOrder, 0.02f * m);
}

ShapeRenderer* Looks::AddVent(GameObject& object, Vector2 size, int sortingOrder) {
    float m = std::min(size.x, size.y);
    ShapeRenderer* vent = Add(object, ShapeKind::Rectangle, size, {}, Color::FromRGB(62, 66, 76),
                              sortingOrder, 0.12f * m, 0.06f * m);
    // Three slats, below, at and above the centre: at a height of 0.8 they lie at -0.192, 0 and
    // 0.192.
    for (int i = -1; i <= 1; ++i)
        Add(object, ShapeKind::Rectangle, {size.x * 0.72f, 0.08f * m},
            {0, static_cast<float>(i) * size.y * 0.24f}, Color::FromRGB(28, 30, 36), sortingOrder,
            0.03f * m);
    return vent;
}

}  // namespace core
