#pragma once

#include "engine/audio/sound_table.h"

namespace pet {

/// The clips of the pet game's sound board, one per mix.
struct PetSounds {
    const char* Eat = "animation_eat";
    const char* Game = "animation_game";
    const char* Toilet = "animation_toilet";
    const char* Sleep = "animation_sleep";
    const char* GetItem = "get_item";
    const char* UseItem = "use_item";
    const char* RemoveItem = "remove_item";
    const char* GetMoney = "get_money";
    const char* ErrorCode = "error_code";
    const char* Click = "pet_click";
    const char* Background = "pet_background";
    const char* Cat = "cat_sound";
};
inline constexpr PetSounds kPetSounds{};

/// Gives the board's clips their sounds: names for recipes of the application's table ("chomp",
/// "boing", "flush", "lullaby", "chime", "pop", "unpop", "coin", "wrong", "click", "music",
/// "meow"), which the table defines.
void NameSounds(engine::SoundTable& table);

}  // namespace pet
