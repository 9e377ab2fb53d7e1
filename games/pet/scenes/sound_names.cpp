/*
 * Ties the clips in `kPetSounds` to recipe names through `SoundTable::Name`. The names must match
 * recipes the table defines; the clip strings come from the header alone.
 */
#include "games/pet/scenes/sound_names.h"

namespace pet {

void NameSounds(engine::SoundTable& t) {
    const PetSounds& s = kPetSounds;
    t.Name("chomp", {s.Eat});
    t.Name("boing", {s.Game});
    t.Name("flush", {s.Toilet});
    t.Name("lullaby", {s.Sleep});
    t.Name("chime", {s.GetItem});
    t.Name("pop", {s.UseItem});
    t.Name("unpop", {s.RemoveItem});
    t.Name("coin", {s.GetMoney});
    t.Name("wrong", {s.ErrorCode});
    t.Name("click", {s.Click});
    t.Name("music", {s.Background});
    t.Name("meow", {s.Cat});
}

}  // namespace pet
