/*
 * Checks LayoutText, which turns a DrawText, a rectangle, a base colour and a font into positioned
 * lines of styled runs, plus a caret. BlockFont gives letters of one fixed width, so expected
 * positions can be worked out by hand. Plain builds the input, tests adjust its fields, and
 * LineTexts flattens the result where just the wording matters. Tables of cases cover alignment
 * and wrapping; single tests cover truncation, best fit, rich text, scaling and the caret. Y grows
 * upward here, so later lines have smaller baselines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_font.h"
#include "engine/render/text_layout.h"
#include "support/test_environment.h"

namespace rendertest {
namespace {

using namespace engine;

// Block letters at size 20: 10 px advance, ascent 16, descent 4, 25 px between baselines.
DrawText Plain(const std::string& s, TextAnchor anchor = TextAnchor::UpperLeft) {
    DrawText t;
    t.text = s;
    t.fontSize = 20;
    t.alignment = anchor;
    return t;
}

// Joins the runs of a line so that a test can compare wording without caring where styles split
// it. A line without runs gives an empty string, which keeps blank lines visible in the result.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) {
        std::string joined;
        for (const TextRun& run : line.runs) joined += run.text;
        out.push_back(joined);
    }
    return out;
}

struct AlignCase {
    TextAnchor anchor;
    float x;
    float baseline;
};

// Carries no members of its own; it exists so that the table below can be bound to this test
// alone.
class Alignment : public testsupport::EnvironmentTestWithParam<AlignCase> {};

// The four letters are 40 px wide in a box from x 100 to 500 and y 200 to 300. Centred, x is 100 +
// (400 - 40) / 2 = 280; on the right it is 500 - 40 = 460. At the top the baseline is 300 - 16 =
// 284, at the bottom 200 + 4 = 204. In the middle the 20 px line spans 240 to 260, which puts the
// baseline at 240 + 4 = 244.
TEST_P(Alignment, PlacesTheLineAtItsAnchor) {
    BlockFont font;
    const Rect rect{100, 200, 400, 100};
    TextLayout layout = LayoutText(Plain("abcd", GetParam().anchor), rect, Color::white(), font);
    // Stops the test here if the count differs, because the checks below index the first line.
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.lines[0].x, GetParam().x);
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, GetParam().baseline);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 40);
}

INSTANTIATE_TEST_SUITE_P(Table, Alignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 100, 284},
                                           AlignCase{TextAnchor::UpperCenter, 280, 284},
                                           AlignCase{TextAnchor::MiddleLeft, 100, 244},
                                           AlignCase{TextAnchor::MiddleCenter, 280, 244},
                                           AlignCase{TextAnchor::MiddleRight, 460, 244},
                                           AlignCase{TextAnchor::LowerLeft, 100, 204},
                                           AlignCase{TextAnchor::LowerRight, 460, 204}));

struct WrapCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits, without spaces.
    const char* label;
    std::string text;
    float width;
    HorizontalWrapMode mode;
    // Expected wording, line by line. Empty text expects no lines at all, whereas a trailing
    // newline expects an extra blank one.
    std::vector<std::string> lines;
};

class Wrapping : public testsupport::EnvironmentTestWithParam<WrapCase> {};

// At 10 px a letter, 75 px hold "aaa bbb" (70) but not the third word, and 35 px hold three
// letters of a word too long for a line. The Cyrillic case shows that width goes by letters, not
// bytes: the six letters of its first word take 60 of 65 px, though they are twelve bytes in
// UTF-8.
TEST_P(Wrapping, BreaksLinesToFitTheWidth) {
    const WrapCase& c = GetParam();
    BlockFont font;
    DrawText t = Plain(c.text);
    t.horizontalOverflow = c.mode;
    // Keeps the box height from dropping lines, so the result depends on wrapping alone.
    t.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayout layout = LayoutText(t, {0, 0, c.width, 100}, Color::white(), font);
    EXPECT_EQ(LineTexts(layout), c.lines);
    if (c.mode == HorizontalWrapMode::Wrap) {
        // Checked for wrapped text alone: the overflow case is a single line of 110 px in a 75 px
        // box.
        for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.width);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wrapping,
    ::testing::Values(
        WrapCase{"Words", "aaa bbb ccc", 75, HorizontalWrapMode::Wrap, {"aaa bbb", "ccc"}},
        WrapCase{"SpacesAtTheBreakGo", "aaa    bbb", 45, HorizontalWrapMode::Wrap, {"aaa", "bbb"}},
        WrapCase{"LongWordSplits",
                 "abcdefghij",
                 35,
                 HorizontalWrapMode::Wrap,
                 {"abc", "def", "ghi", "j"}},
        WrapCase{"Overflow", "aaa bbb ccc", 75, HorizontalWrapMode::Overflow, {"aaa bbb ccc"}},
        WrapCase{"Newlines", "a\n\nb", 500, HorizontalWrapMode::Wrap, {"a", "", "b"}},
        WrapCase{"TrailingNewline", "a\n", 500, HorizontalWrapMode::Wrap, {"a", ""}},
        WrapCase{"Cyrillic", "Привет мир", 65, HorizontalWrapMode::Wrap, {"Привет", "мир"}},
        WrapCase{"Empty", "", 100, HorizontalWrapMode::Wrap, {}}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.label; });

TEST(TextLayout, TruncationDropsWholeLinesButKeepsTheFirst) {
    BlockFont font;
    DrawText t = Plain("a\nb\nc\nd\ne");
    // Two lines need 16 + 25 + 4 = 45 px.
    EXPECT_EQ(LayoutText(t, {0, 0, 100, 50}, Color::white(), font).lines.size(), 2u);
    // Even one line needs 16 + 4 = 20 px, so 5 px hold none, yet the first is kept rather than
    // leaving the text blank.
    EXPECT_EQ(LayoutText(t, {0, 0, 100, 5}, Color::white(), font).lines.size(), 1u);
    t.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(LayoutText(t, {0, 0, 100, 5}, Color::white(), font).lines.size(), 5u);
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    BlockFont font;
    DrawText t = Plain("abcdefghij");
    // Keeps the ten letters on one line, so the width limits the size; wrapping could split the
    // word instead.
    t.horizontalOverflow = HorizontalWrapMode::Overflow;
    t.bestFit = true;
    t.bestFitMin = 10;
    t.bestFitMax = 60;
    // Ten letters of half the size each: 200 px hold size 40.
    EXPECT_EQ(LayoutText(t, {0, 0, 200, 100}, Color::white(), font).fontSize, 40);
    // Height bound: a 30 px box holds size 30.
    EXPECT_EQ(LayoutText(t, {0, 0, 1000, 30}, Color::white(), font).fontSize, 30);
    // Nothing fits: the smallest size.
    EXPECT_EQ(LayoutText(t, {0, 0, 10, 5}, Color::white(), font).fontSize, 10);
}

TEST(TextLayout, RichTextTagsStyleRunsAndUnknownTagsStayText) {
    BlockFont font;
    // The tags take up no width and split the text into four runs: "red", a space, "bold", and the
    // rest with the unknown tag left in.
    DrawText t = Plain("<color=#ff000080>red</color> <b>bold</b> <foo>");
    TextLayout layout = LayoutText(t, {0, 0, 1000, 100}, Color(1, 1, 1, 0.5f), font);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "red");
    EXPECT_FLOAT_EQ(runs[0].color.r, 1);
    EXPECT_FLOAT_EQ(runs[0].color.g, 0);
    EXPECT_NEAR(runs[0].color.a, 0.5f * 128 / 255, 1e-4f);  // the tag's alpha times the base
    EXPECT_EQ(runs[1].text, " ");
    EXPECT_EQ(runs[2].text, "bold");
    EXPECT_EQ(runs[2].key.style, FontStyle::Bold);
    // Four letters come before it, "red" and the space, at 10 px each.
    EXPECT_FLOAT_EQ(runs[2].x, 40);
    EXPECT_EQ(runs[3].text, " <foo>");

    // With rich text off the tags are ordinary letters: 46 of them take 460 px, so the whole
    // string stays on one line.
    t.richText = false;
    EXPECT_EQ(LineTexts(LayoutText(t, {0, 0, 1000, 100}, Color::white(), font))[0], t.text);
}

TEST(TextLayout, SizeTagsScaleWithTheCanvasAndRaiseTheLine) {
    BlockFont font;
    DrawText t = Plain("<size=20>A</size>a");
    t.fontSize = 10;
    t.unitScale = 2;  // canvas units to pixels
    TextLayout layout = LayoutText(t, {0, 0, 1000, 100}, Color::white(), font);
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.lines[0].runs.size(), 2u);
    // The size in the tag is in canvas units and gets multiplied by unitScale, 20 x 2 = 40. The
    // text's own fontSize is used as it is, so the second run stays at 10.
    EXPECT_EQ(layout.lines[0].runs[0].key.size, 40);
    EXPECT_EQ(layout.lines[0].runs[1].key.size, 10);
    // The tallest run sets the line's ascent: 16 / 20 of 40 is 32, against 8 for the small letter.
    EXPECT_FLOAT_EQ(layout.lines[0].ascent, 32);
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, 100 - 32);
}

TEST(TextLayout, TheCaretSitsAfterItsCodePoint) {
    BlockFont font;
    DrawText t = Plain("ab cd", TextAnchor::UpperLeft);
    // Counts from the start of the whole text, including the space that disappears at the line
    // break: a, b, space, c.
    t.caret = 4;
    TextLayout layout = LayoutText(t, {0, 0, 35, 100}, Color::white(), font);
    ASSERT_EQ(LineTexts(layout), (std::vector<std::string>{"ab", "cd"}));
    ASSERT_TRUE(layout.hasCaret);
    // On the second line, after "c".
    EXPECT_FLOAT_EQ(layout.caret.x, 10);
    // The caret's y is the bottom of its line, one descent of 4 px below the baseline.
    EXPECT_FLOAT_EQ(layout.caret.y, layout.lines[1].baseline - 4);

    DrawText empty = Plain("", TextAnchor::MiddleCenter);
    // Empty text yields no lines, yet an input field still needs a caret. It stands where a line
    // would: x 50 in the middle, and y 20 - 20 / 2 = 10.
    empty.caret = 0;
    TextLayout none = LayoutText(empty, {0, 0, 100, 40}, Color::white(), font);
    ASSERT_TRUE(none.hasCaret);
    EXPECT_FLOAT_EQ(none.caret.x, 50);
    EXPECT_FLOAT_EQ(none.caret.y, 10);
}

}  // namespace
}  // namespace rendertest
