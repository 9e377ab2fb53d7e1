// The clothes shop's refresh: every cell shown anew from the store (`UpdateAllItem`) and the
// outfit brought in line with it (`ObjectManager::UpdateObject`) over catalogues of 60, 600 and
// 6,000 items, beside a floor of reading as many stored integers.
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/ui_kit.h"
#include "engine/ui/ui_layout.h"
#include "games/pet/outfit/object_manager.h"
#include "games/pet/shop/item_in_shop.h"
#include "games/pet/shop/shop_generate_page.h"
#include "ratio_reporter.h"

namespace {

using namespace engine;

// The prefab holds a function that builds a cell from an empty object: the images, button and
// price text are made first, then handed to the shop component, which needs pointers to all of
// them.
engine::Prefab Cell() {
    return {"Cell", [](GameObject& go) {
                UiLayout::EnsureRectTransform(go);
                Image* body = ui::AddImage(go, Color::white());
                auto* button = go.AddComponent<Button>();
                Image* priced =
                    ui::AddImage(*ui::MakeFill("Priced", go.transform()), Color::white());
                Image* plain = ui::AddImage(*ui::MakeFill("Plain", go.transform()), Color::white());
                Image* lock = ui::AddImage(*ui::MakeFill("Lock", go.transform()), Color::white());
                GameObject* tag = ui::MakeFill("Tag", go.transform());
                Text* price = ui::AddText(*tag, "", 20);
                go.AddComponentWith<pet::ItemInShop>([&](pet::ItemInShop& c) {
                    c._body = body;
                    c._spriteWithPrice = priced;
                    c._spriteWithoutPrice = plain;
                    c._noClikcable = lock;
                    c._button = button;
                    c._buttonPrice = tag;
                    c._price = price;
                });
            }};
}

// A catalogue of `n` clothes: a third worn, a third owned, the rest for sale.
struct Shop {
    // Declared before the world so that it outlives it: members are destroyed in reverse order.
    PreferenceStore store;
    World world;
    // Both pointers refer to components that live in `world`, so they must not be used after it is
    // gone.
    pet::ShopGeneratePage* pages = nullptr;
    pet::ObjectManager* outfit = nullptr;

    explicit Shop(int n) {
        // Must come before the world's first step, so that the shop and the outfit read their
        // state from this store.
        PlayerPrefs::Use(&store);
        auto catalogue = std::make_shared<pet::ShopSO>();
        pet::PageSO page{"Clothes", pet::TypePage::Clothes, {}};
        for (int i = 0; i < n; ++i) {
            auto item = std::make_shared<pet::ItemShopSO>();
            item->Name = "Item" + std::to_string(i);
            // Prices run from 10 to 99 and repeat after 90 items.
            item->Price = 10 + i % 90;
            item->Template = {"Worn", [](GameObject&) {}};
            page.ItempPage.push_back(item);
            // The remainder picks the state: 0 stores 2 (worn), 1 stores 1 (owned), and 2 stores
            // nothing, which leaves the item for sale. With 60 items that makes 20 of each.
            if (i % 3 < 2) store.SetInt(pet::ItemKey(page.PageType, i), 2 - i % 3);
        }
        page.OnValidate();
        // Copies the page, so it has to be filled and validated by now. The items are shared
        // pointers, so the copy still refers to the same items.
        catalogue->PagesSO = {page};
        GameObject* canvas = world.CreateObject("Canvas");
        ui::MakeCanvas(*canvas, 0);
        GameObject* grid = ui::MakeFill("Grid", canvas->transform());
        pages = world.CreateObject("Pages")->AddComponentWith<pet::ShopGeneratePage>(
            [&](pet::ShopGeneratePage& g) {
                g._shopSO = catalogue;
                g._parent = grid;
                g._itemTemplate = Cell();
                g._emptyTemplate = {"Empty",
                                    [](GameObject& go) { UiLayout::EnsureRectTransform(go); }};
            });
        GameObject* pet = world.CreateObject("Pet");
        outfit = world.CreateObject("Outfit")->AddComponentWith<pet::ObjectManager>(
            [&](pet::ObjectManager& m) {
                // The outfit gets the same items in the same order as the shop page, so an index
                // means the same item in both.
                m._dataObjects = {{pet, {pet::TypePage::Clothes, page.ItempPage}, {}}};
            });
        world.Step(0.02);  // builds the grid and dresses the pet
    }
    // The destructor body runs before the members are destroyed, so PlayerPrefs is switched away
    // from `store` while it still exists.
    ~Shop() { PlayerPrefs::Use(nullptr); }
};

void BM_ShopRefresh(benchmark::State& state) {
    Shop shop(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        shop.pages->UpdateAllItem();
        shop.outfit->UpdateObject();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ShopRefresh)->Arg(60)->Arg(600)->Arg(6000);

void BM_ShopRefreshFloor(benchmark::State& state) {
    // Builds the full shop here too, so the floor reads a store with the same entries.
    Shop shop(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(state.range(0));
    // Keys are made ahead of the timed loop, which then measures the reads and not the building of
    // strings.
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back(pet::ItemKey(pet::TypePage::Clothes, i));
    for (auto _ : state) {
        int sum = 0;
        for (const std::string& key : keys) sum += PlayerPrefs::GetInt(key);
        // Keeps the sum in use, so the compiler cannot remove the reads.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ShopRefreshFloor)->Arg(60)->Arg(600)->Arg(6000);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv);
}
