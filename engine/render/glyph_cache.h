#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/font.h"

namespace engine {

/// Glyphs asked of a font once per font, size, style and code point, then drawn from here: a
/// text that changes every frame (a timer) costs only the glyphs it has not shown before. When
/// more than `limit` glyphs are kept, they are all dropped and asked for again as needed; a
/// glyph handed out stays valid for as long as its holder keeps it. One thread only.
class GlyphCache {
public:
    explicit GlyphCache(std::size_t limit = 4096) : limit_(limit) {}

    /// The glyph from `fonts`, asked for only the first time (nullptr when the font gives none).
    std::shared_ptr<const GlyphMask> Get(FontRasterizer& fonts, const FontKey& key, char32_t c);
    /// Forgets every glyph (the fonts changed).
    void Clear();
    std::size_t size() const { return count_; }

private:
    struct KeyHash {
        std::size_t operator()(const FontKey& k) const {
            return std::hash<std::string>()(k.font) ^
                   (static_cast<std::size_t>(k.size) * 31 + static_cast<std::size_t>(k.style));
        }
    };
    using Glyphs = std::unordered_map<char32_t, std::shared_ptr<const GlyphMask>>;

    std::size_t limit_;
    std::size_t count_ = 0;
    std::unordered_map<FontKey, Glyphs, KeyHash> fonts_;
    // The last font asked for: a run asks for many glyphs of one font in a row.
    const FontKey* lastKey_ = nullptr;
    Glyphs* last_ = nullptr;
};

}  // namespace engine
