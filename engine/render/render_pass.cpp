/*
 * Builds the list of things to draw for one frame from the state of a world. `RenderPass::Build`
 * collects the visible renderers, sorts them by `sortingOrder` and hands each to the `Add`
 * function of its kind, which maps it through the main camera's `View` into screen pixels. UI
 * graphics follow, then debug lines and the platform overlay; the rasterizer paints items in list
 * order, so whatever is appended later lies on top. Lists of renderers, settings and input fields
 * are kept per thread between calls, while positions, colours and visibility are read anew each
 * time.
 */
#include "engine/render/render_pass.h"

#include "engine/physics/debug.h"
#include "engine/render/platform_overlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/object/found_components.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_table.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {

// The main camera's view, read once per frame: the camera's own conversions look up its scene's
// settings on every call.
struct View {
    // The point of the projection plane that lands in the middle of the screen.
    Vector2 eye;
    // Half the screen's size in pixels.
    Vector2 half;
    // Pixels per world unit.
    float ppu = 1;

    // With eye (2, 0), half (400, 300) and 50 pixels per unit, the plane point (3, 1) lands at
    // (450, 350).
    Vector2 ToScreen(Vector2 plane) const { return half + (plane - eye) * ppu; }
};

// The projection of each scene in a world, looked up by the scene's address. It is made anew for
// each frame, so it must not be kept past a change of scenes.
class Projections {
public:
    explicit Projections(const World& world) {
        thread_local FoundComponents<RenderSettings> settings;
        // `try_emplace` keeps the first entry, so the first settings found decide when a scene has
        // several.
        for (RenderSettings* s : settings.Of(world))
            map_.try_emplace(&s->gameObject().scene(), s->projection);
    }
    Projection Of(const Scene& scene) const {
        auto it = map_.find(&scene);
        // A scene without settings is drawn as `Plane2D`.
        return it == map_.end() ? Projection::Plane2D : it->second;
    }

private:
    std::unordered_map<const Scene*, Projection> map_;
};

// Says which concrete class a renderer may be cast to. A new class of renderer needs a value here,
// a test in `KindOf` and a case in `Build`; until then it falls under `Other` and is not drawn.
enum class RendererKind { Shape, Sprite, Particles, Text, Trail, Other };

// A world's renderers in creation order with their kinds, worked out again only when its
// components change: the draw pass then neither walks every component nor asks each renderer
// its type every frame.
class KnownRenderers {
public:
    struct Entry {
        Renderer* renderer;
        RendererKind kind;
    };

    const std::vector<Entry>& Of(const World& world) {
        const std::vector<Renderer*>& found = renderers_.Of(world);
        // The entries hold bare pointers, so this shortcut relies on the version changing whenever
        // a component comes or goes.
        if (world.componentsVersion() == version_) return entries_;
        version_ = world.componentsVersion();
        entries_.clear();
        for (Renderer* r : found) entries_.push_back({r, KindOf(*r)});
        return entries_;
    }

private:
    static RendererKind KindOf(const Renderer& r) {
        // The tests run in this order and the first match decides the kind.
        if (dynamic_cast<const ShapeRenderer*>(&r)) return RendererKind::Shape;
        if (dynamic_cast<const SpriteRenderer*>(&r)) return RendererKind::Sprite;
        if (dynamic_cast<const ParticleSystem*>(&r)) return RendererKind::Particles;
        if (dynamic_cast<const TextMesh*>(&r)) return RendererKind::Text;
        if (dynamic_cast<const TrailRenderer*>(&r)) return RendererKind::Trail;
        return RendererKind::Other;
    }

    FoundComponents<Renderer> renderers_;
    std::uint64_t version_ = 0;
    std::vector<Entry> entries_;
};

// What a shape renderer or a sprite renderer puts on screen.
struct ShapeData {
    // The transform and the name are held by reference and the points and text by pointer, so this
    // must be used up while the renderer, or the sprite it was filled from, is still there.
    ShapeData(const Transform& t, const std::string& n) : transform(t), name(n) {}

