/*
 * Tests the rules that turn a level number into a board: which builder is used, which level data
 * is refused, how stacks are filled and where boxes stand. Stored levels go from FixedStacks,
 * dealt ones from DealColours through DealtStacks, and BottomFirst turns either result into the
 * box order the solver reads. Random deals draw from seeded engines, so a failing seed can be
 * repeated. The last test runs the shipped levels through the same checks and then solves them.
 */
#include "games/box_sort/board/board_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "games/box_sort/board/solver.h"
#include "games/box_sort/levels/level_data.h"

using namespace box_sort;
using Tavrel::CsvTools::Tutorials::FirstLevels;
using Tavrel::CsvTools::Tutorials::RandomLevels;

namespace {

// Copies of the returned callable share one engine through the pointer, so they go on with one
// sequence instead of repeating it. max is exclusive: a draw of (0, 3) gives 0, 1 or 2, and max
// must be above min.
RangeDraw Seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int min, int max) {
        return std::uniform_int_distribution<int>(min, max - 1)(*engine);
    };
}

// Boxes bottom figure first, from the builder's stacks (whose back() is the top of the stack and
// so ends in the bottom slot).
std::vector<std::vector<int>> BottomFirst(const std::vector<ColourStack>& stacks) {
    std::vector<std::vector<int>> boxes;
    for (const ColourStack& s : stacks) boxes.emplace_back(s.rbegin(), s.rend());
    return boxes;
}

TEST(BoardRules, StoredLevelChoosesTheBuilder) {
    // Both sides of each border are listed: 29 is the last fixed level, 30 the first dealt and 50
    // the first generated. A level of -1 goes to the generated builder too.
    const std::pair<int, LevelSource> cases[] = {
        {0, LevelSource::Fixed},      {1, LevelSource::Fixed},         {29, LevelSource::Fixed},
        {30, LevelSource::Dealt},     {49, LevelSource::Dealt},        {50, LevelSource::Generated},
        {51, LevelSource::Generated}, {10000, LevelSource::Generated}, {-1, LevelSource::Generated},
    };
    for (auto [level, source] : cases) EXPECT_EQ(SourceOf(level), source) << level;
}

TEST(BoardRules, AFixedBoxFillsFromItsFirstIdOnTop) {
    // One filled box out of three, so the two boxes past fillBox must still exist, as empty
    // stacks.
    FirstLevels::FirstLevelsData d{0, 1, 3, {{{3, 1, 1}}}};
    const std::vector<ColourStack> stacks = FixedStacks(d);
    ASSERT_EQ(stacks.size(), 3u);
    // The stack's top ends in the bottom slot, its bottom as the top figure.
    EXPECT_EQ(BottomFirst(stacks)[0], (std::vector<int>{1, 1, 3}));
    EXPECT_TRUE(stacks[1].empty());
    EXPECT_TRUE(stacks[2].empty());
}

TEST(BoardRules, FixedLevelChecksNameTheRule) {
    FirstLevels levels{{
        {0, 1, 2, {{{0, 0, 0, 0}}}},       // 0: fine
        {0, 2, 3, {{{0, 1}}}},             // 1: fillBox without its boxes
        {0, 1, 2, {{{0, 1, 2, 3, 4}}}},    // 2: more ids than slots
        {0, 1, 2, {{{0, 10}}}},            // 3: id out of range
        {0, 3, 2, {{{0}}, {{0}}, {{0}}}},  // 4: totalBox below fillBox
        {0, 1, 13, {{{0}}}},               // 5: three rows
        {0, 1, 12, {{{0}}}},               // 6: two rows, fine
    }};
    // A null rule means the level must pass. 7 and -1 lie outside the seven entries and have to be
    // reported, not used as an index.
    const std::pair<int, const char*> cases[] = {
        {0, nullptr},        {1, "boxes holds"},      {2, "more than maxValueCols"},
        {3, "outside 0..9"}, {4, "below fillBox"},    {5, "more than two rows"},
        {6, nullptr},        {7, "no fixed level 7"}, {-1, "no fixed level -1"},
    };
    for (auto [level, rule] : cases) {
        // 4 is the slots of a box and 6 the boxes of a row, so 12 boxes fill two rows and a 13th
        // would open a third.
        const auto error = CheckFixedLevel(levels, level, 4, 6);
        if (!rule) {
            EXPECT_FALSE(error) << level << ": " << error.value_or("");
        } else {
            ASSERT_TRUE(error) << level;
            EXPECT_NE(error->find(rule), std::string::npos) << level << ": " << *error;
        }
    }
}

