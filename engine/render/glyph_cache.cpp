/*
 * Keeps glyphs in one map per font key, with a shortcut to the map last used.
 */
#include "engine/render/glyph_cache.h"

namespace engine {

std::shared_ptr<const GlyphMask> GlyphCache::Get(FontRasterizer& fonts, const FontKey& key,
                                                 char32_t c) {
    if (!last_ || !(*lastKey_ == key)) {
        auto it = fonts_.try_emplace(key).first;
        // Map nodes do not move on a rehash, so both pointers hold until Clear.
        lastKey_ = &it->first;
        last_ = &it->second;
    }
    if (auto it = last_->find(c); it != last_->end()) return it->second;
    if (count_ >= limit_) {
        Clear();
        return Get(fonts, key, c);
    }
    auto glyph = fonts.Glyph(key, c);
    // A null glyph is kept too, so it is not asked for again.
    last_->emplace(c, glyph);
    ++count_;
    return glyph;
}

void GlyphCache::Clear() {
    fonts_.clear();
    count_ = 0;
    lastKey_ = nullptr;
    last_ = nullptr;
}

}  // namespace engine
