/*
 * Cuts a table into runs of consecutive rows that share a tag, and takes a number out of a file
 * name. Both group functions walk the rows once, filling `current` and moving it into the result
 * when the tag changes, so a tag that returns later starts another group: tags 1, 2, 1 give three
 * groups. They differ in what counts as a tag and in what a table without tags gives, an error or
 * one whole group.
 */
#include "games/box_sort/template/csv_helper.h"

#include "engine/base/text_number.h"

namespace game_template {

CSVHelper::Groups CSVHelper::getListGroupCSV(const CSVReader::Table& csvData,
                                             const std::string& tagSeparator) {
    Groups result;
    CSVReader::Table current;
    int tag = -1;
    for (const auto& row : csvData) {
        auto cell = row.find(tagSeparator);
        if (cell != row.end() && !engine::TrimBlanks(cell->second).empty()) {
            auto number = engine::ParseInteger<int>(cell->second);
            if (!number)
                throw CsvError("Tag is not an integer: " + QuoteForError(cell->second) +
                               " in column " + QuoteForError(tagSeparator));
            // The first tag is taken over without closing a group, so rows already in `current`
            // stay with it. Tags blank, 5, blank, 6 give a group of three rows and a group of one.
            if (tag == -1) tag = *number;
            if (*number != tag) {
                result.push_back(std::move(current));
                current.clear();
                tag = *number;
            }
        }
        current.push_back(row);
    }
    // Rows after a closing -1 tag are kept as a last group rather than dropped.
    if (tag != -1 || (!result.empty() && !current.empty())) result.push_back(std::move(current));
    if (result.empty()) throw CsvError("result must not null");
    return result;
}

CSVHelper::Groups CSVHelper::GetListGroupCSV(const CSVReader::Table& csvData,
                                             const std::string& tagSeparator) {
    Groups result;
    CSVReader::Table current;
    std::string tag;
    for (const auto& row : csvData) {
        auto cell = row.find(tagSeparator);
        if (cell != row.end() && !engine::TrimBlanks(cell->second).empty()) {
            std::string text(engine::TrimBlanks(cell->second));
            if (tag.empty()) tag = text;
            if (text != tag) {
                result.push_back(std::move(current));
                current.clear();
                tag = text;
            }
        }
        current.push_back(row);
    }
    if (!tag.empty()) result.push_back(std::move(current));
    if (result.empty()) {
        engine::Log::Warning("Load Group csv count = 0");
        result.push_back(csvData);
    }
    return result;
}

int CSVHelper::GetIdFromFileName(const std::string& filename) {
    auto first = filename.find('_');
    if (first != std::string::npos) {
        auto end = filename.find('_', first + 1);
        // For "level_12_b" the underscores stand at 5 and 8, so two characters from position 6 are
        // taken, "12".
        auto part = std::string_view(filename).substr(
            first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
        if (auto id = engine::ParseInteger<int>(part)) return *id;
    }
    throw CsvError("No number after the first \"_\" in the file name: " + QuoteForError(filename));
}

}  // namespace game_template