    const Transform& transform;
    const std::string& name;
    int sortingOrder = 0;
    ShapeKind shape = ShapeKind::Rectangle;
    Vector2 size;
    Vector2 offset;
    float cornerRadius = 0;
    // Null for sprites, which are never polygons.
    const std::vector<Vector2>* points = nullptr;
    Color color;
    float outlineWidth = 0;
    Color outlineColor;
    // Null or empty means no label.
    const std::string* text = nullptr;
    float textSize = 0;
    Color textColor;
};

// Copies the plain values but only points at the outline points and the text, so a long polygon is
// not copied an extra time each frame.
ShapeData DataOf(const ShapeRenderer& r) {
    ShapeData d(r.transform(), r.gameObject().name());
    d.sortingOrder = r.sortingOrder;
    d.shape = r.shape;
    d.size = r.size;
    d.offset = r.offset;
    d.cornerRadius = r.cornerRadius;
    d.points = &r.points;
    d.color = r.color;
    d.outlineWidth = r.outlineWidth;
    d.outlineColor = r.outlineColor;
    d.text = &r.text;
    d.textSize = r.textSize;
    d.textColor = r.textColor;
    return d;
}

// Maps a shape to screen pixels by sending its centre and the ends of its axes through the
// transform and measuring what comes out, so the object's turn and scale and the projection are
// all accounted for. Appends the shape and, when there is text, a label after it so that the label
// lies on top.
void AddShape(const ShapeData& r, Projection p, const View& view, std::vector<DrawItem>& out) {
    const Transform& t = r.transform;
    // From the local plane to world space through the transform, back onto the projection plane,
    // then to pixels.
    auto toScreen = [&](Vector2 local) {
        Vector3 w = t.TransformPoint(RenderSettings::PlaneOffset(local, p));
        return view.ToScreen(RenderSettings::ToPlane(w, p));
    };
    DrawItem item;
    item.space = DrawSpace::World;
    item.color = r.color;
    item.outlineColor = r.outlineColor;
    item.sortingOrder = r.sortingOrder;
    item.name = r.name;

    Vector2 c = toScreen(r.offset);
    // Pixels per local unit along each axis, for lengths that are not along one (radii, lines).
    float kx = (toScreen(r.offset + Vector2{1, 0}) - c).magnitude();
    float ky = (toScreen(r.offset + Vector2{0, 1}) - c).magnitude();
    // One scale for lengths without a direction: with 100 pixels per unit across and 50 up, k is
    // 75, and an outline of 0.1 becomes 7.5 pixels wide.
    float k = 0.5f * (kx + ky);
    item.outlineWidth = r.outlineWidth * k;

    if (r.shape == ShapeKind::Polygon) {
        // A polygon without an area is dropped together with its label.
        if (!r.points || r.points->size() < 3) return;
        item.shape = DrawShape::Polygon;
        // Starts inside out, so the first point sets both corners.
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (Vector2 local : *r.points) {
            Vector2 s = toScreen(r.offset + local);
            item.points.push_back(s);
            lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
            hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        }
        // For a polygon, centre and size only describe the box around it; the shape itself lies in
        // the points.
        item.center = (lo + hi) * 0.5f;
        item.size = hi - lo;
    } else {
        // Half the width and half the height as screen vectors from the centre.
        Vector2 ex = toScreen(r.offset + Vector2{r.size.x * 0.5f, 0}) - c;
        Vector2 ey = toScreen(r.offset + Vector2{0, r.size.y * 0.5f}) - c;
        item.shape = r.shape == ShapeKind::Circle    ? DrawShape::Ellipse
                     : r.shape == ShapeKind::Capsule ? DrawShape::Capsule
                                                     : DrawShape::Rectangle;
        item.center = c;
        // Lengths are used, so a negative size from a flipped sprite still gives a positive one.
        item.size = {2 * ex.magnitude(), 2 * ey.magnitude()};
        // The turn is read off the mapped x axis. A 2 x 1 shape turned by 90 degrees at 50 pixels
        // per unit has ex = (0, 50), which gives rotation 90 and size 100 x 50. A shape without
        // width has no direction and gets 0.
        item.rotation = ex.sqrMagnitude() > 0 ? std::atan2(ex.y, ex.x) * Mathf::Rad2Deg : 0;
        item.cornerRadius = r.cornerRadius * k;
    }
    // Copied, not moved, because the label below still reads the item's name and size.
    out.push_back(item);

    if (!r.text || r.text->empty()) return;
    DrawItem label;
    label.shape = DrawShape::Text;
    label.space = DrawSpace::World;
    label.sortingOrder = r.sortingOrder;
    label.name = item.name;
    label.color = r.textColor;
    // The label sits on the shape's offset point, which for a polygon need not be the middle of
    // its box. It gets no rotation, so it stays level when the shape turns.
    label.center = c;
    float px = r.textSize * k;
    // At least as wide as one character is high and one and a half lines tall; longer text may
    // spill out, as both overflow modes allow it.
    label.size = {std::max(item.size.x, px), px * 1.5f};
    label.text.text = *r.text;
    label.text.fontSize = px;
    label.text.unitScale = k;
    label.text.alignment = TextAnchor::MiddleCenter;
    label.text.horizontalOverflow = HorizontalWrapMode::Overflow;
    label.text.verticalOverflow = VerticalWrapMode::Overflow;
    out.push_back(std::move(label));
}

