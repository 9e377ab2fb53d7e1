#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/record_registry.h"
#include "games/box_sort/template/csv_error.h"
#include "games/box_sort/template/csv_parse.h"

namespace Tavrel::CsvTools {

using CsvError = game_template::CsvError;

/// Tables read into typed records by their field lists (engine/store/record_registry.h).
///
/// `Deserialize`: row 0 names the columns in lower-case snake case (max_value gives the field
/// `maxValue`); every later row whose first cell is not empty makes one record. A simple field
/// reads its own column; an array of records reads its elements from the cells that follow its
/// first column (the smallest column of the element's fields), one cell per element filling every
/// simple field of it, at most up to column 15; a nested record reads its own columns of the same
/// row. `DeserializeIdValue`: a two-column table of field name and value into one record; a field
/// without a row is logged as "Miss " and its name.
///
/// Cells: an empty one leaves the field's default; arrays split at "," and "~"; whole numbers
/// written with "." are rounded half to even; numbers in the invariant format. Every problem is a
/// `CsvError` whose message names the key, the field or the cell; nothing else leaves these calls.
/// Main thread (a record type is registered on first use; `DeserializeIdValue` logs).
class CsvReader {
public:
    static constexpr int kLastRowElementColumn = 15;

    template <engine::records::Record T>
    static std::vector<T> Deserialize(std::string_view text, char separator = ',') {
        return Deserialize<T>(ParseCsv(text, separator));
    }

    template <engine::records::Record T>
    static std::vector<T> Deserialize(const CsvRows& rows) {
        auto made = CreateArray(TypeOf<T>(), rows);
        std::vector<T> out;
        out.reserve(made.size());
        for (auto& record : made) out.push_back(std::move(*static_cast<T*>(record.get())));
        return out;
    }

    template <engine::records::Record T>
    static T DeserializeIdValue(std::string_view text, int id_col, int value_col) {
        return DeserializeIdValue<T>(ParseCsv(text, ','), id_col, value_col);
    }

    template <engine::records::Record T>
    static T DeserializeIdValue(const CsvRows& rows, int id_col, int value_col) {
        auto made = CreateIdValue(TypeOf<T>(), rows, id_col, value_col);
        return std::move(*static_cast<T*>(made.get()));
    }

    static CsvRows ParseCsv(std::string_view text, char separator) {
        return ParseCsvText(text, separator);
    }

    /// The steps, on registered types.
    static std::vector<std::shared_ptr<void>> CreateArray(const engine::records::RecordType& type,
                                                          const CsvRows& rows);
    static std::shared_ptr<void> CreateIdValue(const engine::records::RecordType& type,
                                               const CsvRows& rows, int id_col, int value_col);
    /// "Type is null: " and the name when no record has that full name.
    static const engine::records::RecordType& GetType(std::string_view fullName);
    static std::string ConvertSnakeCaseToCamelCase(std::string_view key);
    static bool IsValidKeyFormat(std::string_view key);
    /// The cells of one row array: the first column's cell, then each non-empty one after it up to
    /// column 15; 0 when the first column lies past 15 or past the row.
    static int CountNumberRowElement(const std::vector<std::string>& row, int firstColumn);

private:
    template <engine::records::Record T>
    static const engine::records::RecordType& TypeOf() {
        try {
            engine::records::Register<T>();
        } catch (const std::logic_error& error) {
            throw CsvError(error.what());
        }
        return GetType(std::string_view(T::FullName));
    }
};

}  // namespace Tavrel::CsvTools
