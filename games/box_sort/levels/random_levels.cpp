#include "games/box_sort/levels/level_data.h"

namespace box_sort {

using Tavrel::CsvTools::Tutorials::RandomLevels;

// Each row: emptyBox (not read), fillBox, totalBox, numberColors; two empty boxes each, at most
// two rows of six with the extra box.
const RandomLevels& ShippedRandomLevels() {
    static const RandomLevels levels{{
        {2, 5, 7, 5},   // level 30
        {2, 6, 8, 6},   // level 31
        {2, 6, 8, 4},   // level 32
        {2, 7, 9, 7},   // level 33
        {2, 7, 9, 5},   // level 34
        {2, 8, 10, 8},  // level 35
        {2, 8, 10, 6},  // level 36
        {2, 9, 11, 9},  // level 37
        {2, 9, 11, 7},  // level 38
        {2, 8, 10, 8},  // level 39
        {2, 9, 11, 9},  // level 40
        {2, 9, 11, 8},  // level 41
        {2, 7, 9, 7},   // level 42
        {2, 8, 10, 7},  // level 43
        {2, 9, 11, 9},  // level 44
        {2, 9, 11, 6},  // level 45
        {2, 8, 10, 8},  // level 46
        {2, 9, 11, 9},  // level 47
        {2, 9, 11, 8},  // level 48
        {2, 9, 11, 9},  // level 49
    }};
    return levels;
}

}  // namespace box_sort