// A sprite renderer draws as a shape of its sprite's size, colour, cut and label.
void AddSprite(const SpriteRenderer& r, Projection p, const View& view,
               std::vector<DrawItem>& out) {
    const Sprite* sprite = r.GetSprite();
    // A renderer whose sprite is not found draws nothing.
    if (!sprite) return;
    ShapeData d(r.transform(), r.gameObject().name());
    d.sortingOrder = r.sortingOrder;
    // A flip makes the size negative. `AddShape` takes lengths, so a flip in x shows up only as a
    // half turn, which leaves these symmetric shapes looking the same, and the label is not
    // mirrored.
    d.size = {sprite->size.x * (r.flipX ? -1.0f : 1.0f), sprite->size.y * (r.flipY ? -1.0f : 1.0f)};
    switch (sprite->shape) {
        case SpriteShape::Rectangle:
            d.shape = ShapeKind::Rectangle;
            break;
        case SpriteShape::Rounded:
            d.shape = ShapeKind::Rectangle;
            // A fifth of the shorter side, from the unflipped size so that it stays positive: a 2
            // x 1 sprite gets a radius of 0.2 units.
            d.cornerRadius = std::min(sprite->size.x, sprite->size.y) * 0.2f;
            break;
        case SpriteShape::Ellipse:
            d.shape = ShapeKind::Circle;
            break;
        case SpriteShape::Capsule:
            d.shape = ShapeKind::Capsule;
            break;
    }
    // The renderer's colour tints the sprite's own, channel by channel.
    d.color = sprite->color * r.color;
    d.text = &sprite->label;
    // The label is half as high as the sprite.
    d.textSize = 0.5f * sprite->size.y;
    d.textColor = sprite->labelColor;
    AddShape(d, p, view, out);
}

// Each living dot of a particle system is a circle of its present size and colour.
void AddParticles(const ParticleSystem& ps, Projection p, const View& view,
                  std::vector<DrawItem>& out) {
    for (const ParticleSystem::Particle& dot : ps.particles()) {
        DrawItem item;
        item.shape = DrawShape::Ellipse;
        item.space = DrawSpace::World;
        item.color = ps.ColorOf(dot);
        // Faded dots are dropped before the rest is worked out.
        if (item.color.a <= 0) continue;
        // Sizes go straight from world units to pixels; the scale of the system's own object is
        // not applied here.
        const float size = ps.SizeOf(dot) * view.ppu;
        if (size <= 0) continue;
        item.center = view.ToScreen(RenderSettings::ToPlane(dot.position, p));
        item.size = {size, size};
        item.sortingOrder = ps.sortingOrder;
        item.name = ps.gameObject().name();
        out.push_back(std::move(item));
    }
}

// The share of a line's height a character is wide on average, to size a text's box; the text
// is aligned against the box's edges and may spill out of it.
constexpr float kCharWidth = 0.6f;

