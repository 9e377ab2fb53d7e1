#pragma once

#include "engine/object/component.h"
#include "engine/render/shape_renderer.h"

namespace hub {

/// Keeps a renderer a shade of another one (a crewmember's backpack and far leg follow its body),
/// so a tint of the body reads with depth. Runs in `LateUpdate`, after every tint of the frame and
/// before drawing.
class ShadedPart : public engine::Component {
public:
    engine::Ref<engine::ShapeRenderer> source;
    engine::Ref<engine::ShapeRenderer> target;
    /// Below 1 darkens, above 1 lightens (see `Looks::Shade`).
    float factor = 0.72f;

    /// Applies the shade now (the builder calls it once so the first frame is right too).
    void Apply();

protected:
    void LateUpdate() override { Apply(); }
};

}  // namespace hub
