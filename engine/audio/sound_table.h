#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/sound_recipe.h"

namespace engine {

/// Which recipe sounds for a name the scenes play: an event path ("event:/Hunt/DoorsClosed"), a
/// clip name ("WalkLoop") or the name of a sound's object ("s_kill").
///
/// Names are compared without case and without anything but letters and digits, and an event
/// path also by its last segment, so "event:/Sort/Click" finds an entry named "click". A name
/// without an entry may still contain one of the keywords ("BigCoinDrop" contains "coin"); the
/// first keyword added that matches wins. Anything else gets the fallback, a soft blip, so an
/// unknown sound is still heard.
class SoundTable {
public:
    enum class How { Name, Keyword, Fallback };
    struct Match {
        std::string recipe;
        How how = How::Fallback;
    };

    static constexpr const char* kFallback = "blip";

    /// A table that holds only the fallback blip.
    SoundTable();

    /// Defines (or replaces) the recipe called `recipe`.
    void Define(std::string recipe, SoundRecipe sound);
    /// Names that sound as `recipe` (defined before or after).
    void Name(std::string_view recipe, std::initializer_list<std::string_view> names);
    void Keyword(std::string_view recipe, std::initializer_list<std::string_view> words);

    Match Find(std::string_view name) const;
    /// True when `name` has an entry of its own (a keyword or the fallback does not count).
    bool Names(std::string_view name) const { return Find(name).how == How::Name; }
    /// The recipe called `recipe`, or nullptr.
    const SoundRecipe* Recipe(std::string_view recipe) const;
    /// The defined recipes' names, in order.
    std::vector<std::string> RecipeNames() const;
    /// Every recipe the names and keywords point at that is not defined (for tests).
    std::vector<std::string> Undefined() const;

    /// "Event:/Hunt/Doors Closed" -> "eventhuntdoorsclosed".
    static std::string Normalise(std::string_view name);

private:
    std::map<std::string, SoundRecipe, std::less<>> recipes_;
    std::unordered_map<std::string, std::string> names_;
    std::vector<std::pair<std::string, std::string>> keywords_;  // normalised word, recipe
};

}  // namespace engine
