#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/renderer.h"

namespace engine {

class GameObject;

enum class ShapeKind { Rectangle, Circle, Capsule, Polygon };

/// Drawing data for a world object: one shape in one colour, placed by the object's transform in
/// its scene's plane (see `RenderSettings`). Sizes, offsets and points are local units of that
/// plane; the transform's position, rotation and scale (and its parents') apply. An object may
/// carry several renderers: they draw in the order they were added, under `sortingOrder` (see
/// `Renderer` for when one is drawn).
class ShapeRenderer : public Renderer {
public:
    ShapeKind shape = ShapeKind::Rectangle;
    /// Width and height; a circle with unequal sides is an ellipse, a capsule is rounded along
    /// its shorter side.
    Vector2 size{1, 1};
    /// Centre relative to the object.
    Vector2 offset;
    /// Rounds a rectangle's corners.
    float cornerRadius = 0;
    /// Polygon corners relative to `offset`, in order around the outline.
    std::vector<Vector2> points;
    Color color = Color::white();
    /// 0: none. Inside the edge (centred on a polygon's edges).
    float outlineWidth = 0;
    Color outlineColor = Color::FromRGB(20, 20, 28);
    /// A label centred on the shape (empty: none), `textSize` units tall.
    std::string text;
    float textSize = 0.4f;
    Color textColor = Color::white();

    /// Adds a renderer with the fields scene builders set most (the rest at their defaults).
    static ShapeRenderer* Add(GameObject& object, ShapeKind shape, Vector2 size, Color color,
                              int sortingOrder = 0, Vector2 offset = {}, float cornerRadius = 0);
};

}  // namespace engine
