/*
 * Holds the board's rules as plain functions over numbers and lists, without touching scene
 * objects. A level's number picks its source, the check functions test its data, the stack
 * functions turn it into one colour list per box, and the layout functions give columns and rows.
 * The builders do not repeat the checks, so those must pass first.
 */
#include "games/box_sort/board/board_rules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace box_sort {

using Tavrel::CsvTools::Tutorials::FirstLevels;
using Tavrel::CsvTools::Tutorials::RandomLevels;

LevelSource SourceOf(int level) {
    if (level >= 0 && level < 30) return LevelSource::Fixed;
    if (level >= 30 && level < 50) return LevelSource::Dealt;
    return LevelSource::Generated;
}

namespace {

int RowsFor(int totalBox, int maxBoxPerRow) {
    // Rounds up: 12 boxes in rows of 6 need 11 / 6 + 1 = 2 rows, and 13 need 3.
    return (totalBox - 1) / maxBoxPerRow + 1;
}

}  // namespace

std::optional<std::string> CheckFixedLevel(const FirstLevels& levels, int level, int maxValueCols,
                                           int maxBoxPerRow) {
    if (level < 0 || level >= static_cast<int>(levels.firstLevelsDatas.size()))
        return fmt::format("no fixed level {} among {}", level, levels.firstLevelsDatas.size());
    const FirstLevels::FirstLevelsData& d =
        levels.firstLevelsDatas[static_cast<std::size_t>(level)];
    if (d.fillBox < 1) return fmt::format("fillBox {} is below 1", d.fillBox);
    if (d.totalBox < d.fillBox)
        return fmt::format("totalBox {} is below fillBox {}", d.totalBox, d.fillBox);
    // This must precede the loop below, which indexes `boxes` up to `fillBox` without a bound
    // check.
    if (static_cast<int>(d.boxes.size()) < d.fillBox)
        return fmt::format("boxes holds {} entries for fillBox {}", d.boxes.size(), d.fillBox);
    // The row size is tested first so that `RowsFor` can't divide by zero.
    if (maxBoxPerRow < 1 || RowsFor(d.totalBox, maxBoxPerRow) > 2)
        return fmt::format("{} boxes need more than two rows of {}", d.totalBox, maxBoxPerRow);
    for (int i = 0; i < d.fillBox; ++i) {
        const std::vector<int>& ids = d.boxes[static_cast<std::size_t>(i)].box1;
        if (static_cast<int>(ids.size()) > maxValueCols)
            return fmt::format("box {} holds {} ids, more than maxValueCols {}", i, ids.size(),
                               maxValueCols);
        for (int id : ids)
            if (id < 0 || id >= kColourCount)
                return fmt::format("box {} holds id {}, outside 0..{}", i, id, kColourCount - 1);
    }
    return std::nullopt;
}

std::optional<std::string> CheckDealtSizes(int maxCols, int totalBox, int numberColors, int m,
                                           int maxBoxPerRow) {
    if (m < 2) return fmt::format("maxValueCols {} is below 2", m);
    if (maxCols < 2) return fmt::format("fillBox {} is below 2", maxCols);
    if (numberColors < 2) return fmt::format("numberColors {} is below 2", numberColors);
    if (numberColors > kColourCount)
        return fmt::format("numberColors {} is above {}", numberColors, kColourCount);
    if (totalBox < maxCols)
        return fmt::format("totalBox {} is below fillBox {}", totalBox, maxCols);
    if (maxBoxPerRow < 1 || RowsFor(totalBox, maxBoxPerRow) > 2)
        return fmt::format("{} boxes need more than two rows of {}", totalBox, maxBoxPerRow);
    // The groups of the most frequent colour must be able to spread over the boxes.
    const int perColour = (maxCols + numberColors - 1) / numberColors;
    // A box that is not uniform holds at most m - 1 of one colour. With 3 groups, 2 colours and m
    // = 2, the first colour has 2 groups, or 4 figures, but just 3 places, so `DealColours` would
    // mix without end.
    if (perColour * m > maxCols * (m - 1))
        return fmt::format("{} groups in {} colours of {} can never be mixed", maxCols,
                           numberColors, m);
    return std::nullopt;
}

