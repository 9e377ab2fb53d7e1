#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {
class Button;
}

namespace hunt {

class Vent;
class VentsSystem;

/// The scene's arrow buttons, shared by every vent network; it serves the network entered last.
/// An arrow is an object with a `Button` on itself or a child. Hand-outs past the end of
/// `arrows` are ignored with a warning, so a network larger than the arrows plus one shows only
/// as many arrows as there are.
class ArrowsManager : public engine::Component {
public:
    /// Set in the scene.
    std::vector<engine::Ref<engine::GameObject>> arrows;
    /// The next arrow to hand out.
    int index = 0;
    engine::Ref<VentsSystem> ventsSystem;

    /// Hides every arrow and drops its click listeners; the next hand-out is the first arrow.
    void ResetArrows();
    /// Shows one arrow per vent of `vents` other than `currentVentID`, in list order.
    void VentEntered(VentsSystem& system, int currentVentID,
                     const std::vector<engine::Ref<Vent>>& vents);
    /// Shows the next arrow with a click that travels to `ventID`; the positions are unused.
    void SetArrow(const engine::Vector3& from, const engine::Vector3& to, int ventID);
    /// 90 + atan2(v.x, v.y) in degrees.
    static float AngleDegrees(const engine::Vector2& v);

    /// The arrow's button (on it or below it, also when inactive), or none.
    static engine::Button* ButtonOf(engine::GameObject& arrow);

protected:
    void Awake() override;
};

}  // namespace hunt
