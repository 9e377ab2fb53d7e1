/*
 * Turns a draw list into pixels on the CPU. `Draw` first has `Plan` and `PlanText` turn the items,
 * in list order, into primitives on the calling thread; this is where fonts and caches are used.
 * `Run` then cuts the frame into bands of rows, and each band clears and draws only the columns
 * that no later opaque primitive hides. Bands may run on several threads, since they only read
 * `primitives_`, write separate rows and use one scratch per thread. The time each large frame
 * took goes to `Pace`, which picks the thread count `ThreadsFor` gives the next one.
 */
#include "engine/render/raster.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/render/band_workers.h"
#include "engine/render/fill_mask.h"
#include "engine/render/font.h"
#include "engine/render/pixel_ops.h"
#include "engine/render/primitives.h"
#include "engine/render/shape_scan.h"
#include "engine/render/text_layout.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

using raster::Paint;

// Clamps before rounding, so a channel outside 0..1 saturates instead of wrapping round: 1.2 gives
// 255, and 0.5 gives 128 (127.5 rounded away from zero).
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Packs the bytes through memory rather than with shifts, so red lies at the lowest address on a
// machine of either byte order.
std::uint32_t Word(const Color32& c) {
    std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// `fmod` keeps the sign of its argument, hence the added turn: -90 becomes 270. A tiny negative
// angle such as -1e-6 rounds to exactly 360 in the addition, so callers must accept 360 as well as
// 0.
float NormalizeDegrees(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

// Does not wrap round: 359.9999 is near 360 but not near 0.
bool Near(float turn, float target) {
    return std::fabs(turn - target) < 1e-3f;
}

// Below this many pixels a frame is drawn on the calling thread: waking the others costs more.
constexpr int kParallelPixels = 320 * 240;
// Caps the automatic count only; a count given to `SetThreads` may be higher.
constexpr int kMostThreads = 8;
// The automatic thread count: frames drawn at the count in use before a trial (fewer while the
// first search for a count goes on), frames drawn at the trial count, and how much quicker those
// must be on average for the trial count to stay.
constexpr int kHomeFrames = 40;
constexpr int kSearchFrames = 8;
constexpr int kTrialFrames = 8;
constexpr double kQuicker = 0.9;

// `hardware_concurrency` may return 0 when the number is unknown; the clamp makes that one thread.
int Cores() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostThreads);
}

// Whether `bounds`, grown by `pad`, reach into the frame.
bool OnScreen(const Rect& bounds, int width, int height, float pad) {
    // The comparisons are strict: with a pad of 1, a box that ends at x = -1 is out, and one that
    // ends at -0.5 is in.
    return bounds.xMax() + pad > 0 && bounds.x - pad < width && bounds.yMax() + pad > 0 &&
           bounds.y - pad < height;
}

