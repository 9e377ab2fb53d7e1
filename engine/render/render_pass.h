#pragma once

#include "engine/render/draw_list.h"

namespace engine {

class World;

/// Turns what a world shows into a draw list; components never draw. Headless worlds draw
/// nothing unless something asks for a list (the desktop window does in its Draw phase hook, a
/// screenshot when it is taken).
class RenderPass {
public:
    /// The frame as it stands, for a screen of `Screen::width()` x `Screen::height()` pixels:
    /// cleared to the main camera's background (black without a camera); the renderers of every
    /// loaded scene through the main camera (none without one), by sorting order and then
    /// creation order (shapes, sprites, particles as dots, world texts upright, trails as up to
    /// eight polygons along their points, fading to transparent at their oldest end); then every
    /// canvas's graphics in screen space, canvas by canvas in sorting order, with colour x tint x
    /// canvas-group alpha. Images are rectangles cut, coloured and labelled as their sprite in
    /// the `SpriteTable` ("circle" and "knob" ellipses, "round" and "uisprite" rounded). A
    /// focused input field's text carries its caret, shown in the first half of each second of
    /// real time. Shape labels stay upright. Call from the main thread, not while objects are
    /// being destroyed; the list holds no pointers into the world.
    static DrawList Build(const World& world);
};

}  // namespace engine
