/*
 * Checks how CsvReader turns tables into records, using small record types whose Fields functions
 * tie names to members. Snake-case header keys are matched to camel-case field names, and then the
 * cells are converted to the type of each field. Key-value tables take the other route, through
 * DeserializeIdValue, where a row fills one field. Refusals are compared by their text, which
 * ErrorOf takes from the CsvError. The last test covers the dictionary type that is stored as two
 * parallel lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/resources.h"
#include "engine/store/json_record.h"
#include "games/box_sort/template/csv_record_reader.h"
#include "games/box_sort/template/csv_samples.h"
#include "games/box_sort/template/serializable_dictionary.h"
#include "support/test_environment.h"

using namespace Tavrel::CsvTools;
using namespace Tavrel::CsvTools::Tutorials;
namespace rec = engine::records;

namespace {

// The gap between the values lets the tests tell a registered number, 5, from an unregistered one,
// 7, which is refused.
enum class Colour { Red = 0, Blue = 5 };

// The defaults -1 and "none" differ from what the cells hold, so a field that was left alone can
// be recognised.
struct Box {
    int emptyBox = 0;
    int totalBox = -1;
    std::vector<int> slots;
    Colour colour = Colour::Red;
    std::string label = "none";
    static constexpr const char* FullName = "Test.Box";
    static void Fields(rec::Fields<Box>& f) {
        f("emptyBox", &Box::emptyBox);
        f("totalBox", &Box::totalBox);
        f("slots", &Box::slots);
        f("colour", &Box::colour);
        f("label", &Box::label);
    }
};

struct Fill {
    int fillBox = 0;
    static constexpr const char* FullName = "Test.Fill";
    static void Fields(rec::Fields<Fill>& f) { f("fillBox", &Fill::fillBox); }
};

// Holds a list of its own type, so its columns could not be laid out in a finite row; the reader
// has to refuse it.
struct Loop {
    int a = 0;
    std::vector<Loop> inner;
    static constexpr const char* FullName = "Test.Loop";
    static void Fields(rec::Fields<Loop>& f) {
        f("a", &Loop::a);
        f("inner", &Loop::inner);
    }
};

struct Stats {
    int maxhp = 0;
    std::string type;
    std::vector<int> intarray;
    static constexpr const char* FullName = "Test.Stats";
    static void Fields(rec::Fields<Stats>& f) {
        f("maxhp", &Stats::maxhp);
        f("type", &Stats::type);
        f("intarray", &Stats::intarray);
    }
};

class CsvRecordTest : public testsupport::EnvironmentTest {
protected:
    CsvRecordTest() {
        // Cells such as Blue can only be matched to a value once the names are registered, so this
        // happens in the constructor, before the test body runs.
        rec::RegisterEnum<Colour>("Test.Colour", {{"Red", Colour::Red}, {"Blue", Colour::Blue}});
    }
};

// Gives the message of a CsvError, or "no error" when the call returns. Another kind of exception
// passes through and fails the test.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const CsvError& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(CsvRecordTest, RowsBecomeRecords) {
    // Three data lines give two records, since the line ",9" starts with an empty cell.
    auto boxes = CsvReader::Deserialize<Box>(
        "empty_box,total_box,slots,colour,label\n"
        "2.5,3.5,1~2~3,Blue,\"a,b\"\n"
        ",9\n"
        "2.6,,\"4,5\",5\n");
    ASSERT_EQ(boxes.size(), 2u) << "a row without a first cell is no record";
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, while 2.6 further down
    // becomes 3.
    EXPECT_EQ(boxes[0].emptyBox, 2);
    EXPECT_EQ(boxes[0].totalBox, 4);
    // A list cell may be split by tildes, as here, or by commas when the cell is quoted, as in the
    // second record.
    EXPECT_EQ(boxes[0].slots, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(boxes[0].colour, Colour::Blue);
    EXPECT_EQ(boxes[0].label, "a,b");
    EXPECT_EQ(boxes[1].emptyBox, 3);
    EXPECT_EQ(boxes[1].totalBox, -1) << "an empty cell keeps the default";
    EXPECT_EQ(boxes[1].slots, (std::vector<int>{4, 5}));
    EXPECT_EQ(boxes[1].colour, Colour::Blue) << "by number";
    EXPECT_EQ(boxes[1].label, "none") << "a short row keeps the rest";
}

TEST_F(CsvRecordTest, HeaderAndCellErrorsNameTheirText) {
    // Both empty_box and empty__box turn into emptyBox, which makes the second a duplicate. A
    // column left out of the header is an error, although an empty cell under a present column is
    // not.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"Empty_Box,total_box,slots,colour,label\n1", "Key is not valid: Empty_Box"},
        {"empty_box,empty__box\n1", "Key is duplicate: empty__box"},
        {"empty_box,total_box,slots,colour\n1", "Key is not exist: label"},
        {"empty_box,total_box,slots,colour,label\nx1",
         "Field emptyBox cannot take the cell \"x1\""},
        {"empty_box,total_box,slots,colour,label\n1,99999999999",
         "Field totalBox cannot take the cell"},
        {"empty_box,total_box,slots,colour,label\n1,2,1~~2",
         "Field slots cannot take the cell \"1~~2\""},
        {"empty_box,total_box,slots,colour,label\n1,2,3,Green",
         "Field colour cannot take the cell \"Green\""},
        {"empty_box,total_box,slots,colour,label\n1,2,3,7", "Field colour"},
        {"empty_box,total_box,slots,colour,label\n1e99.5", "Field emptyBox"},
    };
    for (const auto& c : cases) {
        std::string message = ErrorOf([&] { CsvReader::Deserialize<Box>(c.text); });
        // Searching backwards from position 0 can only match at the start, so this tests a prefix
        // and leaves the rest of the message open.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << " gave " << message;
    }
    // The message names the field without a column, not the header key that matches no field.
    EXPECT_EQ(ErrorOf([] { CsvReader::Deserialize<Fill>("empty_box\n1"); }),
              "Key is not exist: fillBox");
    EXPECT_EQ(ErrorOf([] { CsvReader::GetType("No.Such"); }), "Type is null: No.Such");
    // The header does supply the column a, so the refusal comes from the shape of the type and not
    // from the table.
    EXPECT_EQ(ErrorOf([] { CsvReader::Deserialize<Loop>("a\n1"); }),
              "record Test.Loop holds itself");
    // Empty text gives no records and, unlike a header with gaps, no complaint about keys.
    EXPECT_TRUE(CsvReader::Deserialize<Box>("").empty());
}

TEST_F(CsvRecordTest, KeysAndRowElements) {
    EXPECT_EQ(CsvReader::ConvertSnakeCaseToCamelCase("empty_box"), "emptyBox");
    EXPECT_EQ(CsvReader::ConvertSnakeCaseToCamelCase("max_value_cols"), "maxValueCols");
    // Leading, doubled and trailing underscores add nothing, and the first word stays in lower
    // case.
    EXPECT_EQ(CsvReader::ConvertSnakeCaseToCamelCase("_a__b_"), "aB");
    EXPECT_EQ(CsvReader::ConvertSnakeCaseToCamelCase("single"), "single");
    std::vector<std::string> row(20, "x");
    // The gap at index 5 ends a count that starts before it: from 3, only cells 3 and 4 are
    // counted.
    row[5] = "";
    EXPECT_EQ(CsvReader::CountNumberRowElement(row, 3), 2);
    // A start on the empty cell still counts it, and the run then goes on through index 15, which
    // makes 11 cells.
    EXPECT_EQ(CsvReader::CountNumberRowElement(row, 5), 11) << "the first cell counts, up to 15";
    // A start beyond index 15 gives 0 although the row has a filled cell there; a start beyond the
    // end of the row gives 0 as well.
    EXPECT_EQ(CsvReader::CountNumberRowElement(row, 16), 0);
    EXPECT_EQ(CsvReader::CountNumberRowElement(row, 30), 0);
    EXPECT_EQ(CsvReader::CountNumberRowElement({"a"}, 2), 0);
}

TEST_F(CsvRecordTest, ShippedSpawnTable) {
    auto text = engine::Resources::LoadText("box_sort/spawn_enemy.csv");
    ASSERT_TRUE(text);
    // The expected values repeat the contents of the shipped table, so a change to that file needs
    // a change here.
    auto spawns = CsvReader::Deserialize<SpawnEnemy>(*text);
    ASSERT_EQ(spawns.size(), 3u);
    EXPECT_EQ(spawns[0].zoneId, (std::vector<int>{1, 2}));
    ASSERT_EQ(spawns[0].bonuses.size(), 3u);
    // One cell fills every simple field of its element.
    EXPECT_EQ(spawns[0].bonuses[1].typeId, 6);
    EXPECT_EQ(spawns[0].bonuses[1].bonusAtk, 6);
    EXPECT_EQ(spawns[1].bonuses.size(), 1u);
    EXPECT_EQ(spawns[2].zoneId, (std::vector<int>{4, 5}));
    ASSERT_EQ(spawns[2].bonuses.size(), 2u);
    EXPECT_EQ(spawns[2].bonuses[1].number, 10);
}

TEST_F(CsvRecordTest, NestedRecordsReadTheirOwnColumns) {
    // Elements start at the array's first column, wherever that is.
    auto stocks = CsvReader::Deserialize<RewardStock>(
        "id,money_type,rate,stock,money_value,res_type,x1,x2\n"
        "1,2,3,4,5,7,8,9\n");
    ASSERT_EQ(stocks.size(), 1u);
    // The nested record finds its fields by key, so money_type and money_value need not be
    // neighbours: they stand at columns 1 and 4.
    EXPECT_EQ(stocks[0].reward.moneyType, 2);
    EXPECT_EQ(stocks[0].reward.moneyValue, 5);
    // The array starts at res_type, column 5, and takes one element from each of the cells 7, 8
    // and 9.
    ASSERT_EQ(stocks[0].resources.size(), 3u);
    EXPECT_EQ(stocks[0].resources[0].resId, 7);
    EXPECT_EQ(stocks[0].resources[2].resNumber, 9);
}

TEST_F(CsvRecordTest, IdValueTables) {
    // The two numbers are the key column and the value column. The blank after maxhp does not keep
    // the key from matching.
    auto stats = CsvReader::DeserializeIdValue<Stats>("key,value\nmaxhp ,100\ntype,boss\n", 0, 1);
    EXPECT_EQ(stats.maxhp, 100);
    EXPECT_EQ(stats.type, "boss");
    EXPECT_TRUE(stats.intarray.empty());
    EXPECT_EQ(log.Count("Miss intarray"), 1);
    // The shorter text also counts once, so the two fields that had rows were not reported.
    EXPECT_EQ(log.Count("Miss "), 1);
    // A later row with the same key wins, and a row without a value cell is passed over without an
    // error.
    EXPECT_EQ(CsvReader::DeserializeIdValue<Stats>("k,v\nmaxhp,1\nmaxhp,2\ntype", 0, 1).maxhp, 2);
    EXPECT_NE(ErrorOf([] { CsvReader::DeserializeIdValue<Stats>("k,v\nmaxhp,lots", 0, 1); }),
              "no error");
    // A negative column is refused with a CsvError; an exception of another type would escape
    // ErrorOf.
    EXPECT_NE(ErrorOf([] { CsvReader::DeserializeIdValue<Stats>("k,v", -1, 1); }), "no error");
}

TEST(SerializableDictionaryJson, ListsRebuildTheEntries) {
    SerializableDictionary<int, std::string> dictionary;
    dictionary.keys = {1, 2, 1};
    dictionary.values = {"p", "q", "r"};
    // The entries are rebuilt from the lists in order, so the second value for key 1, "r",
    // replaces "p".
    dictionary.OnAfterRead();
    EXPECT_EQ(dictionary, (std::map<int, std::string>{{1, "r"}, {2, "q"}}));

    StringIntDictionary scores;
    scores["b"] = 2;
    scores["a"] = 1;
    auto text = engine::json::Write(scores, {.tagged = false}).text;
    // The lists follow the key order of the map, not the order of insertion.
    EXPECT_EQ(text, "{\"keys\":[\"a\",\"b\"],\"values\":[1,2]}");
    // With lists of unequal length the pairing stops at the shorter one, so y gets no entry.
    auto back = engine::json::Read<StringIntDictionary>("{\"keys\":[\"x\",\"y\"],\"values\":[5]}");
    ASSERT_TRUE(back.value);
    EXPECT_EQ(*back.value, (std::map<std::string, int>{{"x", 5}}));
}

}  // namespace
