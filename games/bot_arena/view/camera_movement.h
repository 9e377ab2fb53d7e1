#pragma once

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// The arena's follow camera, on the main camera. It rides above and behind the followed
/// fighter, at the fighter's position + (0, 30, -15), pitched at it, and eases toward that place
/// after each frame's updates by a share of frame time x `speed` (clamped to 0..1).
///
/// Zooms: with `doview` set the orthographic size moves by `correct` x frame time x 7 until it
/// passes `view` (upward when `correct` is 1, downward otherwise), where it stops at `view`. The
/// fighters' camera bonus and the round's end start one by setting the three fields; nothing
/// else calls `SetFieldView`. When it starts `view` is 60 and no zoom runs.
class CameraMovement : public engine::Component {
public:
    static constexpr engine::Vector3 kOffset{0, 30, -15};

    float speed = 3;
    engine::Ref<engine::GameObject> hero;
    float view = 0;
    bool doview = false;
    float correct = 0;

    /// A zoom to size `vec.x` in direction `vec.y`.
    void SetFieldView(engine::Vector2 vec);
    /// Zooms with the three fields, as the fighters and the round do.
    void ZoomTo(float direction, float size);

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
