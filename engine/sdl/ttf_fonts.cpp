/*
 * Turns text and single characters into alpha masks, widths and line metrics through SDL_ttf. Each
 * request goes through `Font`, which resolves a key to a font file, reads its bytes once and keeps
 * the opened font per path, size and style. `Measure` and `Render` add a cache per text on top,
 * while `Glyph` and `Metrics` ask SDL_ttf anew on each call. When no font can be opened the calls
 * still answer, with zero widths, null masks and estimated metrics. The constructor starts SDL_ttf
 * and the destructor closes the fonts before stopping it.
 */
#include "engine/sdl/ttf_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"

namespace engine {

namespace {

// Caches are dropped whole when they grow past this: a frame's texts are few, and a label that
// changes every frame (a timer) must not grow them forever.
constexpr std::size_t kCacheLimit = 2048;

// Goes between a file's stem and its extension: bold turns `DejaVuSans.ttf` into
// `DejaVuSans-Bold.ttf`.
const char* StyleSuffix(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return "-Bold";
        case FontStyle::Italic:
            return "-Oblique";
        case FontStyle::BoldAndItalic:
            return "-BoldOblique";
        case FontStyle::Normal:
            break;
    }
    return "";
}

// SDL_ttf's flags for a style it must imitate; `Font` needs them only when the face has no sibling
// file for the style.
int TtfStyle(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return TTF_STYLE_BOLD;
        case FontStyle::Italic:
            return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic:
            return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        case FontStyle::Normal:
            break;
    }
    return TTF_STYLE_NORMAL;
}

// Joins the fields with a control character so that neighbours cannot run together: size 12 with
// style 1 stays distinct from size 1 with style 21. The text comes last, so whatever it contains
// cannot be taken for another field. `Font` passes an empty text, since an open font serves every
// text.
std::string CacheKey(const std::string& path, const FontKey& key, std::string_view text) {
    std::string k = path;
    k += '\x1f';
    k += std::to_string(key.size);
    k += '\x1f';
    k += static_cast<char>('0' + static_cast<int>(key.style));
    k += '\x1f';
    k.append(text);
    return k;
}

}  // namespace

// Runs when a `Sized` entry goes away, which must happen while SDL_ttf is still up.
void TtfFonts::CloseFont::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

// A font file held in memory. The bytes must not move or change once a font is open on them; `ok`
// stays false for a file that is missing or empty.
struct TtfFonts::FontFile {
    std::vector<char> bytes;  // SDL_ttf reads glyphs from here for as long as a font is open
    bool ok = false;
};

