#pragma once

// The screen as laid out: where each control and each text's ink sits, in pixels of a 1080p
// frame, for tests that check that nothing overlaps.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_pass.h"
#include "engine/render/text_layout.h"
#include "engine/sdl/ttf_fonts.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_layout.h"

namespace apptest {

struct Placed {
    std::string name;
    engine::Rect rect;
};

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.xMax(), b.xMax()) > std::max(a.x, b.x) &&
           std::min(a.yMax(), b.yMax()) > std::max(a.y, b.y);
}
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}
inline std::string Describe(const Placed& p) {
    return p.name + " [" + std::to_string(static_cast<int>(p.rect.x)) + "," +
           std::to_string(static_cast<int>(p.rect.y)) + " " +
           std::to_string(static_cast<int>(p.rect.width)) + "x" +
           std::to_string(static_cast<int>(p.rect.height)) + "]";
}

/// The world drawn once at 1920 x 1080: the draw list and the fonts to set its texts.
class ScreenLayout {
public:
    static constexpr int kWidth = 1920, kHeight = 1080;

    explicit ScreenLayout(engine::World& world) : world_(world) {
        engine::Screen::SetResolution(kWidth, kHeight);
        list_ = engine::RenderPass::Build(world);
    }
    ~ScreenLayout() { engine::Screen::ResetToDefaults(); }

    engine::Rect screen() const { return {0, 0, kWidth, kHeight}; }
    const engine::DrawList& list() const { return list_; }

    /// Every active button under the object named `root` (searched by name).
    std::vector<Placed> Buttons(const std::string& root) const {
        std::vector<Placed> out;
        for (engine::Button* b : world_.FindObjectsOfType<engine::Button>())
            if (Under(b->gameObject(), root))
                out.push_back(
                    {b->gameObject().name(), engine::UiLayout::ScreenRect(b->gameObject())});
        return out;
    }
    /// The rectangle of the object named `name` (an empty one when none is active).
    engine::Rect RectOf(const std::string& name) const {
        engine::GameObject* go = world_.Find(name);
        return go ? engine::UiLayout::ScreenRect(*go) : engine::Rect{};
    }
    /// Where the ink of every drawn text whose object is under `root` lies ("" for all texts).
    std::vector<Placed> Inks(const std::string& root) {
        std::vector<Placed> out;
        for (const engine::DrawItem& item : list_.items) {
            if (item.shape != engine::DrawShape::Text || item.text.text.empty()) continue;
            if (!root.empty()) {
                engine::GameObject* go = world_.Find(item.name);
                if (!go || !Under(*go, root)) continue;
            }
            out.push_back({item.name, Ink(item)});
        }
        return out;
    }
    /// The banners the platform draws over the game.
    std::vector<Placed> Banners() const {
        std::vector<Placed> out;
        for (const engine::DrawItem& item : list_.items)
            if (item.name == "Banner" && item.shape == engine::DrawShape::Rectangle)
                out.push_back({"Banner", item.rect()});
        return out;
    }
    /// The union of the item's lines as set in its rectangle.
    engine::Rect Ink(const engine::DrawItem& item) {
        engine::TextLayout layout = engine::LayoutText(item.text, item.rect(), item.color, fonts_);
        bool any = false;
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (const engine::TextLine& line : layout.lines) {
            if (line.width <= 0) continue;
            float top = line.baseline + line.ascent, bottom = line.baseline - line.descent;
            if (!any) {
                x0 = line.x, x1 = line.x + line.width, y0 = bottom, y1 = top;
                any = true;
            }
            x0 = std::min(x0, line.x), x1 = std::max(x1, line.x + line.width);
            y0 = std::min(y0, bottom), y1 = std::max(y1, top);
        }
        return any ? engine::Rect{x0, y0, x1 - x0, y1 - y0} : engine::Rect{};
    }

    /// How many code points of the item's text its layout shows (lines cut off show none).
    int Shown(const engine::DrawItem& item) {
        engine::TextLayout layout = engine::LayoutText(item.text, item.rect(), item.color, fonts_);
        int shown = 0;
        for (const engine::TextLine& line : layout.lines) shown += line.count;
        return shown;
    }

    static bool Under(const engine::GameObject& go, const std::string& root) {
        for (const engine::Transform* t = &go.transform(); t; t = t->parent())
            if (t->gameObject().name() == root) return true;
        return false;
    }

private:
    engine::World& world_;
    engine::DrawList list_;
    engine::TtfFonts fonts_;
};

/// Pairs of `placed` that overlap, described, with `except` saying which pairs may.
template <class Except>
std::vector<std::string> Overlaps(const std::vector<Placed>& placed, Except except) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            if (Overlap(placed[i].rect, placed[j].rect) && !except(placed[i], placed[j]))
                out.push_back(Describe(placed[i]) + " and " + Describe(placed[j]));
    return out;
}

}  // namespace apptest