std::optional<std::string> CheckDealtLevel(const RandomLevels& levels, int level, int maxValueCols,
                                           int maxBoxPerRow) {
    // Dealt levels start at 30, so level 30 reads entry 0 of the asset.
    const int index = level - 30;
    if (index < 0 || index >= static_cast<int>(levels.randomlevelsDatas.size()))
        return fmt::format("no dealt level {} among {}", level, levels.randomlevelsDatas.size());
    const RandomLevels::RandomLevelsData& d =
        levels.randomlevelsDatas[static_cast<std::size_t>(index)];
    return CheckDealtSizes(d.fillBox, d.totalBox, d.numberColors, maxValueCols, maxBoxPerRow);
}

std::vector<ColourStack> FixedStacks(const FirstLevels::FirstLevelsData& data) {
    std::vector<ColourStack> stacks(static_cast<std::size_t>(std::max(data.totalBox, 0)));
    for (int i = 0; i < data.fillBox && i < data.totalBox; ++i)
        stacks[static_cast<std::size_t>(i)] = data.boxes[static_cast<std::size_t>(i)].box1;
    return stacks;
}

bool AvailableRandomList(const std::vector<int>& list, int m) {
    // A shorter rest at the end is ignored. With m = 1 each group would count as uniform, one
    // reason why dealt sizes need an m of at least 2.
    for (std::size_t start = 0; start + static_cast<std::size_t>(m) <= list.size();
         start += static_cast<std::size_t>(m)) {
        bool uniform = true;
        for (std::size_t k = 1; k < static_cast<std::size_t>(m); ++k)
            uniform = uniform && list[start + k] == list[start];
        if (uniform) return false;
    }
    return true;
}

std::vector<int> DealColours(int maxCols, int numberColors, int m, const RangeDraw& draw) {
    std::vector<int> list;
    int a = 0;
    for (int g = 0; g < maxCols; ++g) {
        list.insert(list.end(), static_cast<std::size_t>(m), a);
        a = a < numberColors - 1 ? a + 1 : 0;
    }
    // Moves one random entry to the end. Appending first leaves index p on the old entry, and the
    // erase restores the length: 0 0 1 1 with p = 1 becomes 0 1 1 0.
    auto mix = [&] {
        const int p = draw(0, static_cast<int>(list.size()));
        const int value = list[static_cast<std::size_t>(p)];
        list.push_back(value);
        list.erase(list.begin() + p);
    };
    for (int s = 0; s < numberColors * maxCols; ++s) mix();
    while (!AvailableRandomList(list, m)) mix();
    return list;
}

std::vector<ColourStack> DealtStacks(const std::vector<int>& list, int maxCols, int numberCols,
                                     int m) {
    std::vector<int> draw = list;  // back() is the top of the draw stack
    std::vector<ColourStack> stacks(static_cast<std::size_t>(std::max(numberCols, 0)));
    // Ids are taken m at a time from the end, so a box gets one aligned group, reversed; a list
    // that passed `AvailableRandomList` therefore starts no box finished. The list 0 1 2 3 with m
    // = 2 gives box 0 the ids 3 2 and box 1 the ids 1 0.
    for (int i = 0; i < maxCols && i < numberCols; ++i) {
        for (int k = 0; k < m && !draw.empty(); ++k) {
            stacks[static_cast<std::size_t>(i)].push_back(draw.back());
            draw.pop_back();
        }
    }
    return stacks;
}

int BoxesPerRow(int n, int r) {
    const int e = (n >= 7 && n % 2 == 1) ? 1 : 0;
    return n / std::max(r, 1) + e;
}

float ColumnWidth(float left, float right, int k) {
    return std::fabs(left - right) / static_cast<float>(k + 1);
}

float ColumnX(int i, int k, float left, float width) {
    // With left = -3, right = 2 and k = 4 the width is 1: box 0 stands at -2, box 3 at 1, and box
    // 4 wraps round to -2.
    return left + width * static_cast<float>(i % std::max(k, 1) + 1);
}

Row BuiltRow(int i, int n, int k) {
    if (n <= 6) return Row::Single;
    // For 7 boxes and k = 4 the upper row takes boxes 0 to 3, while `ReLaidRow` puts 0 to 2 there,
    // so the two functions are not interchangeable.
    return i >= std::min(n / 2 + 1, k) ? Row::Lower : Row::Upper;
}

Row ReLaidRow(int i, int n) {
    if (n <= 6) return Row::Single;
    return i < n / 2 ? Row::Upper : Row::Lower;
}

}  // namespace box_sort
