#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "engine/render/text_layout.h"

namespace engine {

/// Text layouts kept from one frame to the next: a label that stays as it was is set once, not
/// measured again every frame. A layout is found by everything it hangs on (the text and all its
/// settings, the rectangle, the colour) for one set of fonts. `NextFrame` drops the layouts the
/// frame before did not ask for, so a text that changes every frame (a timer) keeps only its
/// latest. One thread only.
class LayoutCache {
public:
    /// The layout of `text` in `rect` in `color` through `fonts`, set only when not kept. The
    /// reference stays valid until the next `NextFrame` or `Clear`.
    const TextLayout& Get(const DrawText& text, const Rect& rect, Color color,
                          FontRasterizer& fonts);
    /// Starts another frame: layouts not asked for since the last call are dropped.
    void NextFrame();
    /// Forgets every layout (the fonts changed).
    void Clear();
    std::size_t size() const { return layouts_.size(); }

private:
    struct Kept {
        TextLayout layout;
        bool used = false;
    };
    std::unordered_map<std::string, Kept> layouts_;
    std::string key_;  // reused between calls
};

}  // namespace engine
