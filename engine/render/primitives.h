#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/fill_mask.h"
#include "engine/render/font.h"
#include "engine/render/paint.h"
#include "engine/render/polygon_scan.h"
#include "engine/render/shape_scan.h"
#include "engine/ui/rect.h"

namespace engine::raster {

/// One drawing step of a frame, worked out once on the calling thread; drawing it only reads it,
/// so any number of passes may draw their own rows of it at once, and each row comes out the
/// same whichever pass draws it. New kinds of draw items are made of these.
class Primitive {
public:
    virtual ~Primitive() = default;

    /// Draws rows [first, end) (from the top; within `rows`' own) of the primitive, only in the
    /// columns `rows` allows.
    virtual void DrawRows(const Rows& rows, int first, int end, ScanScratch& scratch) const = 0;
    /// The columns where it covers every pixel of rows [first, end) with an opaque colour, so
    /// nothing drawn before it shows there; false when there are none.
    virtual bool Covers(int first, int end, Span& columns) const {
        (void)first, (void)end, (void)columns;
        return false;
    }

    /// The rows and columns it may touch: [firstRow, endRow) x [firstColumn, endColumn); set
    /// by whoever makes it.
    int firstRow = 0;
    int endRow = 0;
    int firstColumn = 0;
    int endColumn = 1 << 30;
};

using Primitives = std::vector<std::unique_ptr<Primitive>>;

/// The rows from the top that an engine-space height range [y0, y1] touches, grown by `pad`.
void SetRows(Primitive& p, float y0, float y1, float pad, int height);
/// The columns that an engine-space range [x0, x1] touches, grown by `pad`.
void SetColumns(Primitive& p, float x0, float x1, float pad, int width);

/// An upright rectangle in engine pixels, its edges smoothed by the share of each pixel covered.
class RectFill final : public Primitive {
public:
    RectFill(const Rect& r, const Paint& paint, int height);
    void DrawRows(const Rows& rows, int first, int end, ScanScratch& scratch) const override;
    bool Covers(int first, int end, Span& columns) const override;

private:
    Rect r_;
    Paint paint_;
    float top_;  // rows from the top of the frame
    float bottom_;
};

/// A filled shape (rectangle with or without rounded corners, capsule, ellipse; turned or not)
/// with an optional outline inside its edge and a fill mask. Whole spans inside the edge are
/// written at once; the smoothed edge is worked out in a band of about a pixel.
class ShapeFill final : public Primitive {
public:
    /// Drawn only within `columns` (the item's box and a pixel around it) of a frame of
    /// `width` x `height` pixels.
    ShapeFill(const ShapeGeometry& geometry, const FillMask& mask, const Paint& fill,
              float outlineWidth, const Paint& outline, Span columns, int width, int height);
    void DrawRows(const Rows& rows, int first, int end, ScanScratch& scratch) const override;
    /// Opaque, it covers the columns inside its edge on rows through its straight sides.
    bool Covers(int first, int end, Span& columns) const override;

private:
    // A row's columns: where the shape may show, where it shows whole, where its fill (inside
    // the outline) may show, and where the fill shows whole.
    struct RowSpans {
        Span outer, inner, fill, deep;
    };
    RowSpans SpansOf(float y, const Rows& rows) const;
    void DrawRow(const Rows& rows, int row, ScanScratch& scratch) const;
    void DrawStraightRows(const Rows& rows, int first, int end, ScanScratch& scratch) const;
    template <class Distance>
    void DrawSpans(std::uint8_t* line, const RowSpans& spans, Span clip,
                   const Distance& distance) const;
    void DrawMaskedPixels(std::uint8_t* line, float y, const RowSpans& spans, Span clip) const;

    ShapeGeometry geometry_;
    Span columns_;
    int width_, height_;
    FillMask mask_;
    Paint fill_;
    float line_;
    Paint outline_;
    // Rows this close to the centre's height are all cut alike (negative: none).
    float straight_ = -1;
    // Opaque fill and outline: inside the smoothed outer edge nothing below shows through.
    bool solidInside_ = false;
    // Opaque outline under a translucent fill: the deep inside is one colour.
    bool flatInside_ = false;
    std::uint32_t insideWord_ = 0;
};

/// A polygon filled by the non-zero rule, with an optional outline centred on its edges.
class PolygonFill final : public Primitive {
public:
    PolygonFill(std::vector<Vector2> points, const Paint& fill, float outlineWidth,
                const Paint& outline);
    void DrawRows(const Rows& rows, int first, int end, ScanScratch& scratch) const override;

private:
    PolygonScan scan_;
    Paint fill_;
    Paint outline_;
    bool outlined_;
};

/// Coverage masks (glyphs) blended in their colours at whole-pixel places.
class MaskBlit final : public Primitive {
public:
    struct Placed {
        std::shared_ptr<const GlyphMask> mask;
        int left;   // column of the mask's first column
        int top;    // row (from the top) of its first row
        int paint;  // index into the paints
    };

    MaskBlit(std::vector<Placed> placed, std::vector<Paint> paints);
    void DrawRows(const Rows& rows, int first, int end, ScanScratch& scratch) const override;

private:
    std::vector<Placed> placed_;
    std::vector<Paint> paints_;
    std::vector<std::array<std::uint8_t, 256>> alphas_;  // per paint, by coverage byte
};

}  // namespace engine::raster
