#pragma once

#include <cmath>
#include <memory>
#include <string_view>

#include "engine/render/font.h"
#include "engine/ui/utf8.h"

namespace rendertest {

/// A font whose every letter is a solid block half as wide as the size, with a one-pixel gap on
/// each side, so tests can tell exactly where each letter went. Spaces are blank.
class BlockFont : public engine::FontRasterizer {
public:
    int renders = 0;

    engine::FontMetrics Metrics(const engine::FontKey& key) override {
        float s = static_cast<float>(key.size);
        return {0.8f * s, 0.2f * s, 1.25f * s};
    }
    float Measure(const engine::FontKey& key, std::string_view utf8) override {
        return static_cast<float>(engine::Utf8Length(utf8)) * Advance(key);
    }
    std::shared_ptr<const engine::TextMask> Render(const engine::FontKey& key,
                                                   std::string_view utf8) override {
        ++renders;
        std::u32string text = engine::DecodeUtf8(utf8);
        auto mask = std::make_shared<engine::TextMask>();
        float advance = Advance(key);
        mask->width = static_cast<int>(std::ceil(advance * static_cast<float>(text.size())));
        mask->height = key.size;
        mask->alpha.assign(static_cast<std::size_t>(mask->width) * mask->height, 0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == U' ') continue;
            int x0 = static_cast<int>(advance * static_cast<float>(i)) + 1;
            int x1 = static_cast<int>(advance * static_cast<float>(i + 1)) - 1;
            for (int y = 0; y < mask->height; ++y)
                for (int x = x0; x < x1 && x < mask->width; ++x)
                    mask->alpha[static_cast<std::size_t>(y) * mask->width + x] = 255;
        }
        return mask;
    }

    static float Advance(const engine::FontKey& key) { return 0.5f * static_cast<float>(key.size); }
};

}  // namespace rendertest
