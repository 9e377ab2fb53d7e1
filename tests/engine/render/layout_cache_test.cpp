/*
 * Checks that a text layout is reused while its inputs stay the same, worked out again when one
 * changes, and forgotten after a frame that does not ask for it. A font that counts its measuring
 * shows whether a layout was computed or taken from the cache. NextFrame marks the frame boundary,
 * so the order of NextFrame and Get decides which entries survive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "block_font.h"
#include "engine/render/layout_cache.h"

namespace rendertest {
namespace {

using namespace engine;

// Counts how often a layout measures its text.
class CountingFont : public BlockFont {
public:
    // Grows with each call, and one layout may make several, so the tests compare the count before
    // and after instead of expecting a fixed number.
    int measures = 0;
    float Measure(const FontKey& key, std::string_view utf8) override {
        ++measures;
        return BlockFont::Measure(key, utf8);
    }
};

// Bundles what the cache is asked with, so that a test can change one input and leave the others
// alone.
struct Label {
    DrawText text;
    Rect rect{10, 10, 300, 80};
    Color color = Color::white();
};

Label Coins() {
    Label label;
    label.text.text = "Coins: <b>100</b> of 250 on the way";
    label.text.fontSize = 20;
    return label;
}

// What the drawing reads of a layout.
void ExpectSameLayout(const TextLayout& a, const TextLayout& b) {
    // The line and run counts are asserted, not just expected, because the loops index both
    // layouts by the size of the first. A failed assertion leaves this helper but not the test
    // that called it.
    ASSERT_EQ(a.lines.size(), b.lines.size());
    EXPECT_EQ(a.fontSize, b.fontSize);
    EXPECT_EQ(a.hasCaret, b.hasCaret);
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_FLOAT_EQ(a.lines[i].baseline, b.lines[i].baseline);
        ASSERT_EQ(a.lines[i].runs.size(), b.lines[i].runs.size());
        for (std::size_t r = 0; r < a.lines[i].runs.size(); ++r) {
            const TextRun &x = a.lines[i].runs[r], &y = b.lines[i].runs[r];
            EXPECT_EQ(x.text, y.text);
            EXPECT_TRUE(x.key == y.key);
            EXPECT_FLOAT_EQ(x.x, y.x);
            EXPECT_EQ(x.color, y.color);
        }
    }
}

TEST(LayoutCache, ALabelThatStaysAsItWasIsLaidOutOnce) {
    CountingFont font;
    LayoutCache cache;
    const Label label = Coins();
    // Held by value, so the later frames are compared with what the first call gave and not with
    // the cache's own entry.
    TextLayout first = cache.Get(label.text, label.rect, label.color, font);
    const int measures = font.measures;
    // Without this, a layout that never measured would make the unchanged count below prove
    // nothing.
    ASSERT_GT(measures, 0);
    for (int frame = 0; frame < 3; ++frame) {
        cache.NextFrame();
        ExpectSameLayout(cache.Get(label.text, label.rect, label.color, font), first);
    }
    EXPECT_EQ(font.measures, measures);
}

// Whatever a layout hangs on, changed, gives the layout of the changed label.
TEST(LayoutCache, AnyChangeToTheLabelLaysItOutAnew) {
    // Each row names one input and changes just that in a fresh label; the name is printed when
    // its row fails.
    const std::vector<std::pair<const char*, std::function<void(Label&)>>> changes = {
        {"text", [](Label& l) { l.text.text += "!"; }},
        {"font", [](Label& l) { l.text.font = "Other"; }},
        {"size", [](Label& l) { l.text.fontSize = 30; }},
        {"unit scale", [](Label& l) { l.text.text = "<size=10>x</size>", l.text.unitScale = 3; }},
        {"style", [](Label& l) { l.text.style = FontStyle::Bold; }},
        {"alignment", [](Label& l) { l.text.alignment = TextAnchor::LowerRight; }},
        {"wrapping", [](Label& l) { l.text.horizontalOverflow = HorizontalWrapMode::Overflow; }},
        {"truncation", [](Label& l) { l.text.verticalOverflow = VerticalWrapMode::Overflow; }},
        {"line spacing", [](Label& l) { l.text.lineSpacing = 2; }},
        {"rich text", [](Label& l) { l.text.richText = false; }},
        {"best fit", [](Label& l) { l.text.bestFit = true; }},
        {"caret", [](Label& l) { l.text.caret = 2; }},
        {"rectangle", [](Label& l) { l.rect.x += 7; }},
        {"width", [](Label& l) { l.rect.width = 120; }},
        {"colour", [](Label& l) { l.color = Color::red(); }},
    };
    for (const auto& [what, change] : changes) {
        CountingFont font;
        LayoutCache cache;
        Label label = Coins();
        cache.Get(label.text, label.rect, label.color, font);
        const int measures = font.measures;
        change(label);
        const TextLayout& changed = cache.Get(label.text, label.rect, label.color, font);
        // Must come before the comparison below, because LayoutText measures with the same font
        // and would raise the count even if the cache had wrongly returned the old layout.
        EXPECT_GT(font.measures, measures) << what;
        ExpectSameLayout(changed, LayoutText(label.text, label.rect, label.color, font));
        // No NextFrame came between the two calls, so the layouts from before and after the change
        // are both still held.
        EXPECT_EQ(cache.size(), 2u) << what;
    }
}

TEST(LayoutCache, KeepsOnlyWhatTheLastFrameAskedFor) {
    CountingFont font;
    LayoutCache cache;
    Label timer = Coins(), title = Coins();
    title.text.text = "Crew Hunt";
    // Nine frames, 0:59 down to 0:51, each bring a new time text while the title repeats. If old
    // times were kept, the cache would end with ten entries instead of two.
    for (int second = 59; second > 50; --second) {
        cache.NextFrame();
        timer.text.text = "0:" + std::to_string(second);
        cache.Get(timer.text, timer.rect, timer.color, font);
        cache.Get(title.text, title.rect, title.color, font);
    }
    cache.NextFrame();
    EXPECT_EQ(cache.size(), 2u) << "the title and the latest time";
    // Nothing was asked for since the previous NextFrame, so this one empties the cache.
    cache.NextFrame();
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace rendertest
