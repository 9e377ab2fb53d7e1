/*
 * Tests the shop's catalogue: how pages of items become cells in a grid, how the pages turn, and
 * how a cell shows the state stored for its item. A case builds PageSO values and passes them to
 * Make, which wires up a ShopGeneratePage and runs a frame so that the cells exist. The cells read
 * their state from the store, so a case writes it before calling Make. Cells are then looked up by
 * a name made of the page type and the item's position.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_kit.h"
#include "engine/ui/ui_layout.h"
#include "games/pet/shop/item_in_shop.h"
#include "games/pet/shop/popup_item.h"
#include "games/pet/shop/shop_generate_page.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;
using namespace pet;

ItemRef MakeItem(const std::string& name, int price, bool onlyCode = false) {
    auto item = std::make_shared<ItemShopSO>();
    item->Name = name;
    item->Price = price;
    item->OnlyCode = onlyCode;
    return item;
}

// The first `codeOnly` items are the ones marked OnlyCode. Prices rise by ten from 10, so item 3
// costs 40.
PageSO MakePage(const std::string& name, TypePage type, int count, int codeOnly = 0) {
    PageSO page{name, type, {}};
    for (int i = 0; i < count; ++i)
        page.ItempPage.push_back(MakeItem(name + std::to_string(i), 10 * (i + 1), i < codeOnly));
    // Called last, once the item list is complete.
    page.OnValidate();
    return page;
}

// A prefab here is a name and a function that builds the object's parts, so each cell gets its own
// images, button and price tag. The sprite names "normal" and "selected" are markers for the tests
// to read back from the body.
Prefab CellTemplate() {
    return {"Cell", [](GameObject& go) {
                UiLayout::EnsureRectTransform(go).sizeDelta = {100, 100};
                Image* body = ui::AddImage(go, Color::white());
                auto* button = go.AddComponent<Button>();
                button->targetGraphic = body;
                Image* priced =
                    ui::AddImage(*ui::MakeFill("Priced", go.transform()), Color::white());
                Image* plain = ui::AddImage(*ui::MakeFill("Plain", go.transform()), Color::white());
                Image* lock = ui::AddImage(*ui::MakeFill("Lock", go.transform()), Color::white());
                GameObject* tag = ui::MakeRect("Tag", go.transform(), {0.5f, 0}, {0, 10}, {80, 20});
                Text* price = ui::AddText(*tag, "", 20);
                go.AddComponentWith<ItemInShop>([&](ItemInShop& c) {
                    c._body = body;
                    c._spriteWithPrice = priced;
                    c._spriteWithoutPrice = plain;
                    c._noClikcable = lock;
                    c._button = button;
                    c._buttonPrice = tag;
                    c._price = price;
                    c._normal = {"normal", Color::white()};
                    c._selected = {"selected", Color::white()};
                });
            }};
}

class ShopTest : public PetTest {
protected:
    ShopTest() {
        canvas = world.CreateObject("Canvas");
        ui::MakeCanvas(*canvas, 0);
        grid = ui::MakeRect("Grid", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {900, 700});
    }
    ShopGeneratePage* Make(std::vector<PageSO> pages) {
        auto shop = std::make_shared<ShopSO>();
        shop->PagesSO = std::move(pages);
        GameObject* title = world.CreateObject("Title");
        Text* text = title->AddComponent<Text>();
        auto* g = world.CreateObject("Pages")->AddComponentWith<ShopGeneratePage>(
            [&](ShopGeneratePage& s) {
                s._shopSO = shop;
                s._parent = grid;
                s._itemTemplate = CellTemplate();
                s._emptyTemplate = {"Empty",
                                    [](GameObject& go) { UiLayout::EnsureRectTransform(go); }};
                s._text = text;
            });
        // The cells are there only after a frame, so a case can look at the pages as soon as Make
        // returns.
        Step();
        return g;
    }
    // Names of the grid's active children. The empty filler cells are among them, so the size is
    // that of the whole page on show.
    std::vector<std::string> ActiveCells() {
        std::vector<std::string> names;
        for (Transform* c : grid->transform().children())
            if (c->gameObject().activeSelf()) names.push_back(c->gameObject().name());
        return names;
    }
    // Null when no such cell is found, which includes a cell whose page is not on show.
    ItemInShop* Cell(const std::string& key) {
        GameObject* go = world.Find("Cell_" + key);
        return go ? go->GetComponent<ItemInShop>() : nullptr;
    }
    GameObject* canvas = nullptr;
    GameObject* grid = nullptr;
};

// Twelve is the least a page holds, not the most: 5 items get 7 empty cells, while 14 items stay
// 14. The empty cells are not counted in _itemInShops, so that list has 5 + 14 + 12 = 31 entries.
TEST_F(ShopTest, PagesFillUpToTwelveCellsAndTurnRound) {
    ShopGeneratePage* g = Make({MakePage("Clothes", TypePage::Clothes, 5),
                                MakePage("Hairstyles", TypePage::Hairstyles, 14),
                                MakePage("Decor", TypePage::Decor, 12)});
    ASSERT_EQ(g->_pages.size(), 3u);
    EXPECT_EQ(g->_pages[0].size(), 12u) << "5 items and 7 empty cells";
    EXPECT_EQ(g->_pages[1].size(), 14u) << "14 items, no empty cell";
    EXPECT_EQ(g->_pages[2].size(), 12u);
    EXPECT_EQ(g->_itemInShops.size(), 31u);
    EXPECT_EQ(ActiveCells().size(), 12u);
    EXPECT_NE(world.Find("Cell_Clothes4"), nullptr);
    EXPECT_EQ(g->_text->text, "Clothes");
    // Left from the first page wraps round to the last, index 2; the two turns to the right then
    // go through 0 to 1.
    g->Left();
    EXPECT_EQ(g->_index, 2);
    EXPECT_EQ(g->_text->text, "Decor");
    EXPECT_NE(world.Find("Cell_Decor11"), nullptr);
    EXPECT_EQ(world.Find("Cell_Clothes0"), nullptr);
    g->Right();
    g->Right();
    EXPECT_EQ(g->_index, 1);
    EXPECT_EQ(ActiveCells().size(), 14u);
}

// With a single page both turns come back to index 0 and the page stays on show. With no pages a
// turn has nowhere to go and must simply return.
TEST_F(ShopTest, OnePageTurnsToItselfAndAnEmptyCatalogueShowsNothing) {
    ShopGeneratePage* one = Make({MakePage("Clothes", TypePage::Clothes, 3)});
    one->Left();
    one->Right();
    EXPECT_EQ(one->_index, 0);
    EXPECT_EQ(ActiveCells().size(), 12u);

    ShopGeneratePage* none = Make({});
    none->Left();
    EXPECT_EQ(none->_countPage, 0);
}

// The key is built from the page type and the position, not from the item's name, so the first
// item of "More clothes" also gets Clothes0. That item is dropped with an error and its place is
// filled by an empty cell.
TEST_F(ShopTest, ACellShowsItsStoredStateAndADuplicateKeyIsLeftOut) {
    PageSO page = MakePage("Clothes", TypePage::Clothes, 4, 1);  // item 0 only by code
    PageSO again = MakePage("More clothes", TypePage::Clothes, 1);
    // Stored before Make. 1 and 2 choose the normal and the selected body; 7 stands for a value
    // the cell has no body for. Clothes0 has nothing stored.
    store.SetInt("Clothes1", 1);
    store.SetInt("Clothes2", 2);
    store.SetInt("Clothes3", 7);
    ShopGeneratePage* g = Make({page, again});
    EXPECT_TRUE(log.Has(LogLevel::Error, "has the state key Clothes0 of an earlier item"));
    EXPECT_EQ(g->_pages[1].size(), 12u) << "the duplicate left out, empty cells only";
    struct Row {
        const char* key;
        bool tag, priced, plain, lock;
        // A state without a body of its own leaves the sprite as the template made it: so for the
        // locked item and for the stored 7.
        const char* body;  // "" unchanged
    } rows[] = {
        {"Clothes0", false, false, true, true, ""},
        {"Clothes1", false, false, true, false, "normal"},
        {"Clothes2", false, false, true, false, "selected"},
        {"Clothes3", false, false, true, false, ""},
    };
    for (const Row& r : rows) {
        ItemInShop* c = Cell(r.key);
        ASSERT_NE(c, nullptr) << r.key;
        EXPECT_EQ(c->_buttonPrice->activeSelf(), r.tag) << r.key;
        EXPECT_EQ(c->_spriteWithPrice->gameObject().activeSelf(), r.priced) << r.key;
        EXPECT_EQ(c->_spriteWithoutPrice->gameObject().activeSelf(), r.plain) << r.key;
        EXPECT_EQ(c->_noClikcable->gameObject().activeSelf(), r.lock) << r.key;
        EXPECT_EQ(c->_body->sprite, r.body) << r.key;
    }
    // With the key gone the item counts as not yet bought. UpdateItem reads the store again and
    // brings back the tag with the price 10 * (3 + 1) = 40.
    store.DeleteKey("Clothes3");
    ItemInShop* priced = Cell("Clothes3");
    priced->UpdateItem();
    EXPECT_TRUE(priced->_buttonPrice->activeSelf());
    EXPECT_FALSE(priced->_spriteWithoutPrice->gameObject().activeSelf());
    EXPECT_EQ(priced->_price->text, "40");
}

}  // namespace
}  // namespace pettest