TEST(BoardRules, DealtSizesMustLetTheMixingEnd) {
    // A box that isn't done holds at most m - 1 figures of one colour, so maxCols boxes take at
    // most maxCols x (m - 1) of it. The commonest colour has ceil(maxCols / colours) groups of m
    // figures. Where that is more, some box is uniform in any order, and a shuffle repeated until
    // none is would not end.
    const struct {
        int maxCols, totalBox, colours, m;
        const char* rule;
    } cases[] = {
        {9, 11, 9, 4, nullptr},
        {6, 8, 4, 4, nullptr},
        {3, 5, 2, 2, "can never be mixed"},  // ceil(3/2) x 2 = 4 > 3 x 1
        {4, 6, 2, 2, nullptr},               // 2 x 2 = 4 <= 4
        {1, 3, 1, 4, "fillBox 1 is below 2"},
        {4, 6, 1, 4, "numberColors 1 is below 2"},
        {4, 6, 11, 4, "numberColors 11 is above 10"},
        {4, 6, 4, 1, "maxValueCols 1 is below 2"},
        {6, 5, 4, 4, "below fillBox"},
        {9, 13, 9, 4, "more than two rows"},
    };
    for (const auto& c : cases) {
        const auto error = CheckDealtSizes(c.maxCols, c.totalBox, c.colours, c.m, 6);
        if (!c.rule) {
            EXPECT_FALSE(error) << error.value_or("");
        } else {
            ASSERT_TRUE(error) << c.rule;
            EXPECT_NE(error->find(c.rule), std::string::npos) << *error;
        }
    }
    // Dealt rows are indexed by level - 30, so this single row serves level 30, and level 31 must
    // give an error.
    RandomLevels few{{{2, 5, 7, 5}}};
    EXPECT_FALSE(CheckDealtLevel(few, 30, 4, 6));
    EXPECT_TRUE(CheckDealtLevel(few, 31, 4, 6));
}

TEST(BoardRules, DealsKeepTheirColourCountsAndNeverStartWithADoneBox) {
    const struct {
        int maxCols, colours, m;
    } sizes[] = {{9, 9, 4}, {6, 4, 4}, {2, 2, 2}, {4, 2, 2}, {8, 3, 4}, {5, 5, 3}};
    for (const auto& s : sizes) {
        for (unsigned seed = 1; seed <= 25; ++seed) {
            const std::vector<int> list = DealColours(s.maxCols, s.colours, s.m, Seeded(seed));
            ASSERT_EQ(list.size(), static_cast<std::size_t>(s.maxCols * s.m));
            EXPECT_TRUE(AvailableRandomList(list, s.m));
            std::map<int, int> counts;
            for (int id : list) ++counts[id];
            // Group g has colour g % colours, so a colour that was given a group can't be absent
            // from the deal.
            for (int g = 0; g < s.maxCols; ++g) EXPECT_GT(counts[g % s.colours], 0);
            for (auto [id, count] : counts) {
                // Colours are handed out in turn, so the first maxCols % colours of them get one
                // group more. With 8 boxes, 3 colours and m = 4, colours 0 and 1 have three
                // groups, 12 figures, and colour 2 has two, 8 figures.
                const int groups = s.maxCols / s.colours + (id < s.maxCols % s.colours ? 1 : 0);
                EXPECT_EQ(count, groups * s.m) << "colour " << id;
            }
            // Two boxes more than are filled, so that index maxCols exists and can be checked as
            // empty.
            const auto stacks = DealtStacks(list, s.maxCols, s.maxCols + 2, s.m);
            for (int i = 0; i < s.maxCols; ++i)
                EXPECT_EQ(stacks[static_cast<std::size_t>(i)].size(),
                          static_cast<std::size_t>(s.m));
            EXPECT_TRUE(stacks[static_cast<std::size_t>(s.maxCols)].empty());
        }
    }
    // Six groups in four colours: 0, 1, 2, 3, 0, 1.
    std::map<int, int> counts;
    for (int id : DealColours(6, 4, 4, Seeded(7))) ++counts[id];
    EXPECT_EQ(counts, (std::map<int, int>{{0, 8}, {1, 8}, {2, 4}, {3, 4}}));
}

