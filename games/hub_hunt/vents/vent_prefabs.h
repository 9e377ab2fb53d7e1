#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace engine {
class Button;
}

namespace hunt {

class ArrowsManager;
class Vent;
class VentsSystem;

// A vent network as the hunt scene and the tests assemble it. Call it while building a scene so
// the parts wake together when the build ends.

struct VentNetworkSettings {
    std::string name = "Vents";
    /// One vent per position, numbered in this order.
    std::vector<engine::Vector3> positions{{-6, 0, -4}, {6, 0, -4}, {0, 0, 6}};
    /// Width (x) and depth (z) of a vent's grate and of its trigger.
    engine::Vector2 ventSize{1.2f, 0.8f};
    /// The round's buttons hidden while the imposter is inside.
    std::vector<engine::Ref<engine::GameObject>> buttonsForDisable;
    /// The scene's arrows when another network made them already; none makes a new
    /// `ArrowsManager` with one arrow fewer than there are vents.
    ArrowsManager* arrows = nullptr;
    /// The enter and exit buttons on the canvas: anchor, position from it, size.
    engine::Vector2 buttonAnchor{1, 0};
    engine::Vector2 enterPosition{-130, 330};
    engine::Vector2 exitPosition{-130, 130};
    engine::Vector2 buttonSize{170, 170};
    /// The row of arrows: anchor, the first arrow's position, the step to the next one.
    engine::Vector2 arrowAnchor{0.5f, 0};
    engine::Vector2 arrowFirstPosition{-110, 260};
    engine::Vector2 arrowStep{220, 0};
    engine::Vector2 arrowSize{190, 120};
};

struct VentNetworkParts {
    engine::GameObject* root = nullptr;
    VentsSystem* system = nullptr;
    /// In the order of the positions.
    std::vector<Vent*> vents;
    engine::Button* enterButton = nullptr;
    engine::Button* exitButton = nullptr;
    ArrowsManager* arrows = nullptr;
    /// The arrows this call made (none when `settings.arrows` was given).
    std::vector<engine::Button*> arrowButtons;
};

/// A vent network in `scene`: an object `settings.name` with `VentsSystem`, and per position a
/// vent tagged "Vent" with a trigger box, `VentAudio` and the vent's look. The enter ("Vent")
/// and exit ("Exit") buttons go under `canvas` (a canvas of the same scene) hidden, and so do
/// the arrows ("Vent 1", "Vent 2", ... by arrow, hidden until the imposter is inside).
VentNetworkParts MakeVentNetwork(engine::Scene& scene, engine::Transform& canvas,
                                 const VentNetworkSettings& settings = {});

}  // namespace hunt
