/*
 * Finds text layouts by a byte string built from the text, its settings, the rectangle and the
 * colour, and lays the text out only on a miss. Get marks a layout as used, and NextFrame drops
 * the unmarked ones and clears the marks of the rest.
 */
#include "engine/render/layout_cache.h"

#include <cstring>

namespace engine {

namespace {

// Copies the raw bytes of the value, so two values match only when their bytes do.
template <class T>
void Append(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

}  // namespace

const TextLayout& LayoutCache::Get(const DrawText& text, const Rect& rect, Color color,
                                   FontRasterizer& fonts) {
    key_.clear();
    // Lengths first, so no two texts and font names run into the same key.
    Append(key_, text.text.size());
    key_ += text.text;
    Append(key_, text.font.size());
    key_ += text.font;
    Append(key_, text.fontSize);
    Append(key_, text.unitScale);
    Append(key_, text.style);
    Append(key_, text.alignment);
    Append(key_, text.horizontalOverflow);
    Append(key_, text.verticalOverflow);
    Append(key_, text.lineSpacing);
    Append(key_, text.richText);
    Append(key_, text.bestFit);
    Append(key_, text.bestFitMin);
    Append(key_, text.bestFitMax);
    Append(key_, text.caret);
    Append(key_, rect.x);
    Append(key_, rect.y);
    Append(key_, rect.width);
    Append(key_, rect.height);
    Append(key_, color.r);
    Append(key_, color.g);
    Append(key_, color.b);
    Append(key_, color.a);
    // The map copies key_ only when it adds an entry, so the buffer can be refilled by the next
    // call.
    auto [it, added] = layouts_.try_emplace(key_);
    if (added) it->second.layout = LayoutText(text, rect, color, fonts);
    it->second.used = true;
    return it->second.layout;
}

void LayoutCache::NextFrame() {
    std::erase_if(layouts_, [](const auto& entry) { return !entry.second.used; });
    // A layout must be asked for again in this frame to outlive the next call.
    for (auto& entry : layouts_) entry.second.used = false;
}

void LayoutCache::Clear() {
    layouts_.clear();
}

}  // namespace engine