// Estimates a box for the text from its longest line and its number of lines, then places the box
// so that the anchor falls on the object's position. The item gets no rotation, so the text stays
// level whatever the object's turn.
void AddTextMesh(const TextMesh& m, Projection p, const View& view, std::vector<DrawItem>& out) {
    if (m.text.empty()) return;
    const Transform& t = m.transform();
    const Vector2 at = view.ToScreen(RenderSettings::ToPlane(t.position(), p));
    const Vector3 scale = t.lossyScale();
    // The text's height follows the z scale in `TopDown3D` and the y scale otherwise; the absolute
    // value keeps a mirrored object's text from getting a negative size.
    const float px =
        m.characterSize * std::fabs(p == Projection::TopDown3D ? scale.z : scale.y) * view.ppu;
    // "ab", a line break and "cde" give 2 lines with a longest of 3. The line break itself is not
    // counted.
    std::size_t lines = 1, longest = 0, current = 0;
    for (char ch : m.text) {
        if (ch == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Count code points: continuation bytes add nothing.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) longest = std::max(longest, ++current);
    }
    // At px = 20, with 2 lines, a longest of 3 and a line spacing of 1, the box is 36 wide and 48
    // high. The width is at least one pixel, even when the text has only line breaks.
    const Vector2 size{std::max(1.0f, px * kCharWidth * static_cast<float>(longest)),
                       px * (1 + m.lineSpacing * static_cast<float>(lines - 1)) * 1.2f};
    // Where the anchor puts the box: its anchor point on the object's position.
    const int column = static_cast<int>(m.anchor) % 3, row = static_cast<int>(m.anchor) / 3;
    // Relies on the anchors being numbered row by row from the upper left, three to a row. For the
    // upper left one, column and row are 0, so a 36 x 48 box at (100, 100) gets its centre at
    // (118, 76): to the right of the point and below it, as y grows upwards.
    const Vector2 centre = at + Vector2{(1 - column) * size.x * 0.5f, (row - 1) * size.y * 0.5f};
    DrawItem item;
    item.shape = DrawShape::Text;
    item.space = DrawSpace::World;
    item.sortingOrder = m.sortingOrder;
    item.name = m.gameObject().name();
    item.color = m.color;
    item.center = centre;
    item.size = size;
    item.text.text = m.text;
    item.text.fontSize = px;
    item.text.unitScale = view.ppu;
    item.text.style = m.fontStyle;
    item.text.alignment = m.anchor;
    item.text.lineSpacing = m.lineSpacing;
    // Markup in the text is shown as written.
    item.text.richText = false;
    item.text.horizontalOverflow = HorizontalWrapMode::Overflow;
    item.text.verticalOverflow = VerticalWrapMode::Overflow;
    out.push_back(std::move(item));
}

// A trail fades in steps: the stretch between its points is cut into at most this many bands,
// each one polygon as opaque as its middle is young (fewer joints than a quad per stretch).
constexpr std::size_t kTrailBands = 8;