// Copies rows [rows.first, rows.end) to the frame's memory.
void WriteRows(const raster::Rows& rows, const FrameMemory& frame) {
    // Rows are found by the target's own pitch, which may be longer than the pixels of a row. The
    // row is widened before the multiplication so that large frames do not overflow an int.
    const auto width = static_cast<std::size_t>(rows.width);
    for (int row = rows.first; row < rows.end; ++row)
        raster::CopyPixels(reinterpret_cast<std::uint32_t*>(
                               frame.pixels + static_cast<std::size_t>(row) * frame.pitch),
                           reinterpret_cast<const std::uint32_t*>(rows.Row(row)), width,
                           frame.bgra);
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

// Fills whole words in RGBA order, the only order a `PixelBuffer` holds. A buffer that was never
// sized has no words to fill.
void PixelBuffer::Clear(Color color) {
    auto* words = reinterpret_cast<std::uint32_t*>(pixels_.data());
    std::fill(words, words + static_cast<std::size_t>(width_) * height_,
              Word(Color32::From(color)));
}

Color32 PixelBuffer::At(int x, int row) const {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) return {};
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(row) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// `floor` matters left of and below the screen: -0.5 becomes -1 and reads as transparent, where a
// plain cast would give pixel 0. In a buffer 100 high, y = 0.5 is row 99 and y = 99.5 is row 0.
Color32 PixelBuffer::AtScreen(Vector2 p) const {
    return At(static_cast<int>(std::floor(p.x)), height_ - 1 - static_cast<int>(std::floor(p.y)));
}

void CopyPixels(const PixelBuffer& frame, const FrameMemory& to) {
    // The rows are only read.
    raster::Rows rows{const_cast<std::uint8_t*>(frame.data()),
                      static_cast<std::size_t>(frame.pitch()),
                      0,
                      frame.width(),
                      frame.height(),
                      0,
                      frame.height(),
                      0,
                      frame.width()};
    WriteRows(rows, to);
}

// Keeps the bare pointer and never deletes it, so the fonts must live as long as they are drawn
// with.
SoftwareRasterizer::SoftwareRasterizer(FontRasterizer* fonts) : fonts_(fonts) {}

// Defined here because the header only declares the workers, primitives and scratch, and
// destroying them needs their full types.
SoftwareRasterizer::~SoftwareRasterizer() = default;

void SoftwareRasterizer::SetFonts(FontRasterizer* fonts) {
    if (fonts != fonts_) {
        // Both caches hold results made with the old fonts. The check goes by address, so setting
        // the same object again keeps them.
        glyphs_.Clear();
        layouts_.Clear();
    }
    fonts_ = fonts;
}

void SoftwareRasterizer::SetThreads(int threads) {
    threads_ = std::max(threads, 0);
}

void SoftwareRasterizer::SetBandRows(int rows) {
    // `Run` divides by this, so it must not be zero.
    bandRows_ = std::max(rows, 1);
}

void SoftwareRasterizer::Draw(const DrawList& list, PixelBuffer& target) {
    // Compared with the raised sizes `Resize` would give, so an empty list does not resize a 1 x 1
    // buffer each time. A buffer of the right size is not cleared first, since `Run` writes every
    // pixel.
    if (target.width() != std::max(list.width, 1) || target.height() != std::max(list.height, 1))
        target.Resize(list.width, list.height);
    Draw(list, FrameMemory{target.data(), target.pitch(), false});
}

void SoftwareRasterizer::Draw(const DrawList& list, const FrameMemory& memory) {
    // The size is raised to at least 1 x 1 here too, so the memory must hold at least one pixel
    // even for an empty list.
    const Frame frame{std::max(list.width, 1), std::max(list.height, 1), memory.bgra};
    layouts_.NextFrame();
    primitives_.clear();
    for (const engine::DrawItem& item : list.items) Plan(item, frame, primitives_);
    Run(frame, list.clearColor, memory);
    // Lets go of the points and glyph masks the primitives hold, while the vector keeps its room
    // for the next frame.
    primitives_.clear();
}

// Draws on the calling thread, without bands, clearing or a search for hidden columns, because
// what the target holds must stay visible below the item.
void SoftwareRasterizer::DrawItem(const engine::DrawItem& item, PixelBuffer& target) {
    primitives_.clear();
    Plan(item, Frame{target.width(), target.height(), false}, primitives_);
    if (scratch_.empty()) scratch_.resize(1);
    raster::Rows rows{target.data(),
                      static_cast<std::size_t>(target.pitch()),
                      0,
                      target.width(),
                      target.height(),
                      0,
                      target.height(),
                      0,
                      target.width()};
    // The primitive's own row range is used as it is, so it must already lie within the frame.
    for (const auto& p : primitives_) p->DrawRows(rows, p->firstRow, p->endRow, scratch_[0]);
    primitives_.clear();
}

void SoftwareRasterizer::Plan(const engine::DrawItem& item, const Frame& frame, Primitives& out) {
    const int width = frame.width, height = frame.height;
    // Text is not tested against its box, which it may overflow; `PlanText` drops glyphs one by
    // one instead.
    if (item.shape == DrawShape::Text) {
        PlanText(item, frame, out);
        return;
    }
    const Rect bounds = item.Bounds();
    // The pad of 1 matches the pixel by which rows and columns are grown below, so a smoothed edge
    // just inside the frame is kept.
    if (!OnScreen(bounds, width, height, 1)) return;
    const Paint fill = Paint::Of(item.color, frame.bgra);
    const Paint outline = Paint::Of(item.outlineColor, frame.bgra);
    const bool outlined = item.outlineWidth > 0 && !outline.invisible();
    if (fill.invisible() && !outlined) return;

    if (item.shape == DrawShape::Polygon) {
        if (item.points.size() < 3) return;
        auto p = std::make_unique<raster::PolygonFill>(item.points, fill,
                                                       outlined ? item.outlineWidth : 0, outline);
        raster::SetRows(*p, bounds.y, bounds.yMax(), 1, height);
        raster::SetColumns(*p, bounds.x, bounds.xMax(), 1, width);
        out.push_back(std::move(p));
        return;
    }

    const float hw = item.size.x * 0.5f, hh = item.size.y * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    raster::FillMask mask(item.fill, hw, hh);
    if (mask.empty()) return;

    // An upright plain rectangle (a half or quarter turn of one covers the same pixels) is the
    // common case: backgrounds, panels and bars. Linear fills of one just shorten it.
    const float turn = NormalizeDegrees(item.rotation);
    // Both ends of the turn are tested because `Near` does not wrap.
    const bool upright = Near(turn, 0) || Near(turn, 360);
    // Half and quarter turns count only without a fill, because a fill's starting side would turn
    // with the rectangle.
    const bool mirrored = mask.none() && Near(turn, 180);
    const bool quarter = mask.none() && (Near(turn, 90) || Near(turn, 270));
    const bool linear = mask.none() || item.fill.kind == FillKind::Horizontal ||
                        item.fill.kind == FillKind::Vertical;
    if (item.shape == DrawShape::Rectangle && item.cornerRadius <= 0 && item.outlineWidth <= 0 &&
        linear && (upright || mirrored || quarter)) {
        Rect r = item.rect();
        // A quarter turn swaps the sides about the centre: 40 x 10 at (50, 50) has hw = 20 and hh
        // = 5 and becomes x 45, y 30, 10 wide, 40 high.
        if (quarter) r = Rect{item.center.x - hh, item.center.y - hw, 2 * hh, 2 * hw};
        if (!mask.none()) {
            float amount = Mathf::Clamp01(item.fill.amount);
            if (item.fill.kind == FillKind::Horizontal) {
                float w = r.width * amount;
                // `xMax` reads the width, so x must move before the width changes. With x = 10,
                // width 100, amount 0.25 and origin 1, w is 25 and x becomes 85, keeping the
                // right-hand quarter.
                if (item.fill.origin == 1) r.x = r.xMax() - w;
                r.width = w;
            } else {
                float h = r.height * amount;
                // Engine y grows upwards, so origin 1 keeps the top part. As above, y moves before
                // the height changes.
                if (item.fill.origin == 1) r.y = r.yMax() - h;
                r.height = h;
            }
        }
        out.push_back(std::make_unique<raster::RectFill>(r, fill, height));
        return;
    }

    raster::ShapeGeometry geometry(item.shape, item.center, item.size, item.rotation,
                                   item.cornerRadius);
    // Within a pixel of the box: a thin ellipse's distance estimate reaches past it at its tips.
    const float w = static_cast<float>(width);
    // Clamped as floats before the cast, because turning a float too large for an int into one is
    // undefined.
    raster::Span columns{static_cast<int>(std::clamp(std::floor(bounds.x - 1), 0.0f, w)),
                         static_cast<int>(std::clamp(std::ceil(bounds.xMax() + 1), 0.0f, w))};
    auto p = std::make_unique<raster::ShapeFill>(geometry, mask, fill,
                                                 item.outlineWidth > 0 ? item.outlineWidth : 0,
                                                 outline, columns, width, height);
    raster::SetRows(*p, bounds.y, bounds.yMax(), 1, height);
    p->firstColumn = columns.first;
    p->endColumn = columns.end;
    out.push_back(std::move(p));
}

void SoftwareRasterizer::PlanText(const engine::DrawItem& item, const Frame& frame,
                                  Primitives& out) {
    const int width = frame.width, height = frame.height;
    if (!fonts_) return;
    const TextLayout& layout = layouts_.Get(item.text, item.rect(), item.color, *fonts_);
    std::vector<raster::MaskBlit::Placed> placed;
    std::vector<Paint> paints;
    for (const TextLine& line : layout.lines) {
        // The whole line shares one rounded baseline, so its glyphs stand on the same row.
        const int baseline = static_cast<int>(std::lround(line.baseline));
        for (const TextRun& run : line.runs) {
            Paint paint = Paint::Of(run.color, frame.bgra);
            // Skipping a run moves no other, since each run starts at its own x.
            if (paint.invisible()) continue;
            const int index = static_cast<int>(paints.size());
            paints.push_back(paint);
            float pen = run.x;
            bool first = true;
            for (char32_t c : DecodeUtf8(run.text)) {
                auto glyph = glyphs_.Get(*fonts_, run.key, c);
                if (!glyph) continue;
                // The lead is added once per run, before the first character that has a glyph.
                if (first) pen += static_cast<float>(glyph->lead);
                first = false;
                // Only the place is rounded; the pen keeps its fraction, so errors do not add up.
                // Advances of 7.4 from 0 put glyphs at columns 0, 7 and 15.
                const int left = static_cast<int>(std::lround(pen)) + glyph->left;
                // Turns a height from the bottom into a row from the top: height 600, baseline 100
                // and a glyph top of 12 give row 488.
                const int top = height - (baseline + glyph->top);
                // Must come before the skips below, so that blank glyphs and those off the frame
                // still move the pen.
                pen += glyph->advance;
                if (glyph->width <= 0 || glyph->height <= 0) continue;
                if (left >= width || left + glyph->width <= 0) continue;
                if (top >= height || top + glyph->height <= 0) continue;
                // The placed glyph shares ownership of its mask, so the mask stays alive while the
                // bands draw it.
                placed.push_back({std::move(glyph), left, top, index});
            }
        }
    }
    if (!placed.empty())
        out.push_back(std::make_unique<raster::MaskBlit>(std::move(placed), std::move(paints)));
    // Added after the glyphs so that it lies over them, and also when there are none, as in an
    // empty field.
    if (layout.hasCaret)
        out.push_back(std::make_unique<raster::RectFill>(
            layout.caret, Paint::Of(item.color, frame.bgra), height));
}

int SoftwareRasterizer::ThreadsFor(int width, int height) const {
    // A fixed count wins over everything, even for small frames. After that come the small frame
    // limit, the count on trial, the count in use and, before the first measurement, the number of
    // cores.
    if (threads_ > 0) return threads_;
    if (width * height < kParallelPixels) return 1;
    if (trial_ > 0) return trial_;
    return pace_ > 0 ? pace_ : Cores();
}

// Now and then a few frames are drawn with half or twice the threads; the count whose frames
// took clearly less time on average is kept. The trials go on in the direction that last paid,
// so a machine that grows busy (where frames wait on threads the system has put aside) soon
// draws with few threads, and one that calms down soon draws with many again. Until a trial
// first fails they follow each other quickly: the first frames find their count soon.
void SoftwareRasterizer::Pace(double seconds) {
    // The same count `ThreadsFor` used while none was chosen, so the first frame's time is booked
    // to the right one.
    if (pace_ <= 0) pace_ = Cores();
    spellTime_ += seconds;
    const int spell = trial_ > 0 ? kTrialFrames : settled_ ? kHomeFrames : kSearchFrames;
    if (++spellFrames_ < spell) return;
    const double mean = spellTime_ / spellFrames_;
    spellTime_ = 0;
    spellFrames_ = 0;
    if (trial_ > 0) {
        // With a home mean of 10 ms, a trial must average below 9 ms to stay; the margin keeps
        // small noise from changing the count.
        if (mean < kQuicker * home_) {
            pace_ = trial_;
        } else {
            down_ = !down_;
            // Stays set from here on, so later spells at the count in use last 40 frames instead
            // of 8.
            settled_ = true;
        }
        trial_ = 0;
        return;
    }
    // Measured afresh before each trial, so the trial is compared with the machine's recent load.
    home_ = mean;
    // With 8 cores and 8 threads in use, down is 4 and up stays 8, so only a downward trial is
    // possible and the next step turns the direction to it.
    const int down = std::max(1, pace_ / 2), up = std::min(Cores(), pace_ * 2);
    if (down == pace_ && up == pace_) return;
    if ((down_ && down == pace_) || (!down_ && up == pace_)) down_ = !down_;
    trial_ = down_ ? down : up;
}

void SoftwareRasterizer::Run(const Frame& frame, const Color& clear, const FrameMemory& memory) {
    const int width = frame.width, height = frame.height;
    // Rounds up so that the last rows get a band: 100 rows in bands of 16 make 7, the last with 4
    // rows.
    const int bands = (height + bandRows_ - 1) / bandRows_;
    const int threads = std::min(ThreadsFor(width, height), bands);
    // Workers are rebuilt only when the count changes; a frame drawn by one thread leaves them as
    // they are.
    if (threads > 1 && (!workers_ || workers_->threads() != threads))
        workers_ = std::make_unique<BandWorkers>(threads);
    // Must be done before the bands start: growing the vector moves its entries, which the threads
    // then use by reference.
    if (scratch_.size() < static_cast<std::size_t>(threads))
        scratch_.resize(static_cast<std::size_t>(threads));

    Color32 c = Color32::From(clear);
    // The clear colour does not pass through `Paint::Of`, which is told the byte order, so red and
    // blue are swapped by hand.
    if (frame.bgra) std::swap(c.r, c.b);
    const std::uint32_t clearWord = Word(c);
    auto band = [&](int b, int thread) {
        raster::Rows rows{memory.pixels, static_cast<std::size_t>(memory.pitch), 0, width, height};
        rows.first = b * bandRows_;
        rows.end = std::min(height, rows.first + bandRows_);
        raster::ScanScratch& scratch = scratch_[static_cast<std::size_t>(thread)];
        raster::Occlusion& hidden = scratch.occlusion;
        hidden.Find(primitives_, rows.first, rows.end, width);
        // Only the columns that no opaque rectangle hides are cleared, and each item is drawn
        // only where none drawn after it hides it.
        auto draw = [&](int from, int to, auto&& each) {
            for (raster::Span piece : hidden.Visible(from, to)) {
                rows.left = piece.first;
                rows.right = piece.end;
                each();
            }
        };
        // Starts before the first primitive, so all the opaque ones count as drawn later and the
        // clear leaves out their columns.
        hidden.Seek(-1);
        draw(0, width, [&] {
            for (int row = rows.first; row < rows.end; ++row)
                raster::FillWords(reinterpret_cast<std::uint32_t*>(rows.Row(row)) + rows.left,
                                  static_cast<std::size_t>(rows.right - rows.left), clearWord);
        });
        for (std::size_t i = 0; i < primitives_.size(); ++i) {
            const raster::Primitive& p = *primitives_[i];
            // Rows common to band and primitive: rows 10 to 20 in the band 16 to 32 leave 16 to
            // 20.
            const int first = std::max(rows.first, p.firstRow);
            const int end = std::min(rows.end, p.endRow);
            if (first >= end) continue;
            hidden.Seek(static_cast<int>(i));
            // The column range is cut to the frame here because a primitive may keep the default
            // end of 1 << 30.
            draw(std::max(p.firstColumn, 0), std::min(p.endColumn, width),
                 [&] { p.DrawRows(rows, first, end, scratch); });
        }
    };
    const auto start = std::chrono::steady_clock::now();
    if (threads > 1)
        workers_->Run(bands, band);
    else
        for (int b = 0; b < bands; ++b) band(b, 0);
    // Frames that `ThreadsFor` gives one thread for their size are left out, as their times would
    // say nothing about the count in use.
    if (threads_ == 0 && width * height >= kParallelPixels)
        Pace(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace engine