// A failed start is not fatal: `initialised_` stays false and `Font` then returns null for each
// key.
TtfFonts::TtfFonts(std::string defaultFont) : defaultFont_(std::move(defaultFont)) {
    initialised_ = TTF_Init() == 0;
    if (!initialised_) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

TtfFonts::~TtfFonts() {
    masks_.clear();
    fonts_.clear();  // before TTF_Quit, and before the bytes the fonts read from
    // SDL_ttf counts its starts, so only a successful one is paired with a quit.
    if (initialised_) TTF_Quit();
}

std::string TtfFonts::DefaultFontPath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("CREW_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Reads a file on first request and remembers the outcome, failures included, so a missing file is
// not tried again. The returned pointer stays good as the map grows, because the map holds the
// entries through `unique_ptr`.
TtfFonts::FontFile* TtfFonts::File(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second.get();
    auto file = std::make_unique<FontFile>();
    std::ifstream in(path, std::ios::binary);
    if (in) {
        file->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        file->ok = !file->bytes.empty();
    }
    FontFile* raw = file.get();
    files_.emplace(path, std::move(file));
    return raw;
}

// The error code overload keeps a bad path from throwing; such a name simply falls back to the
// default face. `Measure` and `Render` build their cache keys from this result, so two unknown
// font names share entries.
std::string TtfFonts::PathFor(const FontKey& key) {
    std::error_code ec;
    if (!key.font.empty() && std::filesystem::is_regular_file(key.font, ec)) return key.font;
    return defaultFont_;
}

// Finds or opens the font for a key; null means it cannot be opened. The pointer refers to a map
// element, and `unordered_map` keeps elements in place when others are added, so `Glyph` can hold
// two results at once.
TtfFonts::Sized* TtfFonts::Font(const FontKey& key) {
    if (!initialised_) return nullptr;
    std::string base = PathFor(key);
    // The key uses the base path even if a sibling file is opened below; the style inside the key
    // keeps the variants apart.
    std::string cacheKey = CacheKey(base, key, {});
    if (auto it = fonts_.find(cacheKey); it != fonts_.end())
        return it->second.font ? &it->second : nullptr;

    Sized sized;
    std::string path = base;
    bool synthetic = false;
    if (key.style != FontStyle::Normal) {
        std::filesystem::path p(base);
        std::filesystem::path styled =
            p.parent_path() / (p.stem().string() + StyleSuffix(key.style) + p.extension().string());
        std::error_code ec;
        if (std::filesystem::is_regular_file(styled, ec))
            path = styled.string();
        else
            synthetic = true;
    }
    FontFile* file = File(path);
    if (file->ok) {
        // SDL reads straight from this memory without copying it, which is why `files_` has to
        // outlive `fonts_`.
        SDL_RWops* rw =
            SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
        // The 1 hands `rw` to SDL_ttf, which closes it even when opening fails. Sizes are limited
        // to 1 to 1000, so a size of 0 opens at 1.
        sized.font.reset(TTF_OpenFontRW(rw, 1, std::clamp(key.size, 1, 1000)));
    }
    // A sibling file already has the style drawn in; setting it there too would apply it twice.
    if (sized.font && synthetic) TTF_SetFontStyle(sized.font.get(), TtfStyle(key.style));
    sized.synthetic = synthetic;
    // One warning per object, whichever path failed first; later failures are silent.
    if (!sized.font && !warned_) {
        warned_ = true;
        Log::Warning("No font could be read from " + path + "; texts are not drawn");
    }
    // An entry without a font is stored as well, so the next lookup returns null at once.
    auto [it, inserted] = fonts_.emplace(cacheKey, std::move(sized));
    return it->second.font ? &it->second : nullptr;
}

bool TtfFonts::ok() {
    return Font({}) != nullptr;
}

bool TtfFonts::HasGlyph(char32_t c) {
    Sized* f = Font({});
    return f && TTF_GlyphIsProvided32(f->font.get(), static_cast<Uint32>(c)) != 0;
}

FontMetrics TtfFonts::Metrics(const FontKey& key) {
    Sized* f = Font(key);
    // Estimates that keep a layout usable without a font: size 20 gives ascent 16, descent 4 and
    // line height 24.
    if (!f) return {0.8f * key.size, 0.2f * key.size, 1.2f * key.size};
    // SDL_ttf reports the descent as a negative number below the baseline, so -5 becomes 5 here.
    return {static_cast<float>(TTF_FontAscent(f->font.get())),
            static_cast<float>(-TTF_FontDescent(f->font.get())),
            static_cast<float>(TTF_FontLineSkip(f->font.get()))};
}

float TtfFonts::Measure(const FontKey& key, std::string_view utf8) {
    if (utf8.empty()) return 0;
    Sized* f = Font(key);
    if (!f) return 0;
    std::string cacheKey = CacheKey(PathFor(key), key, utf8);
    if (auto it = widths_.find(cacheKey); it != widths_.end()) return it->second;
    int w = 0, h = 0;
    // A `string_view` need not end in a null character, which SDL_ttf requires, hence the copy.
    std::string text(utf8);
    if (TTF_SizeUTF8(f->font.get(), text.c_str(), &w, &h) != 0) w = 0;
    // Clearing comes before the insert, so the map never exceeds the limit and the new width
    // survives.
    if (widths_.size() >= kCacheLimit) widths_.clear();
    widths_.emplace(std::move(cacheKey), static_cast<float>(w));
    return static_cast<float>(w);
}

namespace {

// The alpha of a surface SDL_ttf rendered in white.
std::vector<std::uint8_t> AlphaOf(SDL_Surface* surface) {
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(surface->w) * surface->h, 0);
    SDL_LockSurface(surface);
    // In this format alpha is the top byte, so 0x80FFFFFF shifted right by 24 gives 0x80. Both
    // branches read 32-bit pixels, as SDL_ttf's blended surfaces have.
    const bool argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    for (int y = 0; y < surface->h; ++y) {
        // `pitch` counts bytes and may include padding after the pixels, so rows are stepped in
        // bytes before the cast.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<std::size_t>(y) * surface->pitch);
        std::uint8_t* out = alpha.data() + static_cast<std::size_t>(y) * surface->w;
        for (int x = 0; x < surface->w; ++x) {
            if (argb) {
                out[x] = static_cast<std::uint8_t>(row[x] >> 24);
            } else {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
                out[x] = a;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return alpha;
}

}  // namespace

// Null only when there is no font. A character without ink, such as a space, still returns a glyph
// that carries its advance and an empty mask.
std::shared_ptr<const GlyphMask> TtfFonts::Glyph(const FontKey& key, char32_t c) {
    Sized* f = Font(key);
    if (!f) return nullptr;
    auto glyph = std::make_shared<GlyphMask>();
    // A synthetic style thickens or slants the glyph but sets it at the plain face's advance.
    Sized* metrics = f->synthetic ? Font({key.font, key.size, FontStyle::Normal}) : f;
    if (!metrics) metrics = f;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(metrics->font.get(), static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy,
                           &advance) == 0)
        glyph->advance = static_cast<float>(advance);
    // Overwrites `advance` too, so the plain face's value had to be stored before this call. On
    // failure the ink is taken to start at the pen.
    if (TTF_GlyphMetrics32(f->font.get(), static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy,
                           &advance) != 0)
        minx = 0;
    // How far the ink reaches left of the pen: `minx` of -2 gives 2, while 1 gives 0.
    glyph->lead = std::max(-minx, 0);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(f->font.get(), static_cast<Uint32>(c),
                                                     SDL_Color{255, 255, 255, 255});
    if (!surface) return glyph;
    std::vector<std::uint8_t> alpha = AlphaOf(surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    // Trimmed to the ink: most of a glyph's box is empty, and a blit walks every pixel of it.
    int x0 = w, x1 = 0, y0 = h, y1 = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha[static_cast<std::size_t>(y) * w + x] != 0) {
                // The upper bounds are exclusive: ink in columns 3 to 7 gives `x0` 3, `x1` 8 and a
                // width of 5.
                x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            }
    // The bounds start crossed, so they are still crossed when no pixel had ink.
    if (x0 >= x1) return glyph;
    glyph->width = x1 - x0;
    glyph->height = y1 - y0;
    // The surface starts at the pen (or at the ink, left of it) and at the ascent.
    glyph->left = std::min(minx, 0) + x0;
    // Rows from the baseline up to the first ink row: ascent 15 with 4 empty rows gives 11.
    glyph->top = TTF_FontAscent(f->font.get()) - y0;
    glyph->alpha.resize(static_cast<std::size_t>(glyph->width) * glyph->height);
    for (int y = 0; y < glyph->height; ++y)
        std::copy_n(alpha.data() + static_cast<std::size_t>(y + y0) * w + x0, glyph->width,
                    glyph->alpha.data() + static_cast<std::size_t>(y) * glyph->width);
    return glyph;
}

// Yields the mask of a whole text, untrimmed. A failed rendering is cached as null, so it is not
// repeated for each frame.
std::shared_ptr<const TextMask> TtfFonts::Render(const FontKey& key, std::string_view utf8) {
    if (utf8.empty()) return nullptr;
    Sized* f = Font(key);
    if (!f) return nullptr;
    std::string cacheKey = CacheKey(PathFor(key), key, utf8);
    if (auto it = masks_.find(cacheKey); it != masks_.end()) return it->second;

    std::string text(utf8);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(f->font.get(), text.c_str(), SDL_Color{255, 255, 255, 255});
    std::shared_ptr<TextMask> mask;
    if (surface) {
        mask = std::make_shared<TextMask>();
        mask->width = surface->w;
        mask->height = surface->h;
        mask->alpha = AlphaOf(surface);
        SDL_FreeSurface(surface);
    }
    // Only the cache's references are dropped; a mask that a caller still holds stays alive.
    if (masks_.size() >= kCacheLimit) masks_.clear();
    masks_.emplace(std::move(cacheKey), mask);
    return mask;
}

}  // namespace engine
