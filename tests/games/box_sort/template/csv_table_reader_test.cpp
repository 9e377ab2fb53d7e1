/*
 * Checks the two shapes CSVReader gives a table, and the grouping that CSVHelper builds on the
 * first. Read returns rows keyed by column name, while ReadPro returns one list of values per
 * column. For the grouping tests, Tagged makes numbered rows with optional tags and Numbers
 * reduces the groups to those row numbers, so that an expected result stays short. The remaining
 * test reads an id out of a file name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/box_sort/template/csv_helper.h"
#include "games/box_sort/template/csv_table_reader.h"
#include "support/test_environment.h"

using namespace game_template;
using Row = CSVReader::Row;
using Table = CSVReader::Table;

namespace {

TEST(CSVReaderRows, Cases) {
    // Quotes do not protect a comma here: "1,2" in quotes splits into two cells, and each then
    // loses its outer quote. A short row lacks the key altogether, which differs from a present
    // key with an empty value. A line is skipped only if its cells are all empty, so "1," stays.
    const struct {
        const char* name;
        std::string content;
        bool lower;
        Table rows;
    } cases[] = {
        {"empty last line skipped", "a,b\n1,2\n", false, {{{"a", "1"}, {"b", "2"}}}},
        {"no data line", "a,b", false, {}},
        {"empty text", "", false, {}},
        {"outer quotes cut, bar to comma", "a\n\"x|y|z\"", false, {{{"a", "x,y,z"}}}},
        {"inner quotes stay", "a\n\"\"x\"y\"\"", false, {{{"a", "x\"y"}}}},
        {"quoted comma still splits", "a,b\n\"1,2\"", false, {{{"a", "1"}, {"b", "2"}}}},
        {"extra cells dropped, missing keys absent",
         "a,b\n1,2,3\n4",
         false,
         {{{"a", "1"}, {"b", "2"}}, {{"a", "4"}}}},
        {"all-empty line skipped", "a,b\n,\n1,", false, {{{"a", "1"}, {"b", ""}}}},
        {"later duplicate wins", "a,a\n1,2", false, {{{"a", "2"}}}},
        {"names lower-cased then trimmed", " Name ,X\nv,w", true, {{{"name", "v"}, {"x", "w"}}}},
        {"names trimmed, case kept", " Name \nv", false, {{{"Name", "v"}}}},
        {"CR LF, LF CR, lone CR",
         "a\r\n1\n\r2\r3",
         false,
         {{{"a", "1"}}, {{"a", "2"}}, {{"a", "3"}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVReader::Read(c.content, c.lower), c.rows) << c.name;
}

TEST(CSVReaderRows, AssetKeepsNamesAsWrittenAndSeparatorsArePatterns) {
    // The asset overload leaves the blanks around A in the key, whereas the text overload trims
    // its column names.
    EXPECT_EQ(CSVReader::Read(engine::TextAsset{"t", " A ,b\n1,2"}),
              (Table{{{" A ", "1"}, {"b", "2"}}}));
    // The pattern ;+ takes both semicolons as one separator, so the row has two cells and no empty
    // one between them.
    EXPECT_EQ(CSVReader::ReadSpecialSplit("a;b\n1;;2", false, ";+"),
              (Table{{{"a", "1"}, {"b", "2"}}}));
    try {
        // An unclosed group is no valid pattern, and the failure has to arrive as a CsvError that
        // quotes it.
        CSVReader::ReadSpecialSplit("a\n1", false, "(");
        FAIL();
    } catch (const CsvError& error) {
        EXPECT_NE(std::string(error.what()).find("Separator pattern is not valid: ("),
                  std::string::npos);
    }
}

TEST(CSVReaderColumns, Cases) {
    using Columns = CSVReader::Columns;
    // The lists do not stay aligned by line. A short or empty line adds a value to the first
    // column only, so in the empty-line case a ends with three values and b with one. An index
    // into one list is therefore no row number for another.
    const struct {
        const char* name;
        std::string content;
        Columns columns;
    } cases[] = {
        {"columns in line order", "a,b\n1,2\n3,4", {{"a", {"1", "3"}}, {"b", {"2", "4"}}}},
        {"same name feeds one list", "a,a\n1,2", {{"a", {"1", "2"}}}},
        {"empty line adds one empty value", "a,b\n1,2\n\n3", {{"a", {"1", "", "3"}}, {"b", {"2"}}}},
        {"final line end adds an empty value", "a\n1\n", {{"a", {"1", ""}}}},
        {"empty header left out", "a,,b\n1,x,2", {{"a", {"1"}}, {"b", {"2"}}}},
        {"header only", "a,b", {}},
        {"cells cleaned", "a\n\"p|q\"", {{"a", {"p,q"}}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSVReader::ReadPro(engine::TextAsset{"t", c.content}), c.columns) << c.name;
}

TEST(CSVReaderColumns, ReadsShippedTablesByPath) {
    testsupport::TestEnvironment env;
    // The string_view argument selects the overload that takes a path, while a TextAsset brings
    // its content along. The last, empty name comes from the line end that closes the file.
    auto columns = CSVReader::ReadPro(std::string_view("box_sort/groups.csv"));
    EXPECT_EQ(columns["name"], (std::vector<std::string>{"red", "blue", "green", ""}));
    EXPECT_EQ(columns["reward"][0], "5,10");
    // A path that leads out of the resource folder is refused, with a CsvError for the caller and
    // an error in the log.
    EXPECT_THROW(CSVReader::ReadPro(std::string_view("../CMakeLists.txt")), CsvError);
    EXPECT_TRUE(env.log.Has(engine::LogLevel::Error, "Resource"));
}

// A null tag leaves the key g out of the row, while a blank string sets it to a blank value; the
// grouping cases use both.
Table Tagged(const std::vector<const char*>& tags) {
    Table rows;
    int n = 0;
    for (const char* tag : tags) {
        Row row{{"n", std::to_string(n++)}};
        if (tag) row["g"] = tag;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<std::string>> Numbers(const CSVHelper::Groups& groups) {
    std::vector<std::vector<std::string>> out;
    for (const auto& group : groups) {
        out.emplace_back();
        // Using at makes a row that lost its number throw instead of showing up as an empty entry.
        for (const auto& row : group) out.back().push_back(row.at("n"));
    }
    return out;
}

using Shape = std::vector<std::vector<std::string>>;

TEST(CSVHelperGroups, IntegerTags) {
    // A row without a tag goes with the rows before it: in the first case row 3 joins the group of
    // tag 2. A -1 closes an open group and starts the next, but as the first tag it counts as
    // unset, so the 2 that follows opens no second group.
    const struct {
        const char* name;
        std::vector<const char*> tags;
        Shape groups;
    } cases[] = {
        {"untagged row joins its group",
         {"1", "1", "2", nullptr, "2", "3"},
         {{"0", "1"}, {"2", "3", "4"}, {"5"}}},
        {"rows before the first tag join it", {nullptr, " ", "4", "4"}, {{"0", "1", "2", "3"}}},
        {"rows after a closing -1 kept", {"1", "-1", nullptr}, {{"0"}, {"1", "2"}}},
        {"-1 first leaves the tag unset", {"-1", "2", "2"}, {{"0", "1", "2"}}},
        {"blanks around a tag", {" 3 ", "3"}, {{"0", "1"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers(CSVHelper::getListGroupCSV(Tagged(c.tags), "g")), c.groups) << c.name;
}

TEST(CSVHelperGroups, IntegerTagErrors) {
    // No rows, only untagged rows, and a lone -1 have one thing in common: no tag is ever set, and
    // the call then refuses.
    for (const auto& tags : {std::vector<const char*>{}, {nullptr, nullptr}, {"-1", nullptr}}) {
        try {
            CSVHelper::getListGroupCSV(Tagged(tags), "g");
            FAIL();
        } catch (const CsvError& error) {
            EXPECT_STREQ(error.what(), "result must not null");
        }
    }
    // Text that is no integer is an error, and the message has to contain it.
    try {
        CSVHelper::getListGroupCSV(Tagged({"1", "x2"}), "g");
        FAIL();
    } catch (const CsvError& error) {
        EXPECT_NE(std::string(error.what()).find("x2"), std::string::npos);
    }
}

TEST(CSVHelperGroups, TextTags) {
    testsupport::TestEnvironment env;
    // Tags are compared without their outer blanks, so " a " continues the group of "a".
    EXPECT_EQ(
        Numbers(CSVHelper::GetListGroupCSV(Tagged({"a", " a ", "b", nullptr, "b", "c"}), "g")),
        (Shape{{"0", "1"}, {"2", "3", "4"}, {"5"}}));
    EXPECT_FALSE(env.log.Has("Load Group csv count = 0"));
    // Where integer tags would raise an error, text tags give one group with the rows in it and
    // log a warning.
    EXPECT_EQ(Numbers(CSVHelper::GetListGroupCSV(Tagged({nullptr, " "}), "g")),
              (Shape{{"0", "1"}}));
    EXPECT_EQ(env.log.Count(engine::LogLevel::Warning, "Load Group csv count = 0"), 1);
    // Even without rows one group comes back, so a caller cannot take the number of groups as
    // proof of data.
    EXPECT_EQ(CSVHelper::GetListGroupCSV({}, "g").size(), 1u);
}

TEST(CSVHelperFileName, IdAfterTheFirstUnderscore) {
    EXPECT_EQ(CSVHelper::GetIdFromFileName("level_12"), 12);
    EXPECT_EQ(CSVHelper::GetIdFromFileName("level_12_b"), 12);
    EXPECT_EQ(CSVHelper::GetIdFromFileName("a_-3"), -3);
    // The id is the whole piece between the first underscore and the next one or the end. That
    // piece is empty in level__12 and reads 12.csv in the fifth name, so neither is a number.
    for (const char* bad : {"level", "level_", "level_x", "level__12", "level_12.csv", ""}) {
        try {
            CSVHelper::GetIdFromFileName(bad);
            FAIL() << bad;
        } catch (const CsvError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("file name: ") + bad),
                      std::string::npos);
        }
    }
}

}  // namespace
