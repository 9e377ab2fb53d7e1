#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/resources.h"
#include "games/box_sort/template/csv_error.h"

namespace game_template {

/// Tables of comma-separated text read into rows (column name to cell) or columns (column name to
/// the column's cells). Cells are never unquoted: quotes are cut from both ends of a cell and each
/// "|" becomes ",", so a comma inside quotes still separates cells. Line ends are CR LF, LF CR, LF
/// or CR. A text with fewer than two lines reads as empty.
///
/// Static, pure apart from `ReadPro(file)`, which loads a built-in resource (main thread). A bad
/// separator pattern raises `CsvError`; nothing else is raised.
class CSVReader {
public:
    using Row = std::map<std::string, std::string>;
    using Table = std::vector<Row>;
    using Columns = std::map<std::string, std::vector<std::string>>;

    static inline const std::string SPLIT_RE = ",";
    static inline const std::string LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    static inline const std::string TRIM_CHARS = "\"";
    static inline const std::string comma = "|";

    /// The asset's rows, column names as written. A line whose cells are all empty is skipped.
    static Table Read(const engine::TextAsset& data);
    /// `ReadSpecialSplit` with `SPLIT_RE`.
    static Table Read(std::string_view content, bool lowerCaseKey);
    /// Rows with `keySplit` (a regular expression) between cells; column names lower-cased on
    /// request, then trimmed of blanks. A later column of the same name wins.
    static Table ReadSpecialSplit(std::string_view content, bool lowerCaseKey,
                                  const std::string& keySplit);

    /// Each named column's cells in line order; no line is skipped (an empty line adds one empty
    /// value to the first column). Columns of the same name feed one list; a column with an empty
    /// header is left out.
    static Columns ReadPro(const engine::TextAsset& data);
    /// The same for the built-in resource at `file`; `CsvError` when it cannot be loaded.
    static Columns ReadPro(std::string_view file);

    /// A cell with the quotes cut from both ends and each "|" turned into ",".
    static std::string Clean(std::string_view cell);
    /// The pieces of `text` between matches of `pattern`, empty pieces kept.
    static std::vector<std::string> Split(std::string_view text, const std::string& pattern);
};

}  // namespace game_template
