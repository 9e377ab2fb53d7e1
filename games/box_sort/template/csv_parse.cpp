/*
 * Turns the whole text into rows in one pass over its bytes, with `quoted` telling which of two
 * sets of rules applies. `cell` and `row` collect what is open and are moved on when a separator,
 * closing quote or line end arrives. Rows may differ in length, since an empty last cell is
 * dropped, so a caller must check a column index before using it.
 */
#include "games/box_sort/template/csv_parse.h"

namespace Tavrel::CsvTools {

CsvRows ParseCsvText(std::string_view text, char separator) {
    CsvRows table;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (!quoted) {
            if (c == '\r' || c == '\n') {
                if (!cell.empty()) row.push_back(std::move(cell));
                cell.clear();
                if (!row.empty()) table.push_back(std::move(row));
                row.clear();
            } else if (c == separator) {
                row.push_back(std::move(cell));
                cell.clear();
            } else if (c == '"') {
                quoted = true;
            } else {
                cell += c;
            }
            continue;
        }
        char next = i + 1 < n ? text[i + 1] : '\0';
        bool hasNext = i + 1 < n;
        if ((c == '\\' && hasNext && next == '"') || (c == '"' && hasNext && next == '"')) {
            cell += '"';
            ++i;
        } else if (c == '"') {
            quoted = false;
            row.push_back(std::move(cell));
            cell.clear();
            // Without this step the separator would end a second, empty cell: `"a",b` gives two
            // cells, not three.
            if (hasNext && next == separator) ++i;
        } else if (c == '\\' && hasNext && next == 'n') {
            cell += '\n';
            ++i;
        } else {
            cell += c;
        }
    }
    if (!cell.empty()) row.push_back(std::move(cell));
    if (!row.empty()) table.push_back(std::move(row));
    return table;
}

}  // namespace Tavrel::CsvTools