TEST(BoardRules, DealtBoxesTakeAlignedGroupsFromTheEnd) {
    const std::vector<int> list = {0, 0, 1, 1, 2, 2};
    // Box 0 takes the last pair, {2, 2}, and box 2 the first. Boxes match the aligned groups of m
    // in the list, which is why the list can be judged before a box is built.
    const auto stacks = DealtStacks(list, 3, 4, 2);
    EXPECT_EQ(stacks[0], (ColourStack{2, 2}));
    EXPECT_EQ(stacks[1], (ColourStack{1, 1}));
    EXPECT_EQ(stacks[2], (ColourStack{0, 0}));
    EXPECT_TRUE(stacks[3].empty());
    // Here the aligned pairs are uniform, so the boxes would start done. In {0, 1, 1, 0} below,
    // the two 1s are neighbours but fall in different pairs, so that list is accepted.
    EXPECT_FALSE(AvailableRandomList(list, 2));
    EXPECT_TRUE(AvailableRandomList({0, 1, 1, 0}, 2));
}

// The ordering makes two places equal just when column and row both match, so a refused insert
// into a std::set means that two boxes overlap.
struct Place {
    int column;
    Row row;
    bool operator<(const Place& o) const {
        return std::pair(column, row) < std::pair(o.column, o.row);
    }
};

TEST(BoardRules, LayoutGivesEveryBoxItsOwnPlaceInsideTheEdges) {
    const float left = -2.8f, right = 2.8f;
    for (int n = 1; n <= 12; ++n) {
        // Rows of at most six: n = 6 gives 1, n = 7 gives 2 and n = 12 still gives 2.
        const int r = (n - 1) / 6 + 1;
        const int k = BoxesPerRow(n, r);
        const float w = ColumnWidth(left, right, k);
        std::set<Place> places;
        for (int i = 0; i < n; ++i) {
            const float x = ColumnX(i, k, left, w);
            EXPECT_GT(x, left) << n << " boxes, box " << i;
            EXPECT_LT(x, right) << n << " boxes, box " << i;
            EXPECT_TRUE(places.insert({i % k, BuiltRow(i, n, k)}).second)
                << n << " boxes, box " << i;
        }
        // The extra box: n + 1 boxes in the same rows.
        const int n1 = n + 1;
        // r stays that of the n boxes. At n = 6 seven boxes are laid out with r = 1, and at n = 12
        // thirteen with r = 2, more than six a row, where an overlap would be easiest to cause.
        const int k1 = BoxesPerRow(n1, r);
        const float w1 = ColumnWidth(left, right, k1);
        std::set<Place> relaid;
        for (int i = 0; i < n1; ++i) {
            const float x = ColumnX(i, k1, left, w1);
            EXPECT_GT(x, left) << n1 << " re-laid, box " << i;
            EXPECT_LT(x, right) << n1 << " re-laid, box " << i;
            EXPECT_TRUE(relaid.insert({i % k1, ReLaidRow(i, n1)}).second)
                << n1 << " re-laid, box " << i;
        }
    }
}

