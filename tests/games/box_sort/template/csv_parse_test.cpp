/*
 * Checks how ParseCsvText turns a text and a separator into rows of cells, comparing whole results
 * case by case. The cases settle what quotes, backslashes, line ends and empty cells do to the
 * rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/box_sort/template/csv_parse.h"

using namespace Tavrel::CsvTools;

namespace {

TEST(ParseCsv, Cases) {
    // An unquoted empty cell is dropped only at the end of a line: a,b, gives two cells but a,,b
    // gives three.
    const struct {
        const char* name;
        std::string text;
        char separator;
        CsvRows rows;
    } cases[] = {
        {"quoted comma", "x,\"a,b\",y", ',', {{"x", "a,b", "y"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\"", ',', {{"say \"hi\""}}},
        {"escaped quote", "\"a\\\"b\"", ',', {{"a\"b"}}},
        {"backslash n", "\"a\\nb\"", ',', {{"a\nb"}}},
        {"CR LF and blank lines", "a,b\r\n\r\n\nx,y", ',', {{"a", "b"}, {"x", "y"}}},
        {"text after closing quote", "\"ab\"cd,e", ',', {{"ab", "cd", "e"}}},
        {"empty last cell dropped", "a,b,", ',', {{"a", "b"}}},
        {"empty middle cell kept", "a,,b", ',', {{"a", "", "b"}}},
        {"empty quoted cell kept", "\"\",a", ',', {{"", "a"}}},
        {"line ends inside quotes", "\"a\nb\",c", ',', {{"a\nb", "c"}}},
        {"text before quote stays", "ab\"cd\"", ',', {{"abcd"}}},
        {"unclosed quote", "a,\"bc", ',', {{"a", "bc"}}},
        {"other separator", "a;b,c", ';', {{"a", "b,c"}}},
        {"lone CR", "a\rb", ',', {{"a"}, {"b"}}},
        {"nothing", "", ',', {}},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the name tells which one failed.
    for (const auto& c : cases) EXPECT_EQ(ParseCsvText(c.text, c.separator), c.rows) << c.name;
}

}  // namespace
