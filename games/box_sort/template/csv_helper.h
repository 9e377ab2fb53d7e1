#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/box_sort/template/csv_table_reader.h"

namespace game_template {

/// Groups table rows by a tag column and reads ids out of file names. Static; it is a component
/// only so a scene can carry it, and holds no state.
class CSVHelper : public engine::Component {
public:
    using Groups = std::vector<CSVReader::Table>;

    static constexpr int NUMBER_RESOURCE_MAX = 20;

    /// Rows grouped by the integer in column `tagSeparator`: a group ends where a row carries a
    /// tag other than the current one. Rows without a tag (no cell, or a blank one) join the
    /// current group, those before the first tag the first group; a tag of -1 stands for none.
    /// Rows after a -1 tag at the end form a last group once some group was made.
    /// `CsvError` "result must not null" when no group was made, and one naming the cell when a
    /// tag is not an integer.
    static Groups getListGroupCSV(const CSVReader::Table& csvData, const std::string& tagSeparator);

    /// The same with the tag as text trimmed of blanks. When no row carries a tag, logs the
    /// warning "Load Group csv count = 0" and returns the whole table as one group.
    static Groups GetListGroupCSV(const CSVReader::Table& csvData, const std::string& tagSeparator);

    /// The decimal number after the first "_" ("level_12" and "level_12_b" give 12); `CsvError`
    /// naming the file when there is none.
    static int GetIdFromFileName(const std::string& filename);
};

}  // namespace game_template