TEST(BoardRules, LayoutWorkedValues) {
    // 11 boxes in two rows: six a row, columns of W / 7, boxes 6..10 below in columns 1..5.
    EXPECT_EQ(BoxesPerRow(11, 2), 6);
    EXPECT_FLOAT_EQ(ColumnWidth(-3.5f, 3.5f, 6), 1.0f);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(BuiltRow(i, 11, 6), i < 6 ? Row::Upper : Row::Lower);
    // Box 6 wraps to the first column, since 6 % 6 = 0, and stands one width from the edge: -3.5 +
    // 1 = -2.5. Box 10 has 10 % 6 = 4, the fifth column: -3.5 + 5 = 1.5.
    EXPECT_FLOAT_EQ(ColumnX(6, 6, -3.5f, 1.0f), -2.5f);
    EXPECT_FLOAT_EQ(ColumnX(10, 6, -3.5f, 1.0f), 1.5f);
    // 8 and 7 boxes: four a row, the first four above.
    for (int n : {7, 8}) {
        EXPECT_EQ(BoxesPerRow(n, 2), 4) << n;
        for (int i = 0; i < n; ++i) EXPECT_EQ(BuiltRow(i, n, 4), i < 4 ? Row::Upper : Row::Lower);
    }
    // 5 boxes: one row of five, columns of W / 6.
    EXPECT_EQ(BoxesPerRow(5, 1), 5);
    EXPECT_EQ(BuiltRow(4, 5, 5), Row::Single);
    // A row of six plus the extra box: three above in columns 1..3, four below in columns 4..7.
    EXPECT_EQ(BoxesPerRow(7, 1), 8);
    // An odd count splits differently here: of seven boxes, a board built at once puts four above,
    // a re-laid one three.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ReLaidRow(i, 7), i < 3 ? Row::Upper : Row::Lower) << i;
    }
    // The generated board plus the extra box: six and six.
    EXPECT_EQ(BoxesPerRow(12, 2), 6);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ReLaidRow(i, 12), i < 6 ? Row::Upper : Row::Lower);
}

TEST(ShippedLevels, EveryLevelPassesItsChecksStartsUndoneAndIsSolved) {
    const FirstLevels& fixed = ShippedFirstLevels();
    ASSERT_EQ(fixed.firstLevelsDatas.size(), 30u);
    int lastTotal = 0;
    for (int level = 0; level < 30; ++level) {
        const auto error = CheckFixedLevel(fixed, level, 4, 6);
        ASSERT_FALSE(error) << level << ": " << *error;
        const auto& d = fixed.firstLevelsDatas[static_cast<std::size_t>(level)];
        EXPECT_GE(d.totalBox, lastTotal) << "levels grow: " << level;
        lastTotal = d.totalBox;
        // Level 0 has four figures in all, enough for one done box, though they start in two.
        // Elsewhere as many boxes must end done as start filled.
        const int goal = level == 0 ? 1 : d.fillBox;
        const std::vector<std::vector<int>> boxes = BottomFirst(FixedStacks(d));
        for (const auto& b : boxes) {
            // The size test matters: the tutorial's first box holds three equal figures and must
            // not count as done.
            const bool done =
                b.size() == 4u && std::all_of(b.begin(), b.end(), [&](int v) { return v == b[0]; });
            EXPECT_FALSE(done) << "level " << level << " starts with a done box";
        }
        // The solver also gives false when its budget runs out, so a failure here doesn't prove
        // that the level has no solution.
        EXPECT_TRUE(boxsorttest::Solvable(boxes, 4, goal)) << "level " << level;
    }
    // The tutorial: one colour, three figures in the first box, one in the second.
    const auto& tutorial = fixed.firstLevelsDatas[0];
    EXPECT_EQ(FixedStacks(tutorial), (std::vector<ColourStack>{{0, 0, 0}, {0}}));

    const RandomLevels& dealt = ShippedRandomLevels();
    ASSERT_EQ(dealt.randomlevelsDatas.size(), 20u);
    for (int level = 30; level < 50; ++level) {
        const auto error = CheckDealtLevel(dealt, level, 4, 6);
        ASSERT_FALSE(error) << level << ": " << *error;
        const auto& d = dealt.randomlevelsDatas[static_cast<std::size_t>(level - 30)];
        // At least two boxes start empty, which leaves room to move figures about.
        EXPECT_GE(d.totalBox - d.fillBox, 2) << level;
        EXPECT_LE(d.numberColors, 10) << level;
        EXPECT_LE(d.totalBox, 11) << "two rows with the extra box: " << level;
        // A dealt level differs from deal to deal, so twenty seeds are solved; this samples the
        // deals and doesn't prove them all.
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const auto list = DealColours(d.fillBox, d.numberColors, 4, Seeded(seed));
            const auto boxes = BottomFirst(DealtStacks(list, d.fillBox, d.totalBox, 4));
            EXPECT_TRUE(boxsorttest::Solvable(boxes, 4, d.fillBox))
                << "level " << level << ", seed " << seed;
        }
    }
}

}  // namespace
