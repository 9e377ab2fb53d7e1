#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/font.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Glyphs from TrueType files through SDL_ttf, which needs no window or display. The default face
/// is DejaVu Sans (Latin, Greek, Cyrillic); `CREW_FONT` in the environment names another file.
/// A text's `font` may name a font file; anything else uses the default face. Bold and italic
/// use the face's sibling files ("-Bold", "-Oblique", "-BoldOblique") when present, else a
/// synthetic style. Masks and widths are cached per text; glyphs are not (their user keeps
/// them). Use from one thread.
class TtfFonts final : public FontRasterizer {
public:
    explicit TtfFonts(std::string defaultFont = DefaultFontPath());
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    static std::string DefaultFontPath();

    /// Whether the default face could be read; without it nothing is drawn and a warning was
    /// logged once.
    bool ok();
    /// Whether the default face has a glyph for `c`.
    bool HasGlyph(char32_t c);

    FontMetrics Metrics(const FontKey& key) override;
    float Measure(const FontKey& key, std::string_view utf8) override;
    std::shared_ptr<const TextMask> Render(const FontKey& key, std::string_view utf8) override;
    /// The glyph as `Render` sets it inside a text: at the pen's whole-pixel place, trimmed to
    /// its ink.
    std::shared_ptr<const GlyphMask> Glyph(const FontKey& key, char32_t c) override;

private:
    struct FontFile;
    struct CloseFont {
        void operator()(TTF_Font* font) const;
    };
    struct Sized {
        std::unique_ptr<TTF_Font, CloseFont> font;
        bool synthetic = false;  // style set on a regular face
    };

    FontFile* File(const std::string& path);
    Sized* Font(const FontKey& key);
    std::string PathFor(const FontKey& key);

    std::string defaultFont_;
    bool initialised_ = false;
    bool warned_ = false;
    std::unordered_map<std::string, std::unique_ptr<FontFile>> files_;
    std::unordered_map<std::string, Sized> fonts_;
    std::unordered_map<std::string, std::shared_ptr<const TextMask>> masks_;
    std::unordered_map<std::string, float> widths_;
};

}  // namespace engine
