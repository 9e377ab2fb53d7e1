#pragma once

#include <vector>

// The puzzle's level assets: plain records the level builder reads.
namespace Tavrel::CsvTools::Tutorials {

/// The fixed levels, indexed by level number 0 to 29.
struct FirstLevels {
    /// One box's colour ids, from its top figure down.
    struct Boxes {
        std::vector<int> box1;
    };
    struct FirstLevelsData {
        int emptyBox = 0;          ///< not read
        int fillBox = 0;           ///< boxes that start filled
        int totalBox = 0;          ///< boxes on the board
        std::vector<Boxes> boxes;  ///< contents of the first `fillBox` boxes
    };
    std::vector<FirstLevelsData> firstLevelsDatas;
};

/// The sizes of the dealt levels 30 to 49, indexed by level number - 30.
struct RandomLevels {
    struct RandomLevelsData {
        int emptyBox = 0;  ///< not read
        int fillBox = 0;   ///< boxes that start filled, and boxes to complete
        int totalBox = 0;  ///< boxes on the board
        int numberColors = 0;
    };
    std::vector<RandomLevelsData> randomlevelsDatas;
};

}  // namespace Tavrel::CsvTools::Tutorials

namespace box_sort {

/// The levels the game ships with.
const Tavrel::CsvTools::Tutorials::FirstLevels& ShippedFirstLevels();
const Tavrel::CsvTools::Tutorials::RandomLevels& ShippedRandomLevels();

}  // namespace box_sort
