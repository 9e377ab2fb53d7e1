/*
 * Exercises the box-sort items from outside: text parsing, arithmetic that holds at its limits,
 * and collections that look items up by id. The early tests work on single items, whose results
 * come straight from their fields. The later ones hand a shared vector to a collection through
 * ItemList::Shared, then read the outcome through the collection and, where the test kept the
 * pointer, in the vector itself. A collection needs its list before amounts can be added.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "games/box_sort/template/csv_error.h"
#include "games/box_sort/template/item.h"
#include "games/box_sort/template/item_artifact.h"
#include "games/box_sort/template/user_resource.h"

using namespace game_template;

namespace {

constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

TEST(ItemText, Cases) {
    // The text is type:id:value. A type may be a name or a number, so 1 reads as Resources, and an
    // id may be a name too: Gold gives 0 and None gives -1. A value that is absent, not a number
    // or too large for 32 bits, such as 99999999999, reads as 0 without failing.
    const struct {
        const char* text;
        TypeResources type;
        std::int32_t id;
        std::int32_t value;
    } cases[] = {
        {"Resources:Gold:100", TypeResources::Resources, 0, 100},
        {"Resources:7:abc", TypeResources::Resources, 7, 0},
        {"Resources:7", TypeResources::Resources, 7, 0},
        {"1:None:5", TypeResources::Resources, -1, 5},
        {"None:4:2", TypeResources::None, 4, 2},
        {"Resources:3:99999999999", TypeResources::Resources, 3, 0},
        {"Resources:3:", TypeResources::Resources, 3, 0},
    };
    for (const auto& c : cases) {
        Item item(c.text);
        EXPECT_EQ(item.type, c.type) << c.text;
        EXPECT_EQ(item.id, c.id) << c.text;
        EXPECT_EQ(item.value, c.value) << c.text;
    }
    // Type and id are strict where the value is lenient. An unknown type name or number, a missing
    // id, or an id name that does not belong to the type throws: Gold is accepted under Resources
    // but refused under None.
    for (const char* bad :
         {"", "Gold:1:2", "Resources", "None:Gold:1", "Resources:Silver:1", "7:1:1"})
        EXPECT_THROW(Item{bad}, CsvError) << bad;
    Item plain;
    EXPECT_EQ(plain.type, TypeResources::None);
    EXPECT_EQ(plain.id, -1);
    EXPECT_EQ(plain.value, 0);
}

TEST(ItemAmounts, SubtractStopsAtZeroInWholeNumbers) {
    // Results stay within 0 and the 64-bit maximum. 70 - 100 gives 0, while 5 - kMin64 would be 5
    // + 2^63 and is held at kMax64. The row with 2^40 + 1 needs 41 significant bits, more than a
    // float keeps, so a detour through float would lose the final 1.
    const struct {
        std::int64_t start, number, left;
    } cases[] = {
        {70, 100, 0},
        {70, 20, 50},
        {(std::int64_t{1} << 40) + 1, 1, std::int64_t{1} << 40},  // no digit lost
        {5, kMin64, kMax64},                                      // held, not wrapped
        {kMin64 + 1, kMax64, 0},
        {kMax64, -1, kMax64},
    };
    for (const auto& c : cases) {
        ItemResources item;
        item.value = c.start;
        item.Sub(c.number);
        EXPECT_EQ(item.Value(), c.left) << c.start << " - " << c.number;
    }
}

TEST(ItemPieces, StacksCutTo32BitsAndHoldTheirLimits) {
    ItemStack stack;
    EXPECT_TRUE(stack.IsCanStack());
    EXPECT_EQ(stack.level, 1);
    stack.Add((std::int64_t{1} << 32) + 5);  // the low 32 bits: 5
    EXPECT_EQ(stack.Value(), 5);
    // 5 + kMax32 does not fit in 32 bits, so the sum is held at kMax32.
    stack.Add(kMax32);
    EXPECT_EQ(stack.fragment, kMax32);
    // Subtracting -1 is an addition of 1, which must meet the same upper limit. At the other end a
    // stack stops at the 32-bit minimum, not at 0 as ItemResources does.
    stack.Sub(-1);
    EXPECT_EQ(stack.fragment, kMax32);
    stack.fragment = std::numeric_limits<std::int32_t>::min();
    stack.Sub(1);
    EXPECT_EQ(stack.fragment, std::numeric_limits<std::int32_t>::min());

    ItemDistinc distinct;
    EXPECT_FALSE(distinct.IsCanStack());
    EXPECT_THROW(distinct.Add(1), std::logic_error);
    EXPECT_THROW(distinct.Sub(1), std::logic_error);
}

// Builds one piece per {id, fragment} pair in the given order and keeps repeated ids, which the
// lookup checks depend on. The type is not set here, so a type found later came from elsewhere.
template <class T>
std::shared_ptr<std::vector<T>> Pieces(std::initializer_list<std::pair<int, int>> idFragments) {
    auto list = std::make_shared<std::vector<T>>();
    for (auto [id, fragment] : idFragments) {
        T item;
        item.idItem = id;
        item.fragment = fragment;
        list->push_back(item);
    }
    return list;
}

TEST(ItemCollections, StackAndDistinctValues) {
    UserResourceCollectionItem<ItemStack> stacks;
    stacks.type = TypeResources::Resources;
    // Id 1 appears twice on purpose: a stacking collection answers with the first match, 3, while
    // the distinct one further down adds them up, 3 + 4 = 7.
    stacks.SetValue(ItemList<ItemStack>::Shared(Pieces<ItemStack>({{1, 3}, {1, 4}, {2, 6}})));
    EXPECT_TRUE(stacks.isCanStack);
    EXPECT_EQ(stacks.GetValue(1), 3) << "the first matching stack";
    EXPECT_EQ(stacks.CollectionsValue()->at(2).type, TypeResources::Resources);
    // With a limit of 10, adding 20 to the first stack of 3 gives 10, not 23.
    stacks.limitStackCount = 10;
    stacks.AddValue(1, 20);
    EXPECT_EQ(stacks.GetValue(1), 10);
    // Adding to an id that is not in the list creates its entry. Subtracting may then take a stack
    // below zero: 2 - 5 = -3.
    stacks.AddValue(9, 2);
    EXPECT_EQ(stacks.GetValue(9), 2);
    stacks.SubValue(9, 5);
    EXPECT_EQ(stacks.GetValue(9), -3);

    UserResourceCollectionItem<ItemDistinc> distinct;
    auto list = Pieces<ItemDistinc>({{1, 3}, {1, 4}, {2, 6}});
    distinct.SetValue(ItemList<ItemDistinc>::Shared(list));
    EXPECT_FALSE(distinct.isCanStack);
    EXPECT_EQ(distinct.GetValue(1), 7) << "the sum over every matching entry";
    distinct.AddValue(1, 5);
    distinct.SubValue(1, 5);
    EXPECT_EQ(distinct.GetValue(1), 7);
    EXPECT_EQ(list->size(), 3u);
    EXPECT_EQ(distinct.GetValue(5), 0);

    UserResourceInventory<ItemStack> bare;
    EXPECT_THROW(bare.GetValue(1), std::logic_error);
    EXPECT_THROW(bare.AddValue(1, 1), std::logic_error);
    EXPECT_THROW(bare.SubValue(1, 1), std::logic_error);
    EXPECT_THROW(bare.SetValue({}), std::logic_error);
}

TEST(ItemCollections, AmountsAnnounceTheirChanges) {
    UserResourceItem<ItemResources> amounts;
    auto list = std::make_shared<std::vector<ItemResources>>();
    amounts.SetValue(ItemList<ItemResources>::Shared(list));
    std::vector<std::pair<int, std::int64_t>> seen;
    amounts.eventChangeValue = [&](std::int32_t id, std::int64_t v) { seen.push_back({id, v}); };
    amounts.AddValue(0, 50);
    amounts.AddValue(0, 20);
    amounts.SubValue(0, 100);
    amounts.SubValue(4, 1);  // no item: nothing
    amounts.AddOrOverrideValue(0, 9);
    amounts.AddOrOverrideValue(2, 3);
    // Adding and subtracting report the requested change, not the applied one: the amount goes 50,
    // 70, then 0, yet the last step reports -100. AddOrOverrideValue reports the amount it was
    // given, and creates the entry for id 2.
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::int64_t>>{
                        {0, 50}, {0, 20}, {0, -100}, {0, 9}, {2, 3}}));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(amounts.GetValue(0), 9);
    EXPECT_EQ((*list)[1].type, TypeResources::None);

    // Without a list the collection reads 0 and refuses to add.
    amounts.SetValue(ItemList<ItemResources>::None());
    EXPECT_EQ(amounts.GetValue(0), 0);
    EXPECT_THROW(amounts.AddValue(0, 1), std::logic_error);
}

}  // namespace
