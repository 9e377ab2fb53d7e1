#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/layout_cache.h"

namespace engine {

class BandWorkers;
class FontRasterizer;
namespace raster {
class Primitive;
struct ScanScratch;
}  // namespace raster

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

/// Memory that holds a frame (a window's pixels): rows of `pitch` bytes from the top, four
/// bytes per pixel in RGBA order, or BGRA when `bgra`, aligned to four bytes. Drawing writes
/// each pixel before it reads it back, so what the memory held before does not matter.
struct FrameMemory {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;
    bool bgra = false;
};

/// Writes `frame` to `to` (memory of the frame's size).
void CopyPixels(const PixelBuffer& frame, const FrameMemory& to);

/// Draws a draw list into a pixel buffer with no display and no graphics device: anti-aliased
/// rectangles (rounded, rotated), ellipses, capsules, filled polygons (concave too, non-zero
/// rule), outlines, filled images (horizontal, vertical and radial fills) and text through a
/// `FontRasterizer` (without one, text is skipped). Colours blend over what is below by their
/// alpha. Deterministic: the same list gives the same pixels, however many threads draw it.
///
/// The cost follows the pixels drawn: inside an edge whole spans are written at once, and the
/// smoothed edge is worked out only in a band of about a pixel around it. Glyphs are asked of
/// the fonts once each and kept, and a text that stays as it was from one frame to the next is
/// laid out only once. A frame is drawn in bands of rows small enough to stay in the
/// cache: each band is cleared, then every item that reaches it is drawn in order (from the
/// last opaque one that hides the whole band). Large frames share the bands out over several
/// threads (the fonts are still only used from the calling thread). One caller at a time.
class SoftwareRasterizer {
public:
    explicit SoftwareRasterizer(FontRasterizer* fonts = nullptr);
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    /// Resizes `target` to the list's size, clears it to the list's clear colour, then draws
    /// every item in order.
    void Draw(const DrawList& list, PixelBuffer& target);
    /// The same frame written to `frame`, memory of the list's size (at least 1 x 1), in its
    /// byte order: the same pixels as in a buffer.
    void Draw(const DrawList& list, const FrameMemory& frame);
    /// Draws one item over what `target` holds.
    void DrawItem(const engine::DrawItem& item, PixelBuffer& target);

    FontRasterizer* fonts() const { return fonts_; }
    /// Uses other fonts from now on (the glyphs kept from the old ones are dropped).
    void SetFonts(FontRasterizer* fonts);

    /// Threads that draw a frame, the calling one included: 1 draws on the calling thread only;
    /// 0 (the default) starts with one per core, up to 8, for frames large enough to gain from
    /// more than one, and every little while draws a few frames with half or twice as many,
    /// keeping the count whose frames take less time: a machine busy with other work (where
    /// frames wait on threads the system has put aside) is drawn with fewer.
    void SetThreads(int threads);
    int threads() const { return threads_; }

    /// Rows of one band (at least 1; 16 by default).
    void SetBandRows(int rows);

private:
    using Primitives = std::vector<std::unique_ptr<raster::Primitive>>;

    // The frame's size and byte order, for which primitives are made.
    struct Frame {
        int width, height;
        bool bgra;
    };
    void Plan(const engine::DrawItem& item, const Frame& frame, Primitives& out);
    void PlanText(const engine::DrawItem& item, const Frame& frame, Primitives& out);
    // Draws `primitives_` into `memory`, band by band.
    void Run(const Frame& frame, const Color& clear, const FrameMemory& memory);
    int ThreadsFor(int width, int height) const;
    void Pace(double seconds);

    FontRasterizer* fonts_;
    GlyphCache glyphs_;
    LayoutCache layouts_;
    int threads_ = 0;
    int bandRows_ = 16;
    // The automatic choice: the thread count in use (0: not chosen yet), the one on trial (0:
    // none), which way the next trial goes, whether a trial has failed yet, the mean frame time
    // at the count in use, and the frames of the spell under way with their total time.
    int pace_ = 0;
    int trial_ = 0;
    bool down_ = true;
    bool settled_ = false;
    double home_ = 0;
    int spellFrames_ = 0;
    double spellTime_ = 0;
    std::unique_ptr<BandWorkers> workers_;
    std::vector<raster::ScanScratch> scratch_;
    Primitives primitives_;
};

}  // namespace engine