// Lays a ribbon of even width along the trail's points: repeats are dropped, each remaining point
// gets a sideways offset, and runs of stretches become polygons that share their end points.
void AddTrail(const TrailRenderer& r, double now, Projection p, const View& view,
              std::vector<DrawItem>& out) {
    // Written as a negation so that NaN is refused too; a time of zero would be divided by below.
    if (r.points().size() < 2 || !(r.time > 0)) return;
    // The points on screen, without repeats, with their ages' opacity.
    std::vector<Vector2> at;
    std::vector<float> alpha;
    for (const TrailRenderer::Point& point : r.points()) {
        const Vector2 s = view.ToScreen(RenderSettings::ToPlane(point.position, p));
        // Opacity falls evenly with age: a point 0.5 s old in a trail of 2 s has three quarters of
        // the colour's alpha.
        const float a =
            r.color.a * Mathf::Clamp01(1.0f - static_cast<float>(now - point.time) / r.time);
        // Points less than a thousandth of a pixel apart are merged, since a stretch without
        // length has no direction. The later point's opacity is kept.
        if (!at.empty() && (s - at.back()).sqrMagnitude() < 1e-6f) {
            alpha.back() = a;
            continue;
        }
        at.push_back(s);
        alpha.push_back(a);
    }
    // Cannot wrap below zero: at least two points went in and the first is always kept.
    const std::size_t stretches = at.size() - 1;
    // Happens when the object has not moved on screen, so that all its points merged into one.
    if (stretches == 0) return;
    const float half = 0.5f * r.width * view.ppu;
    // Across the trail at each point: square to the mean of the stretches that meet there.
    std::vector<Vector2> side(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        // The first point has no stretch before it and the last none after it; the zero vector
        // leaves the other one to decide.
        const Vector2 in = i > 0 ? (at[i] - at[i - 1]).normalized() : Vector2{};
        const Vector2 next = i + 1 < at.size() ? (at[i + 1] - at[i]).normalized() : Vector2{};
        Vector2 along = (in + next).normalized();
        // When the trail turns straight back, the two directions cancel out and the stretch ahead
        // is used instead.
        if (along.sqrMagnitude() == 0) along = next.sqrMagnitude() > 0 ? next : in;
        // The direction turned a quarter to the left and stretched to half the trail's width.
        side[i] = Vector2{-along.y, along.x} * half;
    }
    // Never more bands than stretches, so each band has at least one.
    const std::size_t bands = std::min(kTrailBands, stretches);
    for (std::size_t band = 0; band < bands; ++band) {
        // Shares the stretches out by whole-number division: 20 stretches in 8 bands give points 0
        // to 2, 2 to 5 and so on up to 17 to 20. Each band starts at the point where the one
        // before it ended, which leaves no gap.
        const std::size_t first = band * stretches / bands;
        const std::size_t last = (band + 1) * stretches / bands;  // the band's last point
        const float a = 0.5f * (alpha[first] + alpha[last]);
        if (a <= 0) continue;
        DrawItem item;
        item.shape = DrawShape::Polygon;
        item.space = DrawSpace::World;
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (std::size_t i = first; i <= last; ++i) item.points.push_back(at[i] + side[i]);
        // Comes back along the other side, so the points run round the ribbon in one loop. Testing
        // before the decrement lets the unsigned index reach 0 without wrapping.
        for (std::size_t i = last + 1; i-- > first;) item.points.push_back(at[i] - side[i]);
        for (Vector2 q : item.points) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        item.center = (lo + hi) * 0.5f;
        item.size = hi - lo;
        item.color = r.color;
        // Replaces the alpha rather than multiplying it, because the trail colour's own alpha is
        // already in `a`.
        item.color.a = a;
        item.sortingOrder = r.sortingOrder;
        item.name = r.gameObject().name();
        out.push_back(std::move(item));
    }
}

// An image takes its sprite's cut and colour; the label comes as a text item after it.
const Sprite* ApplySprite(const Image& image, DrawItem& item) {
    const Sprite* sprite = SpriteTable::Find(image.sprite);
    // Without a sprite the item stays a plain box in the image's colour.
    if (!sprite) return nullptr;
    item.color = item.color * sprite->color;
    switch (sprite->shape) {
        case SpriteShape::Rectangle:
            break;
        case SpriteShape::Rounded:
            // The size is already in pixels here, so the radius is too: an image of 100 x 40 gets
            // 8.
            item.cornerRadius = std::min(item.size.x, item.size.y) * 0.2f;
            break;
        case SpriteShape::Ellipse:
            item.shape = DrawShape::Ellipse;
            break;
        case SpriteShape::Capsule:
            item.shape = DrawShape::Capsule;
            break;
    }
    return sprite;
}

// Must be given the image's item after `ApplySprite` and before it is moved into the list, as the
// name, place, size and alpha are read from it.
DrawItem SpriteLabel(const Sprite& sprite, const DrawItem& image) {
    DrawItem label;
    label.shape = DrawShape::Text;
    label.space = DrawSpace::Ui;
    label.sortingOrder = image.sortingOrder;
    label.name = image.name;
    label.color = sprite.labelColor;
    // The image's alpha already includes the sprite's, so the label fades along with the picture
    // it lies on.
    label.color.a *= image.color.a;
    label.center = image.center;
    label.size = image.size;
    label.text.text = sprite.label;
    label.text.fontSize = 0.5f * image.size.y;
    label.text.alignment = TextAnchor::MiddleCenter;
    label.text.horizontalOverflow = HorizontalWrapMode::Overflow;
    label.text.verticalOverflow = VerticalWrapMode::Overflow;
    return label;
}

