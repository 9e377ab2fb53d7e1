/*
 * Checks that integers held masked in memory behave as plain ones, both in arithmetic and when
 * records holding them pass through `Write` and `Read` as JSON. Each record names its JSON members
 * in a static `Fields`, and `Table` adds hooks that turn its map into two lists before writing and
 * rebuild it after reading. `Holder` nests both, so one round trip covers masked members inside a
 * list and hooks inside a member.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/store/json_record.h"
#include "engine/store/masked_int.h"

namespace engine::json {
namespace {

struct Resource {
    std::int32_t type = 0;
    MaskedInt32 idItem;
    MaskedInt64 value;
    static constexpr const char* JsonType = "ItemResources";
    static void Fields(json::Fields<Resource>& f) {
        f("type", &Resource::type);
        f("idItem", &Resource::idItem);
        f("value", &Resource::value);
    }
};

// Keeps a map in memory and writes it as two lists, the way a dictionary record does.
struct Table {
    // Left out of `Fields`, so it reaches the JSON only through the two lists that the hooks fill
    // and read back.
    std::map<std::string, std::int32_t> map;
    std::vector<std::string> keys;
    std::vector<std::int32_t> values;
    // Counts hook runs, so a test can tell one run from none or two.
    int afterReads = 0;
    static constexpr const char* JsonType = "Table";
    static void Fields(json::Fields<Table>& f) {
        f("keys", &Table::keys);
        f("values", &Table::values);
    }
    void OnBeforeWrite() {
        // Without clearing, a second write of the same record would append to the old lists. The
        // map iterates in key order, so "Gem" comes before "Gold".
        keys.clear();
        values.clear();
        for (const auto& [k, v] : map) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    void OnAfterRead() {
        ++afterReads;
        map.clear();
        // Stops at the shorter list, so one that failed to read cannot cause an access past the
        // end: keys ["A"] with no values gives an empty map.
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) map[keys[i]] = values[i];
    }
};

struct Holder {
    Table table;
    std::vector<Resource> resources;
    static constexpr const char* JsonType = "Holder";
    static void Fields(json::Fields<Holder>& f) {
        f("table", &Holder::table);
        f("resources", &Holder::resources);
    }
};

TEST(MaskedInt, HoldsTheNumberMaskedAndActsAsThePlainNumber) {
    MaskedInt64 gold = 70;
    EXPECT_EQ(gold, 70);
    EXPECT_NE(gold.masked(), 70u) << "the plain number is not what memory holds";
    gold += 30;
    gold -= 1;
    ++gold;
    EXPECT_EQ(gold.value(), 100);
    MaskedInt32 level;
    EXPECT_EQ(level, 0);
    level = std::numeric_limits<std::int32_t>::max();
    ++level;
    EXPECT_EQ(level, std::numeric_limits<std::int32_t>::min()) << "wraps instead of overflowing";
    MaskedInt32 same = 5, other = 5;
    EXPECT_TRUE(same == other);
    EXPECT_LT(same, 6);
}

TEST(MaskedRecord, MaskedMembersAreWrittenAndReadAsPlainNumbers) {
    Resource gold;
    gold.idItem = 0;
    // Needs more than 32 bits; cut to 32 it would come back as 0.
    gold.value = std::int64_t{1} << 40;
    Resource gem;
    gem.idItem = 3;
    gem.value = -5;
    Holder holder;
    holder.resources = {gold, gem};
    for (bool tagged : {true, false}) {
        auto written = Write(holder, {.tagged = tagged});
        EXPECT_TRUE(written.errors.empty());
        auto doc = Value::parse(written.text);
        // The tagged form wraps the list in an object with "$type" and "$values"; the untagged
        // form is a bare array.
        const Value& list = tagged ? doc["resources"]["$values"] : doc["resources"];
        EXPECT_EQ(list[0]["value"], std::int64_t{1} << 40) << written.text;
        EXPECT_EQ(list[1]["idItem"], 3) << written.text;
        if (tagged) {
            EXPECT_EQ(doc["resources"]["$type"], "List<ItemResources>");
        }

        // `Read` is not told which form it gets, so both must be recognised from the text.
        auto read = Read<Holder>(written.text);
        ASSERT_TRUE(read.value) << tagged;
        ASSERT_EQ(read.value->resources.size(), 2u);
        EXPECT_EQ(read.value->resources[0].value, std::int64_t{1} << 40);
        EXPECT_EQ(read.value->resources[1].idItem, 3);
        EXPECT_EQ(read.value->resources[1].value, -5);
    }
    // Out of range and wrong kinds keep the default, as for plain integers.
    auto bad = Read<Resource>(R"({"idItem": 4294967296, "value": "many"})");
    ASSERT_TRUE(bad.value);
    EXPECT_EQ(bad.value->idItem, 0);
    EXPECT_EQ(bad.value->value, 0);
    // 4294967296 is 2^32 and would truncate to 0, the same as the default, so the error count is
    // what shows it was rejected.
    EXPECT_EQ(bad.errors.size(), 2u);
}

TEST(MaskedRecord, HooksRunBeforeWritingOnACopyAndAfterReadingNestedFirst) {
    Holder holder;
    holder.table.map = {{"Gold", 7}, {"Gem", 2}};
    auto written = Write(holder, {.tagged = false});
    EXPECT_TRUE(holder.table.keys.empty()) << "the caller's record is left as it was";
    EXPECT_EQ(Value::parse(written.text)["table"],
              Value::parse(R"({"keys": ["Gem", "Gold"], "values": [2, 7]})"));

    auto read = Read<Holder>(written.text);
    ASSERT_TRUE(read.value);
    EXPECT_EQ(read.value->table.afterReads, 1);
    EXPECT_EQ(read.value->table.map, holder.table.map);

    // A member that kept its default still gets the hook.
    auto partial = Read<Table>(R"({"keys": ["A"], "values": "none"})");
    ASSERT_TRUE(partial.value);
    EXPECT_EQ(partial.value->afterReads, 1);
    EXPECT_TRUE(partial.value->map.empty());
    EXPECT_EQ(partial.errors.size(), 1u);
}

}  // namespace
}  // namespace engine::json
