#pragma once

#include <vector>

#include "engine/audio/sound_table.h"
#include "engine/base/math.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "games/bot_arena/scenes/arena_scene_names.h"

namespace Minigames::Skarnvale::Scripts {
class GameManager;
}
namespace hunt {
class ThisRoundMoney;
}

namespace bot_arena {

/// A walled arena: its floor, its walls (boxes on the layer "Wall"), the bots' way points, the
/// spawn points and the drop zones (each a centre and a size over x and z, clear of the walls,
/// so every pickup lands where a fighter can reach it).
struct StageLayout {
    struct Area {
        engine::Vector3 centre;
        engine::Vector2 size;  // over x and z
    };
    using Wall = Area;
    engine::Vector2 floor{30, 30};
    std::vector<Wall> walls;
    std::vector<engine::Vector3> pivots;
    std::vector<engine::Vector3> spawns;
    std::vector<Area> dropZones;
    engine::Color floorColor = engine::Color::FromRGB(226, 228, 220);
};

/// The layout of stage 1 to 4: a small square, a hall with a pillar, a cross and a ring, each
/// with 8 to 12 spawn points.
StageLayout Stage(int number);
/// A square of `side` walled all round (the bench's arenas).
StageLayout WalledSquare(float side);

/// How a round scene is laid out and tuned; the game uses the stage's defaults, tests and the
/// benchmark change what their case needs.
struct ArenaRoundOptions {
    StageLayout layout;
    /// Use only the first this many spawn points (all when negative).
    int spawnPoints = -1;
    float playerSpeed = 25;
    float cameraSize = 12;
};

/// The parts of a round scene as its builder made them (for tests that hold the scene).
struct ArenaRound {
    Minigames::Skarnvale::Scripts::GameManager* manager = nullptr;
    hunt::ThisRoundMoney* money = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* gui = nullptr;
};

/// A round in `scene` (call it while the scene is built).
ArenaRound BuildArenaRound(engine::Scene& scene, const ArenaRoundOptions& options);

/// Builds stage `number` (1 to 4) as a build-list scene.
struct StageSceneBuilder {
    int number = 1;
    void operator()(engine::Scene& scene) const;
};

/// The tutorial: the placed "Player", an unlabelled "Enemy" beside it, the air box "Box_air"
/// over the player's spot with the knife, the arrow "arrowWeapon", the hints "tutorialMove" and
/// "tutor1" to "tutor3"; no spawn points, no pivots, no drop zone.
void BuildTutorialScene(engine::Scene& scene);

/// The arena's menu scene "Skarnvale": the first-visit defaults, the reward holder, the
/// menu-role round manager with the fighter and hat templates, "MenuManager" with the nickname
/// field, the stage card and its arrows, "b_Play", the reward buttons, the skin and hat screens
/// with their grids and the preview "SkinPlace", the boost offer "rewardWindow2", "Loading" and
/// "HomeButton" back to the loading scene.
void BuildArenaMenuScene(engine::Scene& scene);

/// The arena's sound clips, named for the application's recipes.
void NameSounds(engine::SoundTable& table);

}  // namespace bot_arena
