#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/ui/rect.h"

namespace hub_hunt {

/// Where a hunt round is played: the game plays on the ship (`hunt_ship::Ship()`), tests on small
/// maps of their own. The round's builder calls `build` and `taskPoints` first, before any other
/// part, and `doors` once the HUD is made.
struct HuntMap {
    /// The floors, the walls and the navigation surface.
    std::function<void(engine::Scene&)> build;
    /// Makes the crew's task points.
    std::function<std::vector<engine::Ref<engine::GameObject>>(engine::Scene&)> taskPoints;
    /// Where each crewmember of a crew of the given size starts, one place per crewmember.
    std::function<std::vector<engine::Vector3>(int crewSize)> crewStarts;
    engine::Vector3 imposterStart;
    /// Makes the map's door groups and sabotage with their buttons on `canvas` (the HUD's) and
    /// returns the buttons the imposter cannot use from a vent. None when empty.
    std::function<std::vector<engine::Ref<engine::GameObject>>(engine::Scene&,
                                                               engine::Transform& canvas)>
        doors;
    /// One network of vents at these places; none when empty.
    std::vector<engine::Vector3> vents;
    /// The world x and z the camera shows (its view stays inside); the camera follows freely
    /// when empty.
    std::optional<engine::Rect> view;
};

}  // namespace hub_hunt
