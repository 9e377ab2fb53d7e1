#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"

namespace engine {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Straight-alpha "over": the buffer's own alpha is kept meaningful so a PNG of a frame that was
// not cleared to an opaque colour still composes correctly.
struct Paint {
    float r, g, b, a;

    explicit Paint(const Color& c)
        : r(Mathf::Clamp01(c.r) * 255),
          g(Mathf::Clamp01(c.g) * 255),
          b(Mathf::Clamp01(c.b) * 255),
          a(Mathf::Clamp01(c.a)) {}

    void Blend(std::uint8_t* p, float coverage) const {
        float sa = a * coverage;
        if (sa <= 0.0005f) return;
        if (sa >= 0.9995f) {
            p[0] = static_cast<std::uint8_t>(r + 0.5f);
            p[1] = static_cast<std::uint8_t>(g + 0.5f);
            p[2] = static_cast<std::uint8_t>(b + 0.5f);
            p[3] = 255;
            return;
        }
        float da = p[3] / 255.0f;
        float keep = da * (1 - sa);
        float oa = sa + keep;
        float inv = 1 / oa;
        p[0] = static_cast<std::uint8_t>((r * sa + p[0] * keep) * inv + 0.5f);
        p[1] = static_cast<std::uint8_t>((g * sa + p[1] * keep) * inv + 0.5f);
        p[2] = static_cast<std::uint8_t>((b * sa + p[2] * keep) * inv + 0.5f);
        p[3] = static_cast<std::uint8_t>(oa * 255 + 0.5f);
    }
};

float Overlap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

float NormalizeDegrees(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// Which part of an item's local rectangle (centred on the origin, half size hw x hh) a fill keeps.
class FillMask {
public:
    FillMask(const DrawFill& fill, float hw, float hh) : fill_(fill), hw_(hw), hh_(hh) {
        amount_ = Mathf::Clamp01(fill.amount);
        switch (fill.kind) {
            case FillKind::Radial90: {
                static const Vector2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
                static const float inward[] = {45, -45, -135, 135};
                int o = std::clamp(fill.origin, 0, 3);
                pivot_ = {corners[o].x * hw, corners[o].y * hh};
                Start(inward[o], 45, 90);
                break;
            }
            case FillKind::Radial180: {
                static const Vector2 edges[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
                static const float inward[] = {90, 0, -90, 180};
                int o = std::clamp(fill.origin, 0, 3);
                pivot_ = {edges[o].x * hw, edges[o].y * hh};
                Start(inward[o], 90, 180);
                break;
            }
            case FillKind::Radial360: {
                static const float starts[] = {-90, 0, 90, 180};
                start_ = starts[std::clamp(fill.origin, 0, 3)];
                sweep_ = 360;
                break;
            }
            default:
                break;
        }
    }

    bool none() const { return fill_.kind == FillKind::None || amount_ >= 1; }
    bool empty() const { return fill_.kind != FillKind::None && amount_ <= 0; }

    /// Coverage of the pixel whose centre is at local (u, v).
    float At(float u, float v) const {
        switch (fill_.kind) {
            case FillKind::None:
                return 1;
            case FillKind::Horizontal: {
                float w = 2 * hw_ * amount_;
                float x0 = fill_.origin == 1 ? hw_ - w : -hw_;
                return Overlap(u - 0.5f, u + 0.5f, x0, x0 + w);
            }
            case FillKind::Vertical: {
                float h = 2 * hh_ * amount_;
                float y0 = fill_.origin == 1 ? hh_ - h : -hh_;
                return Overlap(v - 0.5f, v + 0.5f, y0, y0 + h);
            }
            default: {
                // Radial: a 4x4 grid of samples smooths the cut edge.
                int inside = 0;
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j)
                        inside += Radial(u + (i - 1.5f) * 0.25f, v + (j - 1.5f) * 0.25f);
                return inside / 16.0f;
            }
        }
    }

private:
    void Start(float inward, float half, float sweep) {
        start_ = fill_.clockwise ? inward + half : inward - half;
        sweep_ = sweep;
    }

    int Radial(float u, float v) const {
        float du = u - pivot_.x, dv = v - pivot_.y;
        if (du == 0 && dv == 0) return amount_ > 0;
        float a = std::atan2(dv, du) * Mathf::Rad2Deg;
        float s = NormalizeDegrees(fill_.clockwise ? start_ - a : a - start_);
        return s <= amount_ * sweep_ ? 1 : 0;
    }

    DrawFill fill_;
    float hw_, hh_;
    float amount_ = 1;
    Vector2 pivot_;
    float start_ = 0;
    float sweep_ = 360;
};

float RoundedBoxDistance(float u, float v, float hw, float hh, float r) {
    r = std::clamp(r, 0.0f, std::min(hw, hh));
    float qx = std::fabs(u) - hw + r, qy = std::fabs(v) - hh + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float EllipseDistance(float u, float v, float hw, float hh) {
    if (hw <= 0 || hh <= 0) return 1e9f;
    if (std::fabs(hw - hh) < 1e-3f) return std::sqrt(u * u + v * v) - hw;
    float k0 = std::sqrt((u / hw) * (u / hw) + (v / hh) * (v / hh));
    float k1 = std::sqrt((u / (hw * hw)) * (u / (hw * hw)) + (v / (hh * hh)) * (v / (hh * hh)));
    if (k1 <= 0) return -std::min(hw, hh);
    return k0 * (k0 - 1) / k1;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a, ap = p - a;
    float len = Vector2::Dot(ab, ab);
    float t = len > 0 ? Mathf::Clamp01(Vector2::Dot(ap, ab) / len) : 0;
    return (ap - ab * t).magnitude();
}

struct PixelBox {
    int x0, y0, x1, y1;  // columns and rows, end exclusive
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// The rows and columns that an engine-space rectangle touches, clipped to the buffer.
PixelBox BoxOf(const Rect& r, const PixelBuffer& target, float pad) {
    int h = target.height();
    PixelBox box;
    box.x0 = std::max(0, static_cast<int>(std::floor(r.x - pad)));
    box.x1 = std::min(target.width(), static_cast<int>(std::ceil(r.xMax() + pad)));
    box.y0 = std::max(0, static_cast<int>(std::floor(h - r.yMax() - pad)));
    box.y1 = std::min(h, static_cast<int>(std::ceil(h - r.y + pad)));
    return box;
}

void FillAxisRect(const Rect& r, const Paint& paint, PixelBuffer& target) {
    PixelBox box = BoxOf(r, target, 0);
    if (box.empty()) return;
    const float h = static_cast<float>(target.height());
    const float top = h - r.yMax(), bottom = h - r.y;
    // Columns wholly inside take the colour as it is when it is opaque: most of a frame is
    // backgrounds and panels, so this is the common case worth a plain fill.
    const int inner0 = std::max(box.x0, static_cast<int>(std::ceil(r.x)));
    const int inner1 = std::min(box.x1, static_cast<int>(std::floor(r.xMax())));
    const bool opaque = paint.a >= 0.9995f;
    std::uint32_t packed = 0;
    if (opaque) {
        std::uint8_t bytes[4] = {static_cast<std::uint8_t>(paint.r + 0.5f),
                                 static_cast<std::uint8_t>(paint.g + 0.5f),
                                 static_cast<std::uint8_t>(paint.b + 0.5f), 255};
        std::memcpy(&packed, bytes, 4);
    }
    for (int row = box.y0; row < box.y1; ++row) {
        float cy = Overlap(static_cast<float>(row), row + 1.0f, top, bottom);
        if (cy <= 0) continue;
        std::uint8_t* line = target.data() + static_cast<std::size_t>(row) * target.pitch();
        if (opaque && cy >= 1 && inner0 < inner1) {
            auto* words = reinterpret_cast<std::uint32_t*>(line);
            std::fill(words + inner0, words + inner1, packed);
            for (int x = box.x0; x < inner0; ++x)
                paint.Blend(line + x * 4, Overlap(static_cast<float>(x), x + 1.0f, r.x, r.xMax()));
            for (int x = inner1; x < box.x1; ++x)
                paint.Blend(line + x * 4, Overlap(static_cast<float>(x), x + 1.0f, r.x, r.xMax()));
            continue;
        }
        for (int x = box.x0; x < box.x1; ++x) {
            float cx = Overlap(static_cast<float>(x), x + 1.0f, r.x, r.xMax());
            paint.Blend(line + x * 4, cx * cy);
        }
    }
}

void DrawSdfShape(const DrawItem& item, PixelBuffer& target) {
    const float hw = item.size.x * 0.5f, hh = item.size.y * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    FillMask mask(item.fill, hw, hh);
    if (mask.empty()) return;
    Paint fill(item.color);
    // A rectangle turned by a half turn (a mirrored object) covers the same pixels.
    const float turn = NormalizeDegrees(item.rotation);
    const bool axisAligned = turn < 1e-3f || turn > 360 - 1e-3f ||
                             (item.fill.kind == FillKind::None && std::fabs(turn - 180) < 1e-3f);

    if (item.shape == DrawShape::Rectangle && axisAligned && item.cornerRadius <= 0 &&
        item.outlineWidth <= 0 &&
        (mask.none() || item.fill.kind == FillKind::Horizontal ||
         item.fill.kind == FillKind::Vertical)) {
        Rect r = item.rect();
        float amount = mask.none() ? 1 : Mathf::Clamp01(item.fill.amount);
        if (item.fill.kind == FillKind::Horizontal && !mask.none()) {
            float w = r.width * amount;
            if (item.fill.origin == 1) r.x = r.xMax() - w;
            r.width = w;
        } else if (item.fill.kind == FillKind::Vertical && !mask.none()) {
            float hgt = r.height * amount;
            if (item.fill.origin == 1) r.y = r.yMax() - hgt;
            r.height = hgt;
        }
        FillAxisRect(r, fill, target);
        return;
    }

    Paint outline(item.outlineColor);
    const float line = std::max(item.outlineWidth, 0.0f);
    const float a = -item.rotation * Mathf::Deg2Rad;
    const float ca = std::cos(a), sa = std::sin(a);
    PixelBox box = BoxOf(item.Bounds(), target, 1);
    const float h = static_cast<float>(target.height());
    for (int row = box.y0; row < box.y1; ++row) {
        std::uint8_t* pixels = target.data() + static_cast<std::size_t>(row) * target.pitch();
        float py = h - row - 0.5f - item.center.y;
        for (int x = box.x0; x < box.x1; ++x) {
            float px = x + 0.5f - item.center.x;
            float u = px * ca - py * sa, v = px * sa + py * ca;
            float d;
            switch (item.shape) {
                case DrawShape::Ellipse:
                    d = EllipseDistance(u, v, hw, hh);
                    break;
                case DrawShape::Capsule:
                    d = RoundedBoxDistance(u, v, hw, hh, std::min(hw, hh));
                    break;
                default:
                    d = RoundedBoxDistance(u, v, hw, hh, item.cornerRadius);
                    break;
            }
            float outer = Mathf::Clamp01(0.5f - d);
            if (outer <= 0) continue;
            float m = mask.none() ? 1 : mask.At(u, v);
            if (m <= 0) continue;
            if (line > 0) {
                outline.Blend(pixels + x * 4, outer * m);
                float inner = Mathf::Clamp01(0.5f - (d + line));
                fill.Blend(pixels + x * 4, inner * m);
            } else {
                fill.Blend(pixels + x * 4, outer * m);
            }
        }
    }
}

void DrawPolygon(const DrawItem& item, std::vector<float>& coverage, PixelBuffer& target) {
    const auto& pts = item.points;
    if (pts.size() < 3) return;
    const int width = target.width();
    const float h = static_cast<float>(target.height());
    PixelBox box = BoxOf(item.Bounds(), target, 1);
    if (box.empty()) return;
    Paint fill(item.color);
    coverage.assign(static_cast<std::size_t>(width) + 1, 0.0f);
    constexpr int kSub = 4;  // sub-scanlines per row
    struct Crossing {
        float x;
        int dir;
    };
    std::vector<Crossing> crossings;

    auto addSpan = [&](float x0, float x1) {
        x0 = std::clamp(x0, 0.0f, static_cast<float>(width));
        x1 = std::clamp(x1, 0.0f, static_cast<float>(width));
        if (x1 <= x0) return;
        int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
        const float w = 1.0f / kSub;
        if (i0 == i1) {
            coverage[static_cast<std::size_t>(i0)] += (x1 - x0) * w;
            return;
        }
        coverage[static_cast<std::size_t>(i0)] += (i0 + 1 - x0) * w;
        for (int i = i0 + 1; i < i1; ++i) coverage[static_cast<std::size_t>(i)] += w;
        if (i1 < width) coverage[static_cast<std::size_t>(i1)] += (x1 - i1) * w;
    };

    for (int row = box.y0; row < box.y1; ++row) {
        std::fill(coverage.begin() + box.x0, coverage.begin() + box.x1, 0.0f);
        for (int s = 0; s < kSub; ++s) {
            float y = h - (row + (s + 0.5f) / kSub);  // engine y of this sub-scanline
            crossings.clear();
            for (std::size_t i = 0; i < pts.size(); ++i) {
                Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
                if (a.y == b.y) continue;
                bool up = b.y > a.y;
                float lo = up ? a.y : b.y, hi = up ? b.y : a.y;
                if (y < lo || y >= hi) continue;
                float t = (y - a.y) / (b.y - a.y);
                crossings.push_back({a.x + (b.x - a.x) * t, up ? 1 : -1});
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            float start = 0;
            for (const Crossing& c : crossings) {
                int before = winding;
                winding += c.dir;
                if (before == 0 && winding != 0) start = c.x;
                if (before != 0 && winding == 0) addSpan(start, c.x);
            }
        }
        std::uint8_t* pixels = target.data() + static_cast<std::size_t>(row) * target.pitch();
        for (int x = box.x0; x < box.x1; ++x) {
            float c = std::min(coverage[static_cast<std::size_t>(x)], 1.0f);
            if (c > 0) fill.Blend(pixels + x * 4, c);
        }
    }

    if (item.outlineWidth <= 0) return;
    Paint outline(item.outlineColor);
    const float half = item.outlineWidth * 0.5f;
    for (int row = box.y0; row < box.y1; ++row) {
        std::uint8_t* pixels = target.data() + static_cast<std::size_t>(row) * target.pitch();
        for (int x = box.x0; x < box.x1; ++x) {
            Vector2 p{x + 0.5f, h - row - 0.5f};
            float d = 1e9f;
            for (std::size_t i = 0; i < pts.size(); ++i)
                d = std::min(d, SegmentDistance(p, pts[i], pts[(i + 1) % pts.size()]));
            float c = Mathf::Clamp01(half + 0.5f - d);
            if (c > 0) outline.Blend(pixels + x * 4, c);
        }
    }
}

void BlitMask(const TextMask& mask, int left, int topRow, const Paint& paint, PixelBuffer& target) {
    for (int my = 0; my < mask.height; ++my) {
        int row = topRow + my;
        if (row < 0 || row >= target.height()) continue;
        std::uint8_t* pixels = target.data() + static_cast<std::size_t>(row) * target.pitch();
        const std::uint8_t* src = mask.alpha.data() + static_cast<std::size_t>(my) * mask.width;
        for (int mx = 0; mx < mask.width; ++mx) {
            int x = left + mx;
            if (x < 0 || x >= target.width() || src[mx] == 0) continue;
            paint.Blend(pixels + x * 4, src[mx] / 255.0f);
        }
    }
}

}  // namespace

Color32 Color32::From(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void PixelBuffer::Resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

void PixelBuffer::Clear(Color color) {
    Color32 c = Color32::From(color);
    std::uint32_t packed;
    std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(&packed, bytes, 4);
    auto* words = reinterpret_cast<std::uint32_t*>(pixels_.data());
    std::fill(words, words + static_cast<std::size_t>(width_) * height_, packed);
}

Color32 PixelBuffer::At(int x, int row) const {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) return {};
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(row) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Color32 PixelBuffer::AtScreen(Vector2 p) const {
    return At(static_cast<int>(std::floor(p.x)), height_ - 1 - static_cast<int>(std::floor(p.y)));
}

void SoftwareRasterizer::Draw(const DrawList& list, PixelBuffer& target) {
    if (target.width() != std::max(list.width, 1) || target.height() != std::max(list.height, 1))
        target.Resize(list.width, list.height);
    target.Clear(list.clearColor);
    for (const engine::DrawItem& item : list.items) DrawItem(item, target);
}

void SoftwareRasterizer::DrawItem(const engine::DrawItem& item, PixelBuffer& target) {
    switch (item.shape) {
        case DrawShape::Polygon:
            DrawPolygon(item, coverage_, target);
            break;
        case DrawShape::Text:
            DrawText(item, target);
            break;
        default:
            DrawSdfShape(item, target);
            break;
    }
}

void SoftwareRasterizer::DrawText(const engine::DrawItem& item, PixelBuffer& target) {
    if (!fonts_) return;
    TextLayout layout = LayoutText(item.text, item.rect(), item.color, *fonts_);
    const int h = target.height();
    for (const TextLine& line : layout.lines) {
        for (const TextRun& run : line.runs) {
            auto mask = fonts_->Render(run.key, run.text);
            if (!mask) continue;
            float ascent = fonts_->Metrics(run.key).ascent;
            int left = static_cast<int>(std::lround(run.x));
            int topRow = h - static_cast<int>(std::lround(line.baseline + ascent));
            BlitMask(*mask, left, topRow, Paint(run.color), target);
        }
    }
    if (layout.hasCaret) FillAxisRect(layout.caret, Paint(item.color), target);
}

}  // namespace engine
