#pragma once

#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace core {
class PlayerSkin;
}
namespace engine {
class Button;
class Image;
class Joystick;
class Text;
class ThirdPersonController;
}  // namespace engine

namespace hunt {

class Decision_Script;
class NPC;
class PlayerKillController;

// The round's characters as the scene builders, the tests and the benchmark assemble them, so
// every one of them plays with the same parts.

/// Parameters "Speed" (float) and "Killed" (bool): idle, walking while the speed is above 0.1,
/// and lying as a body (from any state) once killed.
std::shared_ptr<const engine::AnimatorController> CrewmemberController();
/// Parameters "Speed" (float) and "Hit" (trigger): idle, walking with footsteps ("OnFootstep"
/// and "StepSound" events), and a half-second lunge on "Hit" that ends with
/// "BoolInAnimationHitFalse".
std::shared_ptr<const engine::AnimatorController> ImposterController();

/// How a crewmember is made.
struct CrewmemberSettings {
    engine::Color color = engine::Color::FromRGB(220, 40, 40);
    float height = 1.2f;
    /// The agent's walking speed.
    float speed = 2.2f;
    /// Shapes to draw (the benchmark leaves them out to weigh the logic alone).
    bool drawn = true;
};

/// A crewmember at `position`: tagged "Crewmember", a kinematic Rigidbody with a trigger capsule
/// (radius 0.4, 2 high), a navigation agent that turns at once and stops on its destination,
/// the crewmember animator, `PlayerKillDetector`, `NPC` and `EnemyVision`, and children "Figure"
/// (kept upright) and "Puddle" (shown when it lies as a body).
NPC* MakeCrewmember(engine::Scene& scene, const std::string& name, engine::Vector3 position,
                    const CrewmemberSettings& settings = {});

/// The user interface the imposter works with (any part may be missing).
struct ImposterUi {
    engine::Ref<engine::Button> killButton;
    engine::Ref<engine::Image> killFill;
    engine::Ref<engine::Text> coolDownText;
    engine::Ref<engine::Joystick> joystick;
};

struct ImposterParts {
    engine::GameObject* root = nullptr;
    /// The first child: the visible body.
    engine::GameObject* body = nullptr;
    PlayerKillController* kill = nullptr;
    engine::ThirdPersonController* walker = nullptr;
};

/// The imposter's clips: its two footsteps, its walking loop and its slip into a vent.
inline constexpr const char* kFootstepClips[] = {"Footstep1", "Footstep2"};
inline constexpr const char* kWalkLoopClip = "WalkLoop";
inline constexpr const char* kVentInClip = "VentIn";

/// The player's imposter at `position`, tagged "Imposter": a kinematic Rigidbody, the kill reach
/// (a trigger sphere of radius 1), a character controller and the third-person walker
/// (`walkSpeed`), the imposter animator, `PlayerCollider`, `PlayerKillController` (its button's
/// click bound to `Kill`), the footstep sounds, and `PlayerAudioController` with a walking loop
/// that follows the walker. Its first child "Body" wears the look of `skin` through the hub's
/// customization. Call it while building a scene, so the parts wake together.
ImposterParts MakeImposter(engine::Scene& scene, engine::Vector3 position, const ImposterUi& ui,
                           core::PlayerSkin& skin, float walkSpeed = 4);

/// Fills `pet` (an instance of a template) as the imposter's mini crewmate: at `position`, a
/// navigation agent that `NaMesh` sends after `target`, stopping a little short of it, and a
/// small figure. It has no collider and no tag: nothing of the round sees or touches it.
void BuildPet(engine::GameObject& pet, engine::Vector3 position,
              engine::Ref<engine::GameObject> target);

/// The decision panel's animator: bool "Survived". The vote ("Vote", 1 s) hides the crew at
/// 0.6 s, after the found body is hidden and the crew re-tasked; then by "Survived" the survive
/// outcome ("Survive", 2 s: its sound at 0.2 s, the decision's end at 2 s) or the eject outcome
/// ("Eject", 2 s: its sound at 0.2 s, the continue offer at 1.5 s).
std::shared_ptr<const engine::AnimatorController> DecisionController();

struct DecisionPanelParts {
    /// Hidden; carries the animator and `Decision_Script`.
    engine::GameObject* panel = nullptr;
    Decision_Script* decision = nullptr;
};

/// The decision panel "DecisionPanel" under `parent` (the canvas in a scene), hidden.
DecisionPanelParts MakeDecisionPanel(engine::Scene& scene, engine::Transform* parent);
/// Makes `panel` (already laid out by the scene) the decision panel: its animator and
/// `Decision_Script`; hides it.
DecisionPanelParts AddDecisionPanel(engine::GameObject& panel);

}  // namespace hunt
