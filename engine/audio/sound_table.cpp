/*
 * Maps names to recipes in two steps: `Find` turns a played name into a recipe's name, and
 * `Recipe` turns that into the sound itself. Both sides of a lookup go through `Normalise`, so
 * entries and queries meet in the same form. The steps are joined only by the recipe's name, so
 * entries may be added before their recipe is defined.
 */
#include "engine/audio/sound_table.h"

#include <cctype>

namespace engine {

SoundTable::SoundTable() {
    Define(kFallback, recipes::Tone(Wave::Sine, Note(3), 0.08f, {0.004f, 0.03f, 0, 0.02f}, 0.2f));
}

std::string SoundTable::Normalise(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        // The character functions are undefined for negative values, which a plain char may hold
        // for non-ASCII bytes.
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) out.push_back(static_cast<char>(std::tolower(u)));
    }
    return out;
}

void SoundTable::Define(std::string recipe, SoundRecipe sound) {
    recipes_.insert_or_assign(std::move(recipe), std::move(sound));
}

void SoundTable::Name(std::string_view recipe, std::initializer_list<std::string_view> names) {
    // A name given twice keeps the later recipe, unlike keywords, where the earlier one wins.
    for (std::string_view n : names) names_[Normalise(n)] = std::string(recipe);
}

void SoundTable::Keyword(std::string_view recipe, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) keywords_.emplace_back(Normalise(w), std::string(recipe));
}

SoundTable::Match SoundTable::Find(std::string_view name) const {
    const std::string whole = Normalise(name);
    if (auto it = names_.find(whole); it != names_.end()) return {it->second, How::Name};
    // The segment is cut from the raw name because `Normalise` drops the slashes:
    // "event:/Sort/Click" is tried as "eventsortclick", then as "click".
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) {
        if (auto it = names_.find(Normalise(name.substr(slash + 1))); it != names_.end())
            return {it->second, How::Name};
    }
    // Keywords search the whole path, so "event:/Coins/Drop" matches "coin" through its middle
    // segment.
    if (!whole.empty())
        for (const auto& [word, recipe] : keywords_)
            if (whole.find(word) != std::string::npos) return {recipe, How::Keyword};
    return {kFallback, How::Fallback};
}

const SoundRecipe* SoundTable::Recipe(std::string_view recipe) const {
    auto it = recipes_.find(recipe);
    return it == recipes_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundTable::RecipeNames() const {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : recipes_) out.push_back(name);
    return out;
}

// A missing recipe is listed once for each name or keyword that points at it, so it can appear
// several times.
std::vector<std::string> SoundTable::Undefined() const {
    std::vector<std::string> out;
    auto check = [&](const std::string& recipe) {
        if (!Recipe(recipe)) out.push_back(recipe);
    };
    for (const auto& [name, recipe] : names_) check(recipe);
    for (const auto& [word, recipe] : keywords_) check(recipe);
    return out;
}

}  // namespace engine
