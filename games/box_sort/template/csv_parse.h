#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tavrel::CsvTools {

/// A parsed table: rows of cell texts, row 0 the header.
using CsvRows = std::vector<std::vector<std::string>>;

/// Parses `text` cell by cell. Outside quotes a CR or LF ends the row (an empty last cell and an
/// empty row are dropped), `separator` ends a cell, and a double quote opens quoted text. Inside
/// quotes, `\"` and `""` give one quote, `\n` a line feed, and any other quote closes the cell
/// (eating a separator right after it; text before the next separator becomes a cell of its own).
/// Pure; never raises on any text.
CsvRows ParseCsvText(std::string_view text, char separator);

}  // namespace Tavrel::CsvTools
