#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "games/box_sort/levels/level_data.h"

namespace box_sort {

/// A colour stack as the level builder hands it to a box: `back()` is the top of the stack.
using ColourStack = std::vector<int>;

/// The board's dimensions for one level, as the rules object holds them.
struct BoardSize {
    int maxBoxPerRow = 6;
    int maxValueCols = 4;
    int numberCols = 0;  ///< boxes on the board
    int numberRows = 1;
    int maxCols = 0;  ///< done boxes that win the level
    int numberColors = 4;
};

/// How a stored level number is built.
enum class LevelSource { Fixed, Dealt, Generated };
/// 0..29 fixed, 30..49 dealt from the size asset, 50 on (and anything negative) generated.
LevelSource SourceOf(int level);

/// Colour ids a figure can have.
inline constexpr int kColourCount = 10;

/// The rule a fixed level breaks before it can be built (index, box counts, box contents, rows),
/// or empty when it can be built. `maxValueCols` and `maxBoxPerRow` are the scene's.
std::optional<std::string> CheckFixedLevel(const Tavrel::CsvTools::Tutorials::FirstLevels& levels,
                                           int level, int maxValueCols, int maxBoxPerRow);
/// The same for a dealt level's sizes, including the rule that lets the mixing end.
std::optional<std::string> CheckDealtLevel(const Tavrel::CsvTools::Tutorials::RandomLevels& levels,
                                           int level, int maxValueCols, int maxBoxPerRow);
/// The rule that dealt sizes break: fewer than two groups, colours or slots, more colours than
/// ids, more boxes to fill than boxes, more than two rows, or a deal that could never mix:
/// ceil(maxCols / numberColors) x m must not exceed maxCols x (m - 1).
std::optional<std::string> CheckDealtSizes(int maxCols, int totalBox, int numberColors, int m,
                                           int maxBoxPerRow);

/// The fixed level's stacks: box i of `totalBox` gets `box1` of entry i pushed in order (so its
/// first entry ends on top), the boxes from `fillBox` on stay empty.
std::vector<ColourStack> FixedStacks(
    const Tavrel::CsvTools::Tutorials::FirstLevels::FirstLevelsData& data);

/// Draws an integer in [min, max) (the engine's range).
using RangeDraw = std::function<int(int min, int max)>;
/// The dealt colour list: `maxCols` groups of `m` equal ids, the colours counted round, then
/// mixed `numberColors` x `maxCols` times and further until no aligned group is uniform. The sizes
/// must pass `CheckDealtSizes`.
std::vector<int> DealColours(int maxCols, int numberColors, int m, const RangeDraw& draw);
/// No aligned group of `m` entries is all one id.
bool AvailableRandomList(const std::vector<int>& list, int m);
/// The boxes of a dealt list: box i < `maxCols` takes the next `m` ids from the end of the list.
std::vector<ColourStack> DealtStacks(const std::vector<int>& list, int maxCols, int numberCols,
                                     int m);

/// Where a box stands: alone in one row, or in the upper or lower of two.
enum class Row { Single, Upper, Lower };

/// Boxes per row for n boxes in r rows: n / r, plus one for an odd n of 7 or more.
int BoxesPerRow(int n, int r);
/// The width of a column for k boxes a row across [left, right].
float ColumnWidth(float left, float right, int k);
/// The x of box i: one column width in from the left edge per column.
float ColumnX(int i, int k, float left, float width);
/// The row of box i of n when the board is built.
Row BuiltRow(int i, int n, int k);
/// The row of box i of n when the extra box re-lays the board.
Row ReLaidRow(int i, int n);

}  // namespace box_sort
