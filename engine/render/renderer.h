#pragma once

#include "engine/object/component.h"

namespace engine {

/// Base of everything that puts an object into the world's drawing: `ShapeRenderer`, `TextMesh`,
/// `TrailRenderer`. The render pass draws a renderer while it is enabled (`SetEnabled`) on an
/// active object of a loaded scene, through the main camera; all renderers of the loaded scenes
/// go back to front by `sortingOrder`, equal orders in creation order. Data only: fields may
/// change at any time and show in the next drawn frame. `GetComponent<Renderer>()` finds an
/// object's first renderer of any kind.
class Renderer : public Component {
public:
    /// Higher draws on top of lower.
    int sortingOrder = 0;

protected:
    Renderer() = default;
};

}  // namespace engine
