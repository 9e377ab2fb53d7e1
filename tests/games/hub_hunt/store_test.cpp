/*
 * Drives the hub's store through its previews, prices, purchases and changes of look, then
 * compares the fixture's skin, the wallet, the stored profile and the analytics events. A test
 * loads a profile first and then calls OpenStore, which builds the scene around that skin. Preview
 * presses the arrows until the wanted look is up, and TryToBuy or ChangeSkinButton acts on it. The
 * later tests feed in a worn colour and a price list that do not match the colours on offer.
 */
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/text.h"
#include "games/hub_hunt/customization/buy_skins.h"
#include "games/hub_hunt/customization/character_customization.h"
#include "hub_fixture.h"

using namespace engine;

namespace {

// A colour or hat is known by its index here, and the profile stores those same indices. Index 2
// is blue and the crown.
const std::vector<Color> kColours = {Color::red(), Color::green(), Color::blue()};
const std::vector<std::string> kHats = {"NoHat", "Cap", "Crown"};
// Each price belongs to the colour at the same index, so blue costs 70. Index 0 costs nothing, in
// line with the part a new profile owns.
const std::vector<int> kColourPrices = {0, 40, 70};
const std::vector<int> kHatPrices = {0, 30, 90};

/// The store spot of a hub: a body in three colours, three hats, the buy, change and current
/// objects, the price label and the crystal shop.
class StoreTest : public hubtest::HubTest {
protected:
    // Every test loads its profile before calling this, because opening the store already reads
    // the worn look and may grant and store the free parts.
    void OpenStore() {
        world.CreateScene("Hub", [&](Scene& scene) {
            body = scene.CreateObject("Body")->AddComponent<ShapeRenderer>();
            // Gray is not among the colours on sale, so a body that is still gray shows that no
            // colour was applied.
            body->color = Color::gray();
            buyButton = scene.CreateObject("BuyButton");
            changeButton = scene.CreateObject("ChangeButton");
            current = scene.CreateObject("CurrentMarker");
            crystalShop = scene.CreateObject("CrystalShop");
            // Hidden from the start, so finding it active later means that a purchase attempt
            // opened it.
            crystalShop->SetActive(false);
            price = scene.CreateObject("PriceText")->AddComponent<Text>();
            price->text = "-";

            hub::Customization colours;
            colours.Renderers = {body};
            colours.Materials = kColours;
            hub::Customization hats;
            for (const std::string& name : kHats)
                hats.SubObjects.push_back(scene.CreateObject(name));

            GameObject* go = scene.CreateObject("Store");
            // Built before the controller, which is handed this pointer in its own setup below.
            buy = go->AddComponentWith<hub::BuySkins>([&](hub::BuySkins& b) {
                b._crystal_Shop = crystalShop;
                b._priceText = price;
                b.PriceForColor = kColourPrices;
                b.PriceForHat = kHatPrices;
            });
            controller = go->AddComponentWith<hub::CharacterCustomization>(
                [&](hub::CharacterCustomization& c) {
                    // The order matters: colours sit at index 0 and hats at index 1, where
                    // HatsShown looks for them.
                    c.Customizations = {colours, hats};
                    c.BuyButton = buyButton;
                    c.ChangeButton = changeButton;
                    c.CURRENTButton = current;
                    // The controller works on the fixture's own skin object, so tests can read
                    // ownership and the worn look from it directly.
                    c._currentSkin = &skin;
                    c._buySkins = buy;
                });
        });
    }

    std::vector<bool> HatsShown() const {
        std::vector<bool> out;
        for (const auto& hat : controller->Customizations[1].SubObjects)
            out.push_back(hat->activeSelf());
        return out;
    }
    // Joins the names of the active objects. "buy " and "change " keep their trailing space, so a
    // lone buy button reads "buy " and two active buttons would show up as a longer string.
    std::string Buttons() const {
        return std::string(buyButton->activeSelf() ? "buy " : "") +
               (changeButton->activeSelf() ? "change " : "") +
               (current->activeSelf() ? "current" : "");
    }
    // Presses the next buttons only, colour first and hat second, relying on the lists wrapping
    // round: from colour 2, colour 0 is one press away. An index outside the lists would never
    // match and the loop would not end, so callers pass listed ones.
    void Preview(int colour, int hat) {
        while (controller->PreviewColor() != colour) controller->NextMaterialButton();
        while (controller->PreviewHat() != hat) controller->NextHATButton();
    }

