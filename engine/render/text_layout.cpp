/*
 * Turns a text into lines of positioned, single-style runs, and places its caret. The string is
 * first parsed into visible glyphs that each point at a style; from then on lines, runs and the
 * caret are ranges or indexes into that one glyph list. A setter measures and wraps those glyphs
 * at a given base size, which lets best fit try several sizes without parsing again. The chosen
 * block is then cut to height, aligned and written out from the top line down.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

// One distinct look. Equality covers all three fields, and `Parsed::Intern` relies on it to reuse
// entries.
struct Style {
    FontStyle style = FontStyle::Normal;
    Color color;
    float size = -1;  // pixels from a size tag; -1 follows the base size

    friend bool operator==(const Style&, const Style&) = default;
};

// `style` is an index into `Parsed::styles`.
struct Glyph {
    char32_t c;
    int style;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}
bool IsNewline(char32_t c) {
    return c == U'\n';
}

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    return -1;
}

// Reads a colour tag's value, with or without double quotes, as # and 6 or 8 hex digits or as a
// lower-case name. `alpha` multiplies the result's own alpha. On failure it returns false and
// leaves `out` untouched.
bool ParseColor(std::u32string_view v, float alpha, Color& out) {
    if (!v.empty() && v.front() == U'"' && v.back() == U'"' && v.size() >= 2)
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == U'#') {
        v.remove_prefix(1);
        if (v.size() != 6 && v.size() != 8) return false;
        // The fourth byte starts at 255, so six digits give an opaque colour before `alpha` is
        // applied: #FF8000 becomes 255, 128, 0, 255.
        int bytes[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < v.size(); i += 2) {
            int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
            if (hi < 0 || lo < 0) return false;
            bytes[i / 2] = hi * 16 + lo;
        }
        out = Color::FromRGB(bytes[0], bytes[1], bytes[2], bytes[3]);
        out.a *= alpha;
        return true;
    }
    struct Named {
        std::u32string_view name;
        Color color;
    };
    static const Named named[] = {
        {U"red", Color::red()},
        {U"green", Color::FromRGB(0, 128, 0)},
        {U"lime", Color::green()},
        {U"blue", Color::blue()},
        {U"white", Color::white()},
        {U"black", Color::black()},
        {U"yellow", Color::FromRGB(255, 255, 0)},
        {U"cyan", Color::FromRGB(0, 255, 255)},
        {U"magenta", Color::FromRGB(255, 0, 255)},
        {U"grey", Color::FromRGB(128, 128, 128)},
        {U"gray", Color::FromRGB(128, 128, 128)},
        {U"orange", Color::FromRGB(255, 165, 0)},
    };
    for (const Named& n : named)
        if (n.name == v) {
            out = n.color;
            out.a *= alpha;
            return true;
        }
    return false;
}

FontStyle Combine(bool bold, bool italic) {
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return FontStyle::Bold;
    if (italic) return FontStyle::Italic;
    return FontStyle::Normal;
}

// The visible text with its tags taken out. Entry 0 of `styles` is the base style, present even
// for an empty text. For example, "a<b>c</b>" in a normal base style gives two glyphs, 'a' with
// style 0 and 'c' with style 1.
class Parsed {
public:
    std::vector<Style> styles;
    std::vector<Glyph> glyphs;

    Parsed(const DrawText& text, Color base) {
        std::u32string s = DecodeUtf8(text.text);
        Style first{text.style, base, -1};
        styles.push_back(first);
        // Replaced rather than removed, so later glyphs keep their indexes; "\r\n" becomes a space
        // followed by a line break.
        for (char32_t& c : s)
            if (c == U'\r') c = U' ';
        if (!text.richText) {
            for (char32_t c : s) glyphs.push_back({c, 0});
            return;
        }
        // The base style's bold and italic stay apart from the tag counts, so a closing tag cannot
        // switch them off.
        bool baseBold = text.style == FontStyle::Bold || text.style == FontStyle::BoldAndItalic;
        bool baseItalic = text.style == FontStyle::Italic || text.style == FontStyle::BoldAndItalic;
        int bold = 0, italic = 0;
        std::vector<Color> colors{base};
        std::vector<float> sizes{-1};
        int current = 0;
        auto restyle = [&] {
            Style st{Combine(baseBold || bold > 0, baseItalic || italic > 0), colors.back(),
                     sizes.back()};
            current = Intern(st);
        };
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == U'<') {
                // Without a closing '>', or when `Apply` refuses the tag, the '<' becomes an
                // ordinary glyph and reading goes on at the next character, so "a < b" shows as
                // written.
                std::size_t end = s.find(U'>', i + 1);
                if (end != std::u32string::npos) {
                    std::u32string_view tag(s.data() + i + 1, end - i - 1);
                    if (Apply(tag, text, base.a, bold, italic, colors, sizes)) {
                        restyle();
                        i = end;
                        continue;
                    }
                }
            }
            glyphs.push_back({s[i], current});
        }
    }

private:
    // Returns the index of an equal style if there is one. Going back to an earlier look therefore
    // gives its old index, and glyphs on both sides of an empty tag pair stay in one run.
    int Intern(const Style& st) {
        for (std::size_t i = 0; i < styles.size(); ++i)
            if (styles[i] == st) return static_cast<int>(i);
        styles.push_back(st);
        return static_cast<int>(styles.size()) - 1;
    }

    // Applies one tag, given without its angle brackets, to the open counts and stacks. False
    // means the tag is unknown or its value is bad, and nothing has been changed.
    static bool Apply(std::u32string_view tag, const DrawText& text, float alpha, int& bold,
                      int& italic, std::vector<Color>& colors, std::vector<float>& sizes) {
        if (tag == U"b") return ++bold, true;
        if (tag == U"/b") return bold = std::max(bold - 1, 0), true;
        if (tag == U"i") return ++italic, true;
        if (tag == U"/i") return italic = std::max(italic - 1, 0), true;
        if (tag == U"/color") {
            // The bottom entry is the base colour and must stay, since `restyle` reads `back()`; a
            // surplus closing tag is swallowed without effect. The size stack works the same way.
            if (colors.size() > 1) colors.pop_back();
            return true;
        }
        if (tag == U"/size") {
            if (sizes.size() > 1) sizes.pop_back();
            return true;
        }
        if (tag.starts_with(U"color=")) {
            Color c;
            if (!ParseColor(tag.substr(6), alpha, c)) return false;
            colors.push_back(c);
            return true;
        }
        if (tag.starts_with(U"size=")) {
            std::string digits = EncodeUtf8(tag.substr(5));
            char* end = nullptr;
            double v = std::strtod(digits.c_str(), &end);
            // The number must use up the whole value, so "12px" is refused. Writing the test as
            // !(v > 0) also refuses NaN.
            if (digits.empty() || *end != '\0' || !(v > 0)) return false;
            // Tag sizes are scaled to pixels here: 20 with a `unitScale` of 1.5 is stored as 30.
            sizes.push_back(static_cast<float>(v) * text.unitScale);
            return true;
        }
        return false;
    }
};

// Glyph indexes [begin, end). The newline that ends a line lies outside its span.
struct LineSpan {
    int begin;
    int end;
};

// Measures and breaks the parsed glyphs at whatever base size it is given. It holds only
// references, so the text, the parsed glyphs and the rasterizer must outlive it.
class Setter {
public:
    Setter(const DrawText& text, const Parsed& parsed, FontRasterizer& fonts)
        : text_(text), parsed_(parsed), fonts_(fonts) {}

    // A size from a tag wins over `baseSize`, so best fit does not shrink tagged text. The result
    // is rounded to whole pixels and is at least 1: 14.6 gives 15.
    FontKey KeyOf(int style, float baseSize) const {
        const Style& st = parsed_.styles[static_cast<std::size_t>(style)];
        float px = st.size > 0 ? st.size : baseSize;
        return {text_.font, std::max(1, static_cast<int>(std::lround(px))), st.style};
    }

    // Calls `fn` once for each longest stretch of equal style in [begin, end), in order, and not
    // at all for an empty range.
    template <class F>
    void ForRuns(int begin, int end, F&& fn) const {
        int i = begin;
        while (i < end) {
            int style = parsed_.glyphs[static_cast<std::size_t>(i)].style;
            int j = i;
            std::u32string piece;
            while (j < end && parsed_.glyphs[static_cast<std::size_t>(j)].style == style)
                piece.push_back(parsed_.glyphs[static_cast<std::size_t>(j++)].c);
            fn(style, EncodeUtf8(piece));
            i = j;
        }
    }

    float Measure(int begin, int end, float baseSize) const {
        float w = 0;
        ForRuns(begin, end, [&](int style, const std::string& utf8) {
            w += fonts_.Measure(KeyOf(style, baseSize), utf8);
        });
        return w;
    }

    // Fills lines greedily, one token at a time, a token being a stretch of spaces or of other
    // characters. With letters and spaces 10 wide and a `maxWidth` of 50, "aa bb cc" measures 50
    // up to "bb" and 80 with "cc", so the lines are [0, 5) and [6, 8).
    std::vector<LineSpan> Wrap(float baseSize, float maxWidth) const {
        const auto& g = parsed_.glyphs;
        const int n = static_cast<int>(g.size());
        auto at = [&](int i) { return g[static_cast<std::size_t>(i)].c; };
        std::vector<LineSpan> lines;
        if (n == 0) return lines;
        int i = 0;
        for (;;) {
            // `start` is the line's first glyph, `fitEnd` the end of the last token accepted on
            // it, and `j` the token being looked at.
            int start = i, fitEnd = i, j = i;
            enum { TextEnd, Newline, Wrapped } how = TextEnd;
            while (j < n) {
                if (IsNewline(at(j))) {
                    lines.push_back({start, j});
                    i = j + 1;
                    how = Newline;
                    break;
                }
                int tokenEnd = j;
                bool space = IsSpace(at(j));
                while (tokenEnd < n && !IsNewline(at(tokenEnd)) && IsSpace(at(tokenEnd)) == space)
                    ++tokenEnd;
                // Only words can cause a wrap; spaces may run past the edge. The measure starts at
                // the line's start, so it includes the spaces before the word.
                if (!space && Measure(start, tokenEnd, baseSize) > maxWidth) {
                    if (fitEnd > start) {
                        int e = fitEnd;
                        while (e > start && IsSpace(at(e - 1))) --e;
                        // Trailing spaces are cut off first. If the line held nothing but spaces,
                        // this adds an empty line and the word moves to the next one.
                        lines.push_back({start, e});
                        i = j;
                    } else {
                        // The word alone is too wide: break it where it stops fitting.
                        int k = j + 1;
                        while (k < tokenEnd && Measure(start, k + 1, baseSize) <= maxWidth) ++k;
                        // At least one glyph is taken even when it does not fit, so the loop moves
                        // on at a width of 0. With letters 10 wide and a limit of 25, "abcde"
                        // breaks into 2, 2 and 1.
                        lines.push_back({start, k});
                        i = k;
                    }
                    how = Wrapped;
                    break;
                }
                fitEnd = tokenEnd;
                j = tokenEnd;
            }
            if (how == TextEnd) {
                lines.push_back({start, n});
                break;
            }
            if (how == Wrapped) {
                // Spaces at a wrap belong to neither line.
                while (i < n && IsSpace(at(i))) ++i;
                // Nothing but spaces was left, so no further line is added.
                if (i >= n) break;
            }
            // After a newline at the very end, the next pass adds the empty last line.
        }
        return lines;
    }

    // Takes the largest ascent, descent and line skip on the line. Starting from the style at
    // `span.begin` gives an empty line a height too.
    FontMetrics LineMetrics(const LineSpan& span, float baseSize) const {
        FontMetrics m = fonts_.Metrics(KeyOf(StyleAt(span.begin), baseSize));
        for (int i = span.begin; i < span.end; ++i) {
            FontMetrics o =
                fonts_.Metrics(KeyOf(parsed_.glyphs[static_cast<std::size_t>(i)].style, baseSize));
            m.ascent = std::max(m.ascent, o.ascent);
            m.descent = std::max(m.descent, o.descent);
            m.lineSkip = std::max(m.lineSkip, o.lineSkip);
        }
        return m;
    }

    // The index is clamped because the empty line after a final newline begins one past the last
    // glyph.
    int StyleAt(int i) const {
        if (parsed_.glyphs.empty()) return 0;
        int clamped = std::clamp(i, 0, static_cast<int>(parsed_.glyphs.size()) - 1);
        return parsed_.glyphs[static_cast<std::size_t>(clamped)].style;
    }

    // `spans` and `metrics` run in parallel, one entry for each line.
    struct Block {
        std::vector<LineSpan> spans;
        std::vector<FontMetrics> metrics;
        float height = 0;
        float width = 0;
    };

    Block Set(float baseSize, float maxWidth) const {
        Block b;
        b.spans = Wrap(baseSize, maxWidth);
        for (const LineSpan& s : b.spans) {
            b.metrics.push_back(LineMetrics(s, baseSize));
            b.width = std::max(b.width, Measure(s.begin, s.end, baseSize));
        }
        b.height = HeightOf(b, b.spans.size());
        return b;
    }

    // Height of the first `lines` lines, from the first ascent to the last descent. With ascent
    // 12, descent 4, line skip 18 and spacing 1, three lines take 12 + 18 + 18 + 4 = 52.
    float HeightOf(const Block& b, std::size_t lines) const {
        if (lines == 0) return 0;
        float h = b.metrics[0].ascent;
        for (std::size_t i = 1; i < lines; ++i) h += b.metrics[i].lineSkip * text_.lineSpacing;
        return h + b.metrics[lines - 1].descent;
    }

private:
    const DrawText& text_;
    const Parsed& parsed_;
    FontRasterizer& fonts_;
};

}  // namespace

TextLayout LayoutText(const DrawText& text, const Rect& rect, Color color, FontRasterizer& fonts) {
    TextLayout layout;
    Parsed parsed(text, color);
    Setter setter(text, parsed, fonts);
    const bool wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    // Without wrapping the limit is the largest float, so in practice only newlines break lines.
    const float maxWidth = wrap ? std::max(rect.width, 0.0f) : std::numeric_limits<float>::max();

    float size = std::max(text.fontSize, 1.0f);
    // Binary search for the largest whole size that fits, taking it that sizes below a fitting one
    // fit too. From 10 to 20 with 13 the largest that fits, it tries 15, 12, 13 and 14 and keeps
    // 13. If none fits, the lower bound is used.
    if (text.bestFit) {
        int lo = std::max(1, static_cast<int>(std::lround(text.bestFitMin)));
        int hi = std::max(lo, static_cast<int>(std::lround(text.bestFitMax)));
        auto fits = [&](int s) {
            Setter::Block b = setter.Set(static_cast<float>(s), maxWidth);
            // Half a pixel of overshoot is allowed, the same slack as in the truncation below.
            return b.height <= rect.height + 0.5f && b.width <= rect.width + 0.5f;
        };
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    layout.fontSize = static_cast<int>(std::lround(size));

    Setter::Block block = setter.Set(size, maxWidth);
    std::size_t kept = block.spans.size();
    if (text.verticalOverflow == VerticalWrapMode::Truncate)
        while (kept > 1 && setter.HeightOf(block, kept) > rect.height + 0.5f) --kept;
    // Measured again over the kept lines, so that alignment ignores the dropped ones.
    float height = setter.HeightOf(block, kept);

    Vector2 anchor = Text::AlignmentPoint(text.alignment);
    // Screen y points up, so this is the block's upper edge. In a rectangle 100 high at y 0, a
    // block of 40 with `anchor.y` 0.5 gets 50 + 20 = 70 and reaches down to 30.
    float top = rect.y + rect.height * anchor.y + height * (1 - anchor.y);
    float baseline = top;
    for (std::size_t li = 0; li < kept; ++li) {
        const LineSpan& span = block.spans[li];
        const FontMetrics& m = block.metrics[li];
        // These steps must match `HeightOf`, or the block would not sit where its height was
        // reckoned. The running value stays unrounded and only the copy in the line is rounded, so
        // rounding errors do not add up.
        baseline -= li == 0 ? m.ascent : m.lineSkip * text.lineSpacing;
        TextLine line;
        line.first = span.begin;
        line.count = span.end - span.begin;
        line.ascent = m.ascent;
        line.descent = m.descent;
        line.baseline = std::round(baseline);
        line.width = setter.Measure(span.begin, span.end, size);
        // Each line is aligned by its own width and starts on a whole pixel; its runs then follow
        // one another without further rounding.
        line.x = std::round(rect.x + (rect.width - line.width) * anchor.x);
        float x = line.x;
        setter.ForRuns(span.begin, span.end, [&](int style, const std::string& utf8) {
            TextRun run;
            run.key = setter.KeyOf(style, size);
            run.text = utf8;
            run.color = parsed.styles[static_cast<std::size_t>(style)].color;
            run.x = x;
            run.width = fonts.Measure(run.key, utf8);
            x += run.width;
            line.runs.push_back(std::move(run));
        });
        layout.lines.push_back(std::move(line));
    }

    // The caret counts visible glyphs, not bytes or tag characters. A negative value means there
    // is none, and one past the end is moved to the end.
    if (text.caret >= 0) {
        layout.hasCaret = true;
        int caret = std::min(text.caret, static_cast<int>(parsed.glyphs.size()));
        float w = std::max(1.0f, std::round(size / 16));
        if (layout.lines.empty()) {
            // A text with no glyphs has no lines, so the caret takes its height from the base
            // style and is aligned as a single line would be.
            FontMetrics m = fonts.Metrics(setter.KeyOf(0, size));
            float h = m.ascent + m.descent;
            float y = rect.y + rect.height * anchor.y - h * anchor.y;
            layout.caret = {std::round(rect.x + rect.width * anchor.x), y, w, h};
        } else {
            // Picks the last line that starts at or before the caret. With lines [0, 5) and [6,
            // 8), caret 5 stands at the end of the first and 6 at the start of the second.
            const TextLine* on = &layout.lines.front();
            for (const TextLine& l : layout.lines)
                if (l.first <= caret) on = &l;
            // Held to the line's end, so a caret among skipped spaces or in dropped lines stands
            // after the last glyph of the line picked.
            int end = std::min(caret, on->first + on->count);
            float x = on->x + setter.Measure(on->first, std::max(end, on->first), size);
            layout.caret = {x, on->baseline - on->descent, w, on->ascent + on->descent};
        }
    }
    return layout;
}

}  // namespace engine
