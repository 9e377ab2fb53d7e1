#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class FontRasterizer;

/// An 8-bit colour as stored in a pixel buffer.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Color32 From(const Color& c);
    friend bool operator==(const Color32&, const Color32&) = default;
};

/// RGBA pixels, four bytes each in that order, rows from the top (as image files and textures
/// store them). Engine screen coordinates have their origin at the lower-left corner instead:
/// `AtScreen` converts.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height) { Resize(width, height); }

    /// Sizes below one pixel are raised to one; the contents are cleared to transparent black.
    void Resize(int width, int height);
    void Clear(Color color);

    int width() const { return width_; }
    int height() const { return height_; }
    int pitch() const { return width_ * 4; }
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }

    /// The pixel in column `x` of row `row` (0: the top row); out of range reads transparent.
    Color32 At(int x, int row) const;
    /// The pixel holding the engine screen point `p` (origin lower-left, y up).
    Color32 AtScreen(Vector2 p) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

/// Draws a draw list into a pixel buffer with no display and no graphics device: anti-aliased
/// rectangles (rounded, rotated), ellipses, capsules, filled polygons (concave too, non-zero
/// rule), outlines, filled images (horizontal, vertical and radial fills) and text through a
/// `FontRasterizer` (without one, text is skipped). Colours blend over what is below by their
/// alpha. Deterministic: the same list gives the same pixels.
class SoftwareRasterizer {
public:
    explicit SoftwareRasterizer(FontRasterizer* fonts = nullptr) : fonts_(fonts) {}

    /// Resizes `target` to the list's size, clears it to the list's clear colour, then draws
    /// every item in order.
    void Draw(const DrawList& list, PixelBuffer& target);
    /// Draws one item over what `target` holds.
    void DrawItem(const engine::DrawItem& item, PixelBuffer& target);

    FontRasterizer* fonts() const { return fonts_; }
    void SetFonts(FontRasterizer* fonts) { fonts_ = fonts; }

private:
    void DrawText(const engine::DrawItem& item, PixelBuffer& target);

    FontRasterizer* fonts_;
    std::vector<float> coverage_;  // one row of polygon coverage, kept between calls
};

}  // namespace engine
