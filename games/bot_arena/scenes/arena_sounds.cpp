/*
 * Names the arena's clips in two lists, with the clip path as the link between them. The rows tie
 * a name such as "s_click" to a path and its numbers, and NameSounds ties a recipe name such as
 * "click" to the same path. A path changed in one list has to change in the other too, or the row
 * and the recipe no longer meet.
 */
#include "games/bot_arena/scenes/arena_panels.h"
#include "games/bot_arena/scenes/arena_scenes.h"

namespace bot_arena {

// The size is fixed at 20: one row more does not compile, while one row fewer leaves a default row
// at the end. Only "s_steps" sets the fourth field.
const std::array<SoundRow, 20> kSoundRows{{
    {"s_click", "arena/click", 0.05f},       {"s_timer", "arena/timer", 0.1f},
    {"s_startPlaying", "arena/start", 0.5f}, {"s_createPlayer", "arena/create", 0.1f},
    {"s_victory", "arena/victory", 1.0f},    {"s_rewardWindow", "arena/reward_window", 0.5f},
    {"s_steps", "arena/steps", 0.8f, true},  {"s_slide", "arena/slide", 0.3f},
    {"s_getSword", "arena/sword", 0.2f},     {"s_gunreload", "arena/reload", 0.1f},
    {"s_flame", "arena/flame", 0.6f},        {"s_chainsaw", "arena/chainsaw", 0.5f},
    {"s_speedUp", "arena/speed_up", 0.3f},   {"s_iOther", "arena/bonus", 0.1f},
    {"s_iShield", "arena/shield", 0.6f},     {"s_kill", "arena/kill", 0.3f},
    {"s_shotgun", "arena/shotgun", 0.4f},    {"s_kickHit", "arena/kick", 0.2f},
    {"s_death", "arena/death", 0.6f},        {"s_lose", "arena/lose", 0.8f},
}};

void NameSounds(engine::SoundTable& t) {
    t.Name("click", {"arena/click"});
    t.Name("tick", {"arena/timer"});
    t.Name("horn", {"arena/start"});
    t.Name("pop", {"arena/create"});
    t.Name("win", {"arena/victory"});
    t.Name("chime", {"arena/reward_window"});
    t.Name("walkloop", {"arena/steps"});
    t.Name("whoosh", {"arena/slide"});
    t.Name("shing", {"arena/sword"});
    t.Name("reload", {"arena/reload"});
    t.Name("flame", {"arena/flame"});
    t.Name("chainsaw", {"arena/chainsaw"});
    t.Name("speedup", {"arena/speed_up"});
    t.Name("flap", {"arena/bonus"});
    t.Name("shield", {"arena/shield"});
    t.Name("hit", {"arena/kill"});
    t.Name("bang", {"arena/shotgun"});
    t.Name("kick", {"arena/kick"});
    t.Name("death", {"arena/death"});
    t.Name("lose", {"arena/lose"});
}

}  // namespace bot_arena
