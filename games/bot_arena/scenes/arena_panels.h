#pragma once

#include <array>
#include <vector>

#include "engine/base/math.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/ui/text.h"

namespace Minigames::Skarnvale::Scripts {
class GameManager;
}

// The pieces every arena scene builder shares.
namespace bot_arena {

/// A sound source of the arena's scenes: the object the components play by name and its clip.
struct SoundRow {
    const char* object;
    const char* clip;
    float length;
    bool loop = false;
};
extern const std::array<SoundRow, 20> kSoundRows;

/// The objects "s_..." with their audio sources, under "Sounds".
void AddSounds(engine::Scene& scene);
/// The main camera riding above and behind `look`, pitched at it, with the follow and zoom.
engine::GameObject* AddCamera(engine::Scene& scene, engine::Vector3 look, float size);
/// The ad network's, the mediation service's and the unified ad manager, placed in the scene so
/// their ads load while it starts and the first reward or claim button finds one ready.
void AddAdManagers(engine::Scene& scene);
/// Gives a round manager the arena's templates.
void FillTemplates(Minigames::Skarnvale::Scripts::GameManager& manager);

namespace panels {

/// The in-round interface "GUI": the minimap "map", the alive counter, the waiting and
/// countdown panels, the pickup banner, the kill-streak label, the level marks and the stick.
struct RoundHud {
    engine::GameObject* gui = nullptr;
    engine::GameObject* map = nullptr;
};
RoundHud BuildRoundHud(engine::Scene& scene);

/// The end of a round: the win and lost banners, the result panel "GameFinished" with the
/// gold, "PlayAgain", "MenuButton" and the claim "b_claim" with its label "text_claim".
struct RoundEnds {
    engine::GameObject* win = nullptr;
    engine::GameObject* failed = nullptr;
    std::vector<engine::Text*> earned;
    engine::GameObject* playAgain = nullptr;
    engine::GameObject* menuButton = nullptr;
    engine::GameObject* claim = nullptr;
};
RoundEnds BuildRoundEnds(engine::Scene& scene);
/// "PlayAgain" -> `ButtonNewGame`, "MenuButton" -> `ButtonCloseRate`, "b_claim" ->
/// `ButtonClaim3`.
void BindRoundEnds(const RoundEnds& ends, Minigames::Skarnvale::Scripts::GameManager& manager);

/// "Loading": a full-screen panel kept 9999 away until a game starts loading.
void AddLoadingPanel(engine::Transform& canvas);

}  // namespace panels
}  // namespace bot_arena
