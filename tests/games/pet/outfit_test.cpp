/*
 * Checks which clothes count as worn, where their objects are placed and which body the pet shows.
 * The state lives in the store under the page kind plus the item's index, such as Clothes0, where
 * 2 means worn and 1 means taken off. PopupItem changes these states under exclusion groups.
 * ObjectManager reads them in UpdateObject and creates or removes the objects, and markers on
 * those objects make ClothesItem switch bodies. Tests therefore write the store first and call
 * UpdateObject after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "games/pet/outfit/clothes_item.h"
#include "games/pet/outfit/clothes_pf.h"
#include "games/pet/outfit/item_clothes_type.h"
#include "games/pet/outfit/object_manager.h"
#include "games/pet/shop/popup_item.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;
using namespace pet;

// The marker component is added only for a type other than empty, so a plain item has no influence
// on the body. The template's function captures the marker by value because it runs long after
// this call has returned.
ItemRef Worn(const std::string& name, int index, Vector3 position = {}, Vector3 rotation = {},
             ClothesType marker = ClothesType::empty) {
    auto item = std::make_shared<ItemShopSO>();
    item->Name = name;
    item->Index = index;
    item->Position = position;
    item->Rotation = rotation;
    item->Template = {
        name, [marker](GameObject& go) {
            if (marker != ClothesType::empty)
                go.AddComponentWith<ClothesPf>([&](ClothesPf& c) { c._clothesType = marker; });
        }};
    return item;
}

TEST_F(PetTest, PuttingOnTakesOffTheOthersOfEveryGroupThatHoldsIt) {
    ItemRef a = Worn("A", 0), b = Worn("B", 1), c = Worn("C", 2), d = Worn("D", 3),
            e = Worn("E", 4);
    auto* popup = world.CreateObject("PopupItem")->AddComponentWith<PopupItem>([&](PopupItem& p) {
        p._exclusionSO = {
            {TypePage::Decor, {a, b}}, {TypePage::Decor, {b, c}}, {TypePage::Decor, {d, e}}};
    });
    // B, at index 1, is the item put on in each row. In the third row it shares one group with A
    // and another with C, so both drop from 2 to 1. A state of 0 stays 0, since only worn items
    // are taken off.
    struct Row {
        std::vector<int> before;  // states of A..E
        std::vector<int> after;
    } rows[] = {
        {{2, 1, 0, 0, 0}, {1, 2, 0, 0, 0}},  // {A, B}: A worn, B put on
        {{1, 1, 0, 0, 0}, {1, 2, 0, 0, 0}},  // neither worn: only B changes
        {{2, 1, 2, 0, 0}, {1, 2, 1, 0, 0}},  // both groups of B let go of their others
        {{0, 1, 0, 2, 2}, {0, 2, 0, 1, 1}},  // a group without B with two worn clears them
        {{0, 1, 0, 2, 1}, {0, 2, 0, 2, 1}},  // ... with one worn keeps it
    };
    for (const Row& r : rows) {
        for (int i = 0; i < 5; ++i)
            store.SetInt("Decor" + std::to_string(i), r.before[static_cast<std::size_t>(i)]);
        popup->_saveData = "Decor1";
        popup->OnTakeOn();
        std::vector<int> after;
        for (int i = 0; i < 5; ++i) after.push_back(store.GetInt("Decor" + std::to_string(i)));
        EXPECT_EQ(after, r.after);
    }
}

TEST_F(PetTest, AGroupNamingAnItemOfAnotherPageKindIsLoggedAndLeftOut) {
    // Both items have index 0, so only the page kind tells their keys apart: Hairstyles0 and
    // Clothes0.
    ItemRef hat = Worn("Hat", 0), scarf = Worn("Scarf", 0);
    auto shop = std::make_shared<ShopSO>();
    shop->PagesSO = {{"Hair", TypePage::Hairstyles, {hat}},
                     {"Clothes", TypePage::Clothes, {scarf}}};
    auto* popup = world.CreateObject("PopupItem")->AddComponentWith<PopupItem>([&](PopupItem& p) {
        p._exclusionSO = {{TypePage::Hairstyles, {hat, scarf}}};
        p._catalogue = shop;
    });
    Step();
    EXPECT_EQ(popup->_exclusionSO[0].ItemShopSO, std::vector<ItemRef>{hat});
    EXPECT_TRUE(log.Has(LogLevel::Error, "'Scarf' of a Clothes page is left out"));
}

class OutfitTest : public PetTest {
protected:
    OutfitTest() {
        pet = world.CreateObject("Pet");
        slot = world.CreateObject("Slot", &pet->transform());
        // The offset makes local and world positions differ, so an item placed in world space
        // would fail the position check.
        slot->transform().localPosition = {5, 0, 0};
        // The type is copied into a new capture, t, because a structured binding cannot be
        // captured directly in C++17. The bodies are created before ClothesItem is added, so they
        // are already under the pet by then.
        for (auto [name, type] :
             {std::pair{"Plain", ClothesType::empty}, std::pair{"Jacket", ClothesType::type1},
              std::pair{"Suit", ClothesType::type2}})
            world.CreateObject(name, &pet->transform())
                ->AddComponentWith<ItemClothesType>(
                    [t = type](ItemClothesType& v) { v.ClothesType = t; });
        pet->AddComponentWith<ClothesItem>([&](ClothesItem& c) { c._cat = pet; });
    }
    ObjectManager* Manager(std::vector<ItemRef> items) {
        return world.CreateObject("Outfit")->AddComponentWith<ObjectManager>([&](ObjectManager& m) {
            m._dataObjects = {{slot, {TypePage::Clothes, items}, {}}};
        });
    }
    // Joins the names of all bodies that Find returns, and it relies on Find passing over inactive
    // objects. Two bodies showing at once would give PlainJacket and fail the comparison.
    std::string Body() {
        std::string shown;
        for (const char* name : {"Plain", "Jacket", "Suit"})
            if (world.Find(name)) shown += name;
        return shown;
    }
    GameObject* pet = nullptr;
    GameObject* slot = nullptr;
};

TEST_F(OutfitTest, AWornItemSitsAtItsPlaceUnderItsParentOnceAndGoesWhenTakenOff) {
    ItemRef cap = Worn("Cap", 0, {0, 1, 0}, {0, 90, 0});
    ItemRef tilted = Worn("Tilted", 1, {}, {90, 90, 0});
    store.SetInt("Clothes0", 2);
    store.SetInt("Clothes1", 2);
    ObjectManager* m = Manager({cap, tilted});
    Step();
    ASSERT_EQ(slot->transform().childCount(), 2);
    Transform* worn = slot->transform().GetChild(0);
    EXPECT_EQ(worn->localPosition, (Vector3{0, 1, 0}));
    // A turn of 90 degrees about y carries the forward axis from (0, 0, 1) to (1, 0, 0).
    Vector3 forward = worn->localRotation * Vector3{0, 0, 1};
    EXPECT_NEAR(forward.x, 1, 1e-5) << "a quarter turn about the vertical axis";
    EXPECT_NEAR(forward.z, 0, 1e-5);
    // About z, then x, then y: the forward axis tips down first, and the turn about y keeps it.
    Vector3 tip = slot->transform().GetChild(1)->localRotation * Vector3{0, 0, 1};
    EXPECT_NEAR(tip.y, -1, 1e-5);
    EXPECT_EQ(slot->transform().GetChild(1)->localRotation, Quaternion::Euler(90, 90, 0));
    // The states have not changed, so a repeated update must keep the two existing objects and not
    // add copies.
    m->UpdateObject();
    EXPECT_EQ(slot->transform().childCount(), 2) << "nothing more";

    store.SetInt("Clothes0", 1);
    m->UpdateObject();
    // The removed object leaves its parent only with the next frame, so the children are counted
    // after a step.
    Step();
    EXPECT_EQ(slot->transform().childCount(), 1);
    EXPECT_EQ(m->_dataObjects[0].KeyValuePairs.count("Clothes0"), 0u);
}

TEST_F(OutfitTest, TheFirstMarkedItemChoosesTheBodyAndTakingItOffChoosesAgain) {
    EXPECT_EQ(Body(), "Plain");
    ObjectManager* m = Manager({Worn("Jacket", 0, {}, {}, ClothesType::type1),
                                Worn("Suit", 1, {}, {}, ClothesType::type2)});
    store.SetInt("Clothes0", 2);
    m->UpdateObject();
    EXPECT_EQ(Body(), "Jacket");
    // Both items are worn now, but the body chosen by the jacket holds until the jacket is taken
    // off. The suit's marker, still present, then takes over, and Plain returns when no marker is
    // left.
    store.SetInt("Clothes1", 2);
    m->UpdateObject();
    EXPECT_EQ(Body(), "Jacket") << "the jacket was found first";
    store.SetInt("Clothes0", 1);
    m->UpdateObject();
    Step();
    EXPECT_EQ(Body(), "Suit");
    store.SetInt("Clothes1", 1);
    m->UpdateObject();
    Step();
    EXPECT_EQ(Body(), "Plain");
}

TEST_F(OutfitTest, MarkersWithoutALiveInstanceDoNothing) {
    // With the component gone, Instance tests false. The marked item must still be created and
    // removed normally, without a body to switch.
    DestroyImmediate(pet->GetComponent<ClothesItem>());
    EXPECT_FALSE(ClothesItem::Instance);
    ObjectManager* m = Manager({Worn("Jacket", 0, {}, {}, ClothesType::type1)});
    store.SetInt("Clothes0", 2);
    m->UpdateObject();
    store.SetInt("Clothes0", 1);
    m->UpdateObject();
    Step();
    EXPECT_EQ(slot->transform().childCount(), 0);
}

}  // namespace
}  // namespace pettest