DrawFill FillOf(const Image& image) {
    DrawFill fill;
    // For the other image types the fill keeps its defaults, and amount and origin are ignored.
    if (image.type != Image::Type::Filled) return fill;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            fill.kind = FillKind::Horizontal;
            break;
        case Image::FillMethod::Vertical:
            fill.kind = FillKind::Vertical;
            break;
        case Image::FillMethod::Radial90:
            fill.kind = FillKind::Radial90;
            break;
        case Image::FillMethod::Radial180:
            fill.kind = FillKind::Radial180;
            break;
        case Image::FillMethod::Radial360:
            fill.kind = FillKind::Radial360;
            break;
    }
    fill.amount = image.fillAmount();
    // Passed on as a bare number; for the linear fills the rasterizer takes 1 as the right or top
    // side.
    fill.origin = image.fillOrigin;
    fill.clockwise = image.fillClockwise;
    return fill;
}

// Scales the lengths given in UI units to pixels: a font size of 20 at a unit of 1.5 becomes 30.
// The best fit limits are scaled alike so that they stay comparable with it; the line spacing is a
// factor and is not scaled.
DrawText TextOf(const Text& text, float unit) {
    DrawText t;
    t.text = text.text;
    t.font = text.font;
    t.fontSize = static_cast<float>(text.fontSize) * unit;
    t.unitScale = unit;
    t.style = text.fontStyle;
    t.alignment = text.alignment;
    t.horizontalOverflow = text.horizontalOverflow;
    t.verticalOverflow = text.verticalOverflow;
    t.lineSpacing = text.lineSpacing;
    t.richText = text.supportRichText;
    t.bestFit = text.resizeTextForBestFit;
    t.bestFitMin = static_cast<float>(text.resizeTextMinSize) * unit;
    t.bestFitMax = static_cast<float>(text.resizeTextMaxSize) * unit;
    return t;
}

}  // namespace

namespace {

// The physics debug view (vision rays and the like): thin lines through the main camera, on top
// of the world, only while the debug setting is on.
void AppendDebugLines(const World& world, DrawList& list) {
    if (!Debug::enabled()) return;
    Camera* camera = Camera::MainOf(world);
    if (!camera) return;
    for (const DebugLine& line : Debug::Lines()) {
        // The camera's own conversion is used instead of `View`; the depth it returns is dropped.
        Vector3 a3 = camera->WorldToScreenPoint(line.start);
        Vector3 b3 = camera->WorldToScreenPoint(line.end);
        Vector2 a{a3.x, a3.y}, b{b3.x, b3.y};
        Vector2 along = b - a;
        // A line seen end on, or of no length, has no direction to widen it across.
        if (along.sqrMagnitude() < 1e-6f) continue;
        Vector2 side = Vector2{-along.y, along.x}.normalized();  // one pixel each way
        DrawItem item;
        item.shape = DrawShape::Polygon;
        item.space = DrawSpace::World;
        // The corners run round the line: along one side and back along the other, two pixels
        // apart.
        item.points = {a + side, b + side, b - side, a - side};
        item.center = (a + b) * 0.5f;
        item.color = line.color;
        item.name = "DebugLine";
        list.items.push_back(std::move(item));
    }
}

}  // namespace

