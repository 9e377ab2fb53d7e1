#pragma once

#include "engine/object/component.h"

namespace hunt {

/// Keeps a character's drawn figure (a child of the character) upright on the map while the
/// character turns to walk, and mirrors it to look the way it walks: right for headings with a
/// +x part, left for -x, unchanged for headings straight up or down the map. Runs in
/// `LateUpdate`, after the frame's walking and animation.
class UprightFigure : public engine::Component {
protected:
    void LateUpdate() override;
};

}  // namespace hunt