    ShapeRenderer* body = nullptr;
    GameObject* buyButton = nullptr;
    GameObject* changeButton = nullptr;
    GameObject* current = nullptr;
    GameObject* crystalShop = nullptr;
    Text* price = nullptr;
    hub::BuySkins* buy = nullptr;
    hub::CharacterCustomization* controller = nullptr;
};

// ---- the first look ---------------------------------------------------------------------------

TEST_F(StoreTest, NewProfileOwnsColourZeroAndHatZeroAndStoresThem) {
    LoadProfile();
    // Makes sure nothing was stored beforehand, so the lists read back below were written by
    // opening the store.
    ASSERT_FALSE(store.HasKey(core::DataJSON::Key));
    OpenStore();
    EXPECT_EQ(skin.AvaliableMaterials, std::vector<int>{0});
    EXPECT_EQ(skin.AvaliableHats, std::vector<int>{0});
    auto stored = StoredSkins();
    EXPECT_EQ(Values(stored["AvaliableMaterials"]), std::vector<int>{0});
    EXPECT_EQ(Values(stored["AvaliableHats"]), std::vector<int>{0});
    EXPECT_EQ(body->color, Color::red());
    EXPECT_EQ(HatsShown(), (std::vector<bool>{true, false, false}));
}

TEST_F(StoreTest, AProfileThatOwnsEitherWornPartIsGrantedNothing) {
    struct Row {
        std::vector<int> materials, hats;
    };
    // The worn look is colour 1 with hat 2 in both rows. The first row owns just that colour and
    // the second just that hat, and either one is enough to stop a grant of the missing part.
    for (const Row& row : {Row{{1}, {}}, Row{{}, {2}}}) {
        StoreProfile(100, row.materials, row.hats, 1, 2);
        LoadProfile();
        OpenStore();
        // Beside the free colour and hat, which every stored profile owns.
        auto withFree = [](std::vector<int> owned) {
            owned.insert(owned.begin(), 0);
            return owned;
        };
        EXPECT_EQ(skin.AvaliableMaterials, withFree(row.materials));
        EXPECT_EQ(skin.AvaliableHats, withFree(row.hats));
        EXPECT_EQ(body->color, Color::green());
        EXPECT_EQ(HatsShown(), (std::vector<bool>{false, false, true}));
        world.UnloadSceneAsync("Hub");
        // Gives the asynchronous unload a frame before the next row creates a scene with the same
        // name.
        world.Step(0.02);
    }
}

// ---- prices and buttons -----------------------------------------------------------------------

TEST_F(StoreTest, PriceIsWhatTheLookLacksAndOwnedLooksOfferTheChange) {
    StoreProfile(100, {0, 2}, {0, 1}, 0, 0);
    LoadProfile();
    OpenStore();
    struct Row {
        int colour, hat;
        std::string buttons;
        std::string priceText;
    };
    // The rows run in order on one store, and the last depends on the one before it: moving from
    // colour 1 to colour 2 with hat 1 reaches an owned look, so the label still reads 40.
    const Row rows[] = {
        {1, 2, "buy ", "130"},    // neither owned: both prices
        {2, 2, "buy ", "90"},     // colour owned: the hat's price
        {1, 1, "buy ", "40"},     // hat owned: the colour's price
        {2, 1, "change ", "40"},  // both owned: the last price stays
    };
    for (const Row& row : rows) {
        Preview(row.colour, row.hat);
        world.Step(0.02);
        EXPECT_EQ(Buttons(), row.buttons) << row.colour << "," << row.hat;
        EXPECT_EQ(price->text, row.priceText) << row.colour << "," << row.hat;
    }
    // Back on the worn look only the marker shows, whatever the arrows left.
    Preview(0, 0);
    world.Step(0.02);
    EXPECT_EQ(Buttons(), "current");
}

TEST_F(StoreTest, GoingBackToTheWornLookKeepsTheLastPrice) {
    StoreProfile(100, {0}, {0}, 0, 0);
    LoadProfile();
    OpenStore();
    Preview(2, 1);
    // Colour 2 costs 70 and hat 1 costs 30, neither of them owned.
    ASSERT_EQ(price->text, "100");
    controller->LoadDefaultCharacter();
    EXPECT_EQ(controller->PreviewColor(), 0);
    EXPECT_EQ(controller->PreviewHat(), 0);
    EXPECT_EQ(body->color, Color::red());
    EXPECT_EQ(HatsShown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(price->text, "100");
}

// ---- buying and wearing ----------------------------------------------------------------------

TEST_F(StoreTest, BuyingPaysOnceWearsStoresAndLogsTheLook) {
    StoreProfile(500, {0}, {0}, 0, 0);
    LoadProfile();
    OpenStore();
    int coinUpdates = 0;
    // Subscribed after the store has opened, so the count covers the purchase and not the setup.
    buy->CoinUpdated.Subscribe([&] { ++coinUpdates; });
    Preview(2, 1);
    LogCapture log;
    buy->TryToBuy();

    EXPECT_EQ(core::Wallet::GetValue(), 500 - 70 - 30);
    EXPECT_EQ(coinUpdates, 1);
    EXPECT_EQ(skin.AvaliableMaterials, (std::vector<int>{0, 2}));
    EXPECT_EQ(skin.AvaliableHats, (std::vector<int>{0, 1}));
    EXPECT_EQ(skin.CurrentMaterial, 2);
    EXPECT_EQ(skin.CurrentHat, 1);
    // The worn indices are kept twice, under their own integer keys and inside the profile's JSON.
    // The default of -1 tells a missing key from a stored index 0.
    EXPECT_EQ(store.GetInt("CurrentMaterial", -1), 2);
    EXPECT_EQ(store.GetInt("CurrentHat", -1), 1);
    auto stored = nlohmann::json::parse(store.GetString(core::DataJSON::Key));
    EXPECT_EQ(stored["Money"], 400);
    EXPECT_EQ(Values(stored["SkinInfo"]["AvaliableMaterials"]), (std::vector<int>{0, 2}));
    EXPECT_EQ(Values(stored["SkinInfo"]["AvaliableHats"]), (std::vector<int>{0, 1}));
    EXPECT_EQ(stored["SkinInfo"]["CurrentMaterial"], 2);
    EXPECT_EQ(stored["SkinInfo"]["CurrentHat"], 1);

    ASSERT_EQ(analytics.events.size(), 2u);
    // The event for a colour is named after its printed components, here those of blue, and the
    // event for a hat after its object's name.
    EXPECT_EQ(analytics.events[0].name, "Buy_MaterialRGBA(0.000, 0.000, 1.000, 1.000)");
    EXPECT_EQ(analytics.events[1].name, "Buy_HatCap");
    EXPECT_TRUE(log.Has(LogLevel::Info, "Buy_MaterialRGBA(0.000, 0.000, 1.000, 1.000)"));

    // The bought look is now the worn one, so after a frame the marker replaces the buy button.
    world.Step(0.02);
    EXPECT_EQ(Buttons(), "current");
    EXPECT_FALSE(crystalShop->activeSelf());
}

TEST_F(StoreTest, ShortBalanceOnlyShowsTheCrystalShop) {
    StoreProfile(99, {0}, {0}, 0, 0);
    LoadProfile();
    OpenStore();
    // The whole stored text is kept for comparison, so a change to any part of the profile would
    // show.
    std::string before = store.GetString(core::DataJSON::Key);
    Preview(2, 2);
    // 70 for the colour and 90 for the hat make 160, more than the balance of 99.
    ASSERT_EQ(price->text, "160");
    buy->TryToBuy();
    EXPECT_TRUE(crystalShop->activeSelf());
    EXPECT_EQ(core::Wallet::GetValue(), 99);
    EXPECT_EQ(skin.AvaliableMaterials, std::vector<int>{0});
    EXPECT_EQ(skin.CurrentMaterial, 0);
    EXPECT_FALSE(store.HasKey("CurrentMaterial"));
    EXPECT_EQ(store.GetString(core::DataJSON::Key), before);
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(StoreTest, WearingAnOwnedLookCostsNothingAndStillLogsIt) {
    StoreProfile(50, {0, 1}, {0, 2}, 0, 0);
    LoadProfile();
    OpenStore();
    Preview(1, 2);
    world.Step(0.02);
    ASSERT_EQ(Buttons(), "change ");
    controller->ChangeSkinButton();
    EXPECT_EQ(core::Wallet::GetValue(), 50);
    EXPECT_EQ(skin.AvaliableMaterials, (std::vector<int>{0, 1}));
    EXPECT_EQ(skin.CurrentMaterial, 1);
    EXPECT_EQ(skin.CurrentHat, 2);
    EXPECT_EQ(store.GetInt("CurrentHat", -1), 2);
    // Wearing raises events with the same names as buying does, so a "Buy_" event alone does not
    // prove that crystals were spent.
    EXPECT_EQ(analytics.Count("Buy_MaterialRGBA(0.000, 1.000, 0.000, 1.000)"), 1);
    EXPECT_EQ(analytics.Count("Buy_HatCrown"), 1);
}

// ---- stored data outside the lists ------------------------------------------------------------

TEST_F(StoreTest, TamperedWornColourLeavesTheLookAndCannotBeBoughtOrWorn) {
    StoreProfile(500, {}, {}, 99, 0);
    LoadProfile();
    // Capturing starts before the store opens, because the warning about colour 99 is logged
    // during opening.
    LogCapture log;
    OpenStore();
    EXPECT_EQ(body->color, Color::gray()) << "the built look stays";
    EXPECT_TRUE(log.Has(LogLevel::Warning, "colour 99"));
    EXPECT_EQ(skin.AvaliableMaterials, std::vector<int>{0}) << "99 is never granted";
    EXPECT_EQ(skin.AvaliableHats, std::vector<int>{0});
    EXPECT_FALSE(controller->PreviewIsValid());

    // With an invalid preview both actions must leave the balance, the worn index and the events
    // as they were.
    buy->TryToBuy();
    controller->ChangeSkinButton();
    EXPECT_EQ(core::Wallet::GetValue(), 500);
    EXPECT_EQ(skin.CurrentMaterial, 99);
    EXPECT_TRUE(analytics.events.empty());

    // The arrows bring the preview back into the list, where everything works again.
    controller->NextMaterialButton();
    // One press takes the preview from 99 to the first colour rather than to 100.
    EXPECT_EQ(controller->PreviewColor(), 0);
    EXPECT_EQ(body->color, Color::red());
    // The free colour is owned already: it is worn, not bought.
    EXPECT_TRUE(changeButton->activeSelf());
    EXPECT_FALSE(buyButton->activeSelf());
    controller->ChangeSkinButton();
    EXPECT_EQ(skin.CurrentMaterial, 0);
    EXPECT_EQ(skin.AvaliableMaterials, std::vector<int>{0});
    EXPECT_EQ(core::Wallet::GetValue(), 500);
}

TEST_F(StoreTest, APriceListShorterThanTheColoursMakesThoseLooksUnpurchasable) {
    LoadProfile();
    OpenStore();
    // Two prices now serve three colours, so index 2 has none. Colour 1, which the preview passes
    // on its way, still costs 40.
    buy->PriceForColor = {0, 40};
    LogCapture log;
    Preview(2, 0);
    EXPECT_FALSE(buyButton->activeSelf());
    EXPECT_FALSE(changeButton->activeSelf());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no price"));
}

}  // namespace