DrawList RenderPass::Build(const World& world) {
    DrawList list;
    list.width = Screen::width();
    list.height = Screen::height();

    Projections projections(world);
    // Without a main camera the world is left out and the clear colour keeps its default, but the
    // UI below is still drawn.
    if (Camera* camera = Camera::MainOf(world)) {
        list.clearColor = camera->backgroundColor;
        // The background is made opaque whatever alpha the camera's colour has.
        list.clearColor.a = 1;
        // The eye uses the projection of the camera's scene, while each renderer below uses that
        // of its own scene.
        Projection cp = projections.Of(camera->scene());
        View view;
        view.eye = RenderSettings::ToPlane(camera->viewCentre(), cp);
        view.half = {list.width * 0.5f, list.height * 0.5f};
        view.ppu = camera->pixelsPerUnit();
        const double now = world.time().time;
        // Sorted before they make their items (each item takes its renderer's order), so only
        // small entries move.
        thread_local KnownRenderers known;
        // Kept per thread so that its memory is used again; it must be cleared on each call
        // because it still holds the last frame's pointers.
        thread_local std::vector<KnownRenderers::Entry> shown;
        shown.clear();
        for (const KnownRenderers::Entry& e : known.Of(world)) {
            const Renderer& r = *e.renderer;
            // Checked on every frame and not when the known list is made, because that list is
            // only renewed when components change.
            if (r.enabled() && r.gameObject().activeInHierarchy() && r.scene().isLoaded())
                shown.push_back(e);
        }
        // Must be stable: renderers with the same order then stay in creation order, and the newer
        // one is drawn on top.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const KnownRenderers::Entry& a, const KnownRenderers::Entry& b) {
                             return a.renderer->sortingOrder < b.renderer->sortingOrder;
                         });
        for (const KnownRenderers::Entry& e : shown) {
            const Renderer& r = *e.renderer;
            const Projection p = projections.Of(r.scene());
            // The static casts below rely on the kind that `KindOf` found with `dynamic_cast`.
            switch (e.kind) {
                case RendererKind::Shape:
                    AddShape(DataOf(static_cast<const ShapeRenderer&>(r)), p, view, list.items);
                    break;
                case RendererKind::Sprite:
                    AddSprite(static_cast<const SpriteRenderer&>(r), p, view, list.items);
                    break;
                case RendererKind::Particles:
                    AddParticles(static_cast<const ParticleSystem&>(r), p, view, list.items);
                    break;
                case RendererKind::Text:
                    AddTextMesh(static_cast<const TextMesh&>(r), p, view, list.items);
                    break;
                case RendererKind::Trail:
                    AddTrail(static_cast<const TrailRenderer&>(r), now, p, view, list.items);
                    break;
                case RendererKind::Other:
                    break;
            }
        }
    }

    // From a text to the focused input field that shows its contents in it, so the loop over the
    // graphics can tell where a caret belongs.
    std::unordered_map<const Text*, const InputField*> fields;
    thread_local FoundComponents<InputField> inputFields;
    for (InputField* f : inputFields.Of(world))
        if (f->gameObject().activeInHierarchy() && f->isFocused() && f->textComponent)
            fields.emplace(f->textComponent.get(), f);
    // The caret blinks on real time, shown in the first half of each second.
    bool caretShown = std::fmod(world.time().unscaledTime, 1.0) < 0.5;

    // UI graphics are drawn in the order they are collected; `sortingOrder` is copied to the item
    // but nothing is sorted by it here.
    for (const UiDrawItem& ui : UiLayout::CollectGraphics(world)) {
        DrawItem item;
        item.space = DrawSpace::Ui;
        item.center = ui.rect.center();
        item.size = ui.rect.size();
        item.color = ui.color;
        item.sortingOrder = ui.sortingOrder;
        item.name = ui.graphic->gameObject().name();
        if (auto* text = dynamic_cast<const Text*>(ui.graphic)) {
            item.shape = DrawShape::Text;
            // Pixels per unit of the text's own content, taken from the height so that one factor
            // serves for the font.
            float unit = UiLayout::Resolve(text->gameObject()).childUnit.y;
            item.text = TextOf(*text, unit);
            auto field = fields.find(text);
            // Outside a focused field, or in the dark half of the blink, the caret keeps its
            // default, which the check below takes as none when negative.
            if (field != fields.end() && caretShown) {
                item.text.caret = field->second->caretPosition();
                item.text.richText = false;
            }
            // An empty text is kept while it has a caret, so a focused empty field still shows
            // where typing goes.
            if (item.text.text.empty() && item.text.caret < 0) continue;
        } else {
            // Tests the graphic's own alpha, before a sprite's colour is multiplied in.
            if (item.color.a <= 0) continue;
            if (auto* image = dynamic_cast<const Image*>(ui.graphic)) {
                const Sprite* sprite = ApplySprite(*image, item);
                item.fill = FillOf(*image);
                if (sprite && !sprite->label.empty()) {
                    // Made before the item is moved away, then appended after it so that the label
                    // lies on the image.
                    DrawItem label = SpriteLabel(*sprite, item);
                    list.items.push_back(std::move(item));
                    list.items.push_back(std::move(label));
                    continue;
                }
            }
        }
        list.items.push_back(std::move(item));
    }
    // Appended after the UI, so these lines are painted over it too.
    AppendDebugLines(world, list);
    PlatformOverlay::Append(list);
    return list;
}

}  // namespace engine
