/*
 * Keeps the process's one list of named sprites and answers lookups in it. All the static methods
 * work on a single table that is filled with the built-in shapes on first use. A lookup tries the
 * name's own entry first and then the keywords, and a reset swaps the whole table for a fresh
 * built-in one.
 */
#include "engine/render/sprite_table.h"

#include <cctype>
#include <utility>

namespace engine {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// `sprites` and `keys` run in parallel: index i means the same sprite in both, so the two must
// grow together, as they do in `Put`.
struct Table {
    std::vector<Sprite> sprites;                                // in the order first added
    std::vector<std::string> keys;                              // their names in lower case
    std::vector<std::pair<std::string, std::string>> keywords;  // lower-case word, sprite name

    int IndexOfKey(const std::string& key) const {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return static_cast<int>(i);
        return -1;
    }
    int IndexOf(std::string_view name) const { return IndexOfKey(Lower(name)); }
    void Put(Sprite sprite) {
        int i = IndexOf(sprite.name);
        if (i >= 0) {
            // The key needs no change here, as the names already match in lower case; the sprite
            // keeps its place in the order.
            sprites[i] = std::move(sprite);
            return;
        }
        // The key is made before the move, which may leave `sprite.name` empty.
        keys.push_back(Lower(sprite.name));
        sprites.push_back(std::move(sprite));
    }
};

Table Builtins() {
    Table t;
    for (const char* name : {"circle", "knob"}) {
        Sprite s;
        s.name = name;
        s.shape = SpriteShape::Ellipse;
        t.Put(s);
        t.keywords.emplace_back(name, name);
    }
    for (const char* name : {"round", "uisprite"}) {
        Sprite s;
        s.name = name;
        s.shape = SpriteShape::Rounded;
        t.Put(s);
        t.keywords.emplace_back(name, name);
    }
    return t;
}

Table& TheTable() {
    static Table table = Builtins();
    return table;
}

}  // namespace

void SpriteTable::Add(Sprite sprite) {
    TheTable().Put(std::move(sprite));
}

void SpriteTable::Keyword(std::string_view word, std::string_view spriteName) {
    // The target is stored by name and looked up at each use, so a keyword may be added before its
    // sprite.
    TheTable().keywords.emplace_back(Lower(word), std::string(spriteName));
}

const Sprite* SpriteTable::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    const Table& t = TheTable();
    const std::string lower = Lower(name);
    if (int i = t.IndexOfKey(lower); i >= 0) return &t.sprites[i];
    // Keywords run in the order added, built-in ones first, so "KnobCircle" finds "circle" before
    // "knob". A keyword whose sprite is not defined is passed over and the search goes on.
    for (const auto& [word, sprite] : t.keywords)
        if (lower.find(word) != std::string::npos)
            if (int i = t.IndexOf(sprite); i >= 0) return &t.sprites[i];
    return nullptr;
}

bool SpriteTable::Has(std::string_view name) {
    return TheTable().IndexOf(name) >= 0;
}

std::vector<std::string> SpriteTable::Names() {
    std::vector<std::string> names;
    for (const Sprite& s : TheTable().sprites) names.push_back(s.name);
    return names;
}

void SpriteTable::Reset() {
    TheTable() = Builtins();
}

}  // namespace engine
