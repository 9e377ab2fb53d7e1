#include "games/box_sort/template/csv_table_reader.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/base/text_number.h"

namespace game_template {

namespace {

std::vector<std::string> SplitWith(std::string_view text, const std::regex& re) {
    std::vector<std::string> parts;
    auto begin = text.begin();
    auto last = begin;
    for (auto it =
             std::regex_iterator<std::string_view::const_iterator>(text.begin(), text.end(), re);
         it != std::regex_iterator<std::string_view::const_iterator>(); ++it) {
        auto at = begin + it->position(0);
        // An empty match right where the last one ended would add an empty piece: with ",*" on
        // "a,b", the empty match before b is passed over.
        if (it->length(0) == 0 && at == last && at != begin) continue;
        parts.emplace_back(last, at);
        last = at + it->length(0);
    }
    parts.emplace_back(last, text.end());
    return parts;
}

// The two fixed patterns split by hand: the same pieces as their regular expressions give, without
// the cost of a regex search at every byte of a long table.
std::vector<std::string> SplitCells(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(','); at != std::string_view::npos;
         at = text.find(',', start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    // Also runs when no comma is found, so an empty line gives one empty cell, which `Rows` drops
    // as blank.
    parts.emplace_back(text.substr(start));
    return parts;
}

std::vector<std::string> Lines(std::string_view content) {
    // Alternatives in the pattern's order: CR LF, LF CR, LF, CR.
    std::vector<std::string> parts;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < content.size()) {
        char c = content[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        parts.emplace_back(content.substr(start, i - start));
        // Two different break characters in a row are one break and two equal ones are two, so a
        // blank line between LF breaks stays as an empty line.
        bool pair = i + 1 < content.size() && content[i + 1] != c &&
                    (content[i + 1] == '\r' || content[i + 1] == '\n');
        i += pair ? 2 : 1;
        start = i;
    }
    parts.emplace_back(content.substr(start));
    return parts;
}

/// Splits with `pattern`, by hand for the fixed ones.
class Splitter {
public:
    explicit Splitter(const std::string& pattern) : cells_(pattern == CSVReader::SPLIT_RE) {
        // For the fixed pattern `re_` stays default-made and unused; another pattern is compiled
        // once here and reused for each line.
        if (cells_) return;
        try {
            re_ = std::regex(pattern);
        } catch (const std::regex_error& error) {
            throw CsvError("Separator pattern is not valid: " + QuoteForError(pattern) + " (" +
                           error.what() + ")");
        }
    }
    std::vector<std::string> operator()(std::string_view text) const {
        return cells_ ? SplitCells(text) : SplitWith(text, re_);
    }

private:
    bool cells_;
    std::regex re_;
};

std::string LowerAscii(std::string text) {
    // The cast matters because `tolower` is undefined for negative values other than EOF, which a
    // signed char above 0x7f would give.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

CSVReader::Table Rows(std::string_view content, const Splitter& separator, bool lowerCaseKey,
                      bool trimKeys) {
    CSVReader::Table table;
    auto lines = Lines(content);
    if (lines.size() < 2) return table;
    auto names = separator(lines[0]);
    if (trimKeys) {
        // `lowerCaseKey` has an effect only together with `trimKeys`.
        for (auto& name : names) {
            if (lowerCaseKey) name = LowerAscii(name);
            name = std::string(engine::TrimBlanks(name));
        }
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto cells = separator(lines[i]);
        // This test comes before `Clean`, so ",," is dropped while a line holding just `""` is
        // kept and gives a row with an empty text.
        if (std::all_of(cells.begin(), cells.end(), [](const auto& c) { return c.empty(); }))
            continue;
        CSVReader::Row row;
        // A short line leaves its missing names out of the row rather than setting them empty,
        // which is why `CSVHelper` checks for a missing cell; cells past the last name are
        // ignored.
        for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k)
            row[names[k]] = CSVReader::Clean(cells[k]);
        table.push_back(std::move(row));
    }
    return table;
}

}  // namespace

std::string QuoteForError(const std::string& text) {
    constexpr std::size_t limit = 120;
    std::string shown;
    for (char c : text.substr(0, limit))
        shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > limit) shown += "...";
    return shown;
}

std::string CSVReader::Clean(std::string_view cell) {
    while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
    // The outer quotes are gone by now, so `"1|2"` ends as 1,2; quotes inside the text stay.
    std::string out(cell);
    std::replace(out.begin(), out.end(), '|', ',');
    return out;
}

std::vector<std::string> CSVReader::Split(std::string_view text, const std::string& pattern) {
    if (pattern == LINE_SPLIT_RE) return Lines(text);
    return Splitter(pattern)(text);
}

// Names stay exactly as written here; the overload taking text trims them.
CSVReader::Table CSVReader::Read(const engine::TextAsset& data) {
    return Rows(data.text, Splitter(SPLIT_RE), false, false);
}

CSVReader::Table CSVReader::Read(std::string_view content, bool lowerCaseKey) {
    return ReadSpecialSplit(content, lowerCaseKey, SPLIT_RE);
}

CSVReader::Table CSVReader::ReadSpecialSplit(std::string_view content, bool lowerCaseKey,
                                             const std::string& keySplit) {
    return Rows(content, Splitter(keySplit), lowerCaseKey, true);
}

CSVReader::Columns CSVReader::ReadPro(const engine::TextAsset& data) {
    Columns columns;
    auto lines = Lines(data.text);
    if (lines.size() < 2) return columns;
    auto names = SplitCells(lines[0]);
    // Each named column exists even when no line fills it, and two columns of the same name share
    // one list.
    for (const auto& name : names)
        if (!name.empty()) columns.try_emplace(name);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto cells = SplitCells(lines[i]);
        for (std::size_t j = 0; j < names.size() && j < cells.size(); ++j) {
            if (names[j].empty()) continue;
            columns[names[j]].push_back(Clean(cells[j]));
        }
    }
    return columns;
}

CSVReader::Columns CSVReader::ReadPro(std::string_view file) {
    auto asset = engine::Resources::LoadTextAsset(file);
    if (!asset) throw CsvError("Table could not be loaded: " + QuoteForError(std::string(file)));
    return ReadPro(*asset);
}

}  // namespace game_template
