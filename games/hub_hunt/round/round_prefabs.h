#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/gradient.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace engine {
class Button;
class Image;
class Slider;
}  // namespace engine

namespace hunt {

class DoorSystem;
class HealthBar;
class SabotageController;
class TimeOver;

// The round's doors, sabotage buttons and timer as the hunt scene and the tests assemble them.
// Call them while building a scene, so the parts wake together when the build ends, in the order
// of the calls. That order matters once: a door group wakes by asking the sabotage controller
// for its 10 s lock, and the controller wakes by making its buttons usable. Make the sabotage
// buttons before the door groups and the round starts with them locked for 10 s; make them after
// and they start usable (their indicators still run down the 10 s).

/// One door of a group: the middle of its doorway and the doorway's turn about y in degrees.
/// The door slides along the doorway's local z: shut at z 0 (across the doorway), open at 1 (one
/// door length aside).
struct DoorPlacement {
    engine::Vector3 position;
    float yaw = 0;
};

struct DoorGroupSettings {
    std::string name = "DoorGroup";
    std::vector<DoorPlacement> doors;
    /// Thickness (local x) and length along the slide (local z) of a door; a doorway is as wide
    /// as a door is long. The doorway is stretched along the slide by the length, so a door
    /// always slides its whole length: shut it covers the doorway, open it clears it.
    engine::Vector2 doorSize{0.3f, 1};
    float doorHeight = 2;
    engine::Color doorColor = engine::Color::FromRGB(140, 150, 165);
    /// The group's button on the canvas: anchor (fractions of the canvas), position from it.
    engine::Vector2 buttonAnchor{1, 0};
    engine::Vector2 buttonPosition{-130, 130};
    engine::Vector2 buttonSize{170, 170};
    std::string buttonLabel = "Doors";
    /// The label's font size; 0 sizes it to the button.
    int fontSize = 0;
};

struct DoorGroupParts {
    engine::GameObject* root = nullptr;
    DoorSystem* system = nullptr;
    engine::Button* button = nullptr;
    engine::Image* lockImage = nullptr;
    /// The sliding doors (children of their doorways), in the order of the placements.
    std::vector<engine::GameObject*> doors;
};

/// A door group in `scene`: an object `settings.name` with `DoorSystem`, and per placement a
/// doorway (its threshold drawn on the floor) holding an open door: tagged "Door", a Rigidbody
/// (a mover, so navigation never bakes it and crewmembers stop on touching it), a solid box
/// collider, `DoorsAudio` and the door's look. The button, with its lock indicator over it, goes
/// under `canvas` (a canvas of the same scene).
DoorGroupParts MakeDoorGroup(engine::Scene& scene, engine::Transform& canvas,
                             const DoorGroupSettings& settings);

struct SabotageButtonsSettings {
    /// The buttons on the canvas: anchor, the first button's position, the step to the next one
    /// in a row, and (with `perRow` > 0) the step to the next row after `perRow` buttons.
    engine::Vector2 anchor{0, 0};
    engine::Vector2 firstPosition{110, 110};
    engine::Vector2 step{170, 0};
    int perRow = 0;
    engine::Vector2 rowStep{0, -170};
    engine::Vector2 buttonSize{150, 150};
    engine::Color color = engine::Color::FromRGB(200, 60, 60);
    /// The labels of the O2, communications, reactor and lights buttons.
    std::array<std::string, 4> labels{"O2", "Comms", "Reactor", "Lights"};
    /// One font size for every label; 0 sizes each label to its button.
    int fontSize = 0;
};

struct SabotageParts {
    engine::GameObject* root = nullptr;
    SabotageController* controller = nullptr;
    /// O2, communications, reactor, lights.
    std::array<engine::Button*, 4> buttons{};
    std::array<engine::Image*, 4> lockImages{};
};

/// The four sabotage buttons ("SabotageO2", "SabotageComms", "SabotageReactor",
/// "SabotageLights", labelled by `settings.labels`) in rows under `canvas`, each bound to its
/// sabotage, with their lock indicators, on an object "Sabotages" that carries the
/// `SabotageController`.
SabotageParts MakeSabotageButtons(engine::Transform& canvas,
                                  const SabotageButtonsSettings& settings = {});

struct RoundTimerSettings {
    engine::Vector2 anchor{0.5f, 1};
    engine::Vector2 position{0, -60};
    engine::Vector2 size{720, 40};
    /// From red when empty to green when full.
    engine::Gradient gradient{{{engine::Color::FromRGB(220, 50, 40), 0},
                               {engine::Color::FromRGB(240, 200, 40), 0.5f},
                               {engine::Color::FromRGB(60, 190, 80), 1}}};
    /// The panels the time-over panel opens and the decision its continue ends; they may also be
    /// set on the returned `TimeOver` later in the build.
    engine::Ref<engine::GameObject> continuePanel;
    engine::Ref<engine::GameObject> moneyPanel;
    engine::Ref<engine::GameObject> decisionPanel;
};

struct RoundTimerParts {
    HealthBar* healthBar = nullptr;
    engine::Slider* slider = nullptr;
    engine::Image* fill = nullptr;
    /// "TimeOverPanel": hidden, carries `TimeOver`.
    engine::GameObject* timePanel = nullptr;
    TimeOver* timeOver = nullptr;
    /// On the panel: "Continue" shows the free continue panel, "Collect" the money popup.
    engine::Button* continueButton = nullptr;
    engine::Button* moneyButton = nullptr;
};

/// The timer bar ("TimeBar", with `HealthBar`, a slider the player cannot drag and its fill)
/// and the hidden full-screen time-over panel, both under `canvas`.
RoundTimerParts MakeRoundTimer(engine::Transform& canvas, const RoundTimerSettings& settings = {});

}  // namespace hunt
