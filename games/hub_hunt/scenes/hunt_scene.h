#pragma once

#include <optional>
#include <vector>

#include "engine/base/object.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "games/hub_hunt/hunt/hunt_prefabs.h"
#include "games/hub_hunt/round/round_prefabs.h"
#include "games/hub_hunt/scenes/hunt_map.h"
#include "games/hub_hunt/scenes/hunt_panels.h"
#include "games/hub_hunt/vents/vent_prefabs.h"

namespace core {
class PlayerSkin;
}
namespace hunt {
class Free_Continue_Script;
class NPC;
class RandomDirectionForNPC;
class RoundEnd;
class ThisRoundMoney;
}  // namespace hunt

namespace hub_hunt {

inline constexpr const char* kHuntScene = "Hunt";

/// How the hunt round is laid out and tuned; the game uses the defaults, tests and the benchmark
/// change what their case needs.
struct HuntRoundOptions {
    int crewSize = 6;
    int payForKill = 25;
    float killCoolDown = 10;
    float walkSpeed = 4.5f;
    float crewSpeed = 2.2f;
    /// What the win panel's hunger display takes off the pet's eat need.
    float minusHunger = 0.05f;
    float cameraSize = 9;
    /// The ship when empty.
    std::optional<HuntMap> map;
    /// The look the imposter wears; the profile's when null.
    core::PlayerSkin* skin = nullptr;
    /// The parts beside the crew, the imposter with its HUD, the round's money and the end
    /// screens, which every round has. The vote: the decision panel the crew's sight opens, its
    /// continue offer, the defeat after an ejection and the defeat's collect button.
    bool vote = true;
    /// The round timer with its time-over panel and continue offer.
    bool timer = true;
    /// The banner and the rewarded-ad units with their buttons (the continue offers' ad buttons
    /// stay, showing nothing without them).
    bool ads = true;
    /// The mini crewmate that follows the imposter.
    bool pet = true;
};

/// The parts of a round as its builder made them (raw pointers: for the build and for tests that
/// hold the scene). A part the options leave out stays empty.
struct HuntRound {
    std::vector<engine::Ref<engine::GameObject>> taskPoints;
    /// In the order of the map's start places.
    std::vector<engine::Ref<hunt::NPC>> crew;
    hunt::ImposterParts imposter;
    hunt_panels::Hud hud;
    hunt_panels::EndScreens ends;
    hunt::ThisRoundMoney* money = nullptr;
    hunt::RandomDirectionForNPC* directions = nullptr;
    hunt::VentNetworkParts vents;
    hunt::RoundTimerParts timer;
    hunt::DecisionPanelParts decision;
    /// "DecisionContinuePanel" (after an ejection) and "TimeContinuePanel" (after time-over),
    /// each with its free continue.
    engine::GameObject* decisionContinue = nullptr;
    hunt::Free_Continue_Script* decisionFreeContinue = nullptr;
    engine::GameObject* timeContinue = nullptr;
    hunt::Free_Continue_Script* timeFreeContinue = nullptr;
    /// Stops the round when an end panel shows.
    hunt::RoundEnd* end = nullptr;
};

/// The round in `scene` (call it while the scene is built, as `BuildHuntScene` does).
HuntRound BuildHuntRound(engine::Scene& scene, const HuntRoundOptions& options = {});

/// Builds the crew hunt, with the defaults or with `options`. Call it as a scene builder (inside
/// `World::CreateScene` or a build-list entry); the parts wake when the builder returns. A callable
/// object rather than two overloads, so the build list can still name it as a one-argument
/// builder.
struct HuntSceneBuilder {
    void operator()(engine::Scene& scene) const;
    void operator()(engine::Scene& scene, const HuntRoundOptions& options) const;
};
inline constexpr HuntSceneBuilder BuildHuntScene{};

}  // namespace hub_hunt
