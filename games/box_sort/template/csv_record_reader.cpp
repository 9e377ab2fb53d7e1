/*
 * Fills registered record types from parsed CSV rows by walking each type's field list. For
 * `CreateArray`, the header becomes a map from field name to column, and `Create` then builds one
 * record per row, calling itself for nested records and `CreateRow` for array elements.
 * `CreateIdValue` instead maps row ids to rows and fills a single record. Both end in `SetValue`,
 * which turns conversion failures into `CsvError`. Records travel as `shared_ptr<void>`, so the
 * type passed along must be the one that made the object.
 */
#include "games/box_sort/template/csv_record_reader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>

#include "engine/base/log.h"

namespace Tavrel::CsvTools {

namespace {

using engine::records::FieldInfo;
using engine::records::FieldKind;
using engine::records::RecordType;
using Columns = std::map<std::string, int, std::less<>>;

bool IsSimpleField(const FieldInfo& field) {
    return field.kind == FieldKind::Text || field.kind == FieldKind::Enumeration ||
           field.kind == FieldKind::Primitive || field.kind == FieldKind::SimpleArray;
}

// The loop runs one step past the end so the last part is stored too: "1~2,3" gives 1, 2 and 3,
// and "1," gives 1 and an empty part.
std::vector<std::string> ArrayParts(const std::string& cell) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= cell.size(); ++i) {
        if (i == cell.size() || cell[i] == ',' || cell[i] == '~') {
            parts.push_back(cell.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

void SetValue(void* record, const FieldInfo& field, const std::string& cell) {
    if (cell.empty()) return;
    try {
        if (field.kind == FieldKind::SimpleArray)
            field.setParts(record, ArrayParts(cell));
        else if (field.setText)
            field.setText(record, cell);
        else
            throw engine::records::ConversionError("a record is not read from one cell");
    } catch (const engine::records::ConversionError& error) {
        throw CsvError("Field " + field.name + " cannot take the cell \"" +
                       game_template::QuoteForError(cell) + "\": " + error.what());
    }
}

Columns ColumnTable(const CsvRows& rows) {
    Columns columns;
    if (rows.empty()) return columns;
    const auto& header = rows[0];
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& cell = header[i];
        if (!CsvReader::IsValidKeyFormat(cell))
            throw CsvError("Key is not valid: " + game_template::QuoteForError(cell));
        auto key = CsvReader::ConvertSnakeCaseToCamelCase(cell);
        // Different headers can meet in one key: max_value and max__value both give maxValue, and
        // the second is refused.
        if (!columns.emplace(key, static_cast<int>(i)).second)
            throw CsvError("Key is duplicate: " + game_template::QuoteForError(cell));
    }
    return columns;
}

int GetObjectIndex(const RecordType& type, const Columns& columns) {
    int first = INT_MAX;
    for (const auto& field : type.fields) {
        auto found = columns.find(field.name);
        if (found != columns.end()) first = std::min(first, found->second);
    }
    // INT_MAX, when no field of the element has a column, lies past the last allowed column, so
    // `CountNumberRowElement` gives 0 and the array gets no elements.
    return first;
}

// The same cell goes into every simple field; arrays of records and nested records inside the
// element stay as `make` left them.
std::shared_ptr<void> CreateRow(const std::vector<std::string>& row, int column,
                                const RecordType& type) {
    auto element = type.make();
    if (column >= 0 && static_cast<std::size_t>(column) < row.size())
        for (const auto& field : type.fields)
            if (IsSimpleField(field)) SetValue(element.get(), field, row[column]);
    return element;
}

// Nested records get the same row and column map, so the outer record and its nested ones share
// one set of names: a field name used in both reads the same column.
std::shared_ptr<void> Create(const std::vector<std::string>& row, const RecordType& type,
                             const Columns& columns) {
    auto record = type.make();
    for (const auto& field : type.fields) {
        if (IsSimpleField(field)) {
            auto found = columns.find(field.name);
            if (found == columns.end()) throw CsvError("Key is not exist: " + field.name);
            // The header must name the column, but the row may end before it, since the parser
            // drops an empty last cell; the field then keeps its default.
            if (static_cast<std::size_t>(found->second) < row.size())
                SetValue(record.get(), field, row[found->second]);
        } else if (field.kind == FieldKind::RecordArray) {
            const RecordType& element = CsvReader::GetType(field.recordName);
            int first = GetObjectIndex(element, columns);
            int count = CsvReader::CountNumberRowElement(row, first);
            std::vector<std::shared_ptr<void>> elements;
            // Element k reads the k-th cell from the array's own first column.
            for (int k = 0; k < count; ++k) elements.push_back(CreateRow(row, first + k, element));
            field.setRecords(record.get(), elements);
        } else {
            if (field.recordName.empty()) throw CsvError("Full name is nil");
            const RecordType& nested = CsvReader::GetType(field.recordName);
            auto made = Create(row, nested, columns);
            field.setRecord(record.get(), made.get());
        }
    }
    return record;
}

}  // namespace

bool CsvReader::IsValidKeyFormat(std::string_view key) {
    return std::none_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Empty parts between underscores are skipped, and the first part kept goes in unchanged:
// "_max_value" gives "maxValue". `i` runs to the size itself so the last part is closed too.
std::string CsvReader::ConvertSnakeCaseToCamelCase(std::string_view key) {
    std::string out;
    bool first = true;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= key.size(); ++i) {
        if (i < key.size() && key[i] != '_') continue;
        auto part = key.substr(start, i - start);
        start = i + 1;
        if (part.empty()) continue;
        if (first) {
            out += part;
            first = false;
        } else {
            char head = part[0];
            if (head >= 'a' && head <= 'z') head = static_cast<char>(head - 'a' + 'A');
            out += head;
            out += part.substr(1);
        }
    }
    return out;
}

int CsvReader::CountNumberRowElement(const std::vector<std::string>& row, int firstColumn) {
    if (firstColumn < 0 || firstColumn > kLastRowElementColumn) return 0;
    if (static_cast<std::size_t>(firstColumn) >= row.size()) return 0;
    // The first cell counts even when empty, while the later ones stop at the first empty cell.
    // From column 2, cells "7", "8", "", "9" count as 2, so the 9 is not read.
    int count = 1;
    for (int j = firstColumn + 1;
         j <= kLastRowElementColumn && static_cast<std::size_t>(j) < row.size() && !row[j].empty();
         ++j)
        ++count;
    return count;
}

const engine::records::RecordType& CsvReader::GetType(std::string_view fullName) {
    if (const auto* type = engine::records::Find(fullName)) return *type;
    throw CsvError("Type is null: " + game_template::QuoteForError(std::string(fullName)));
}

std::vector<std::shared_ptr<void>> CsvReader::CreateArray(const RecordType& type,
                                                          const CsvRows& rows) {
    std::vector<std::shared_ptr<void>> out;
    Columns columns = ColumnTable(rows);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Row 0 went into the column map; a row with an empty first cell is passed over, whatever
        // its other cells hold.
        if (rows[i].empty() || rows[i][0].empty()) continue;
        out.push_back(Create(rows[i], type, columns));
    }
    return out;
}

std::shared_ptr<void> CsvReader::CreateIdValue(const RecordType& type, const CsvRows& rows,
                                               int id_col, int value_col) {
    if (id_col < 0 || value_col < 0)
        throw CsvError("Column is not valid: " + std::to_string(id_col < 0 ? id_col : value_col));
    auto record = type.make();
    std::map<std::string, std::size_t, std::less<>> ids;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (static_cast<std::size_t>(id_col) >= row.size() || row[id_col].empty()) continue;
        // Only blanks at the end are cut, and ids are compared with field names as written,
        // without the snake case conversion `CreateArray` applies to its header.
        std::string id = row[id_col];
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        ids[id] = i;  // a later row of the same id wins
    }
    for (const auto& field : type.fields) {
        auto found = ids.find(field.name);
        if (found == ids.end()) {
            engine::Log::Info("Miss " + field.name);
            continue;
        }
        const auto& row = rows[found->second];
        if (static_cast<std::size_t>(value_col) < row.size())
            SetValue(record.get(), field, row[value_col]);
    }
    return record;
}

}  // namespace Tavrel::CsvTools
