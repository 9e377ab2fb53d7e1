#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/object/scene.h"

namespace pet {

/// The page kinds of the clothes shop; their names begin the item state keys.
enum class TypePage { Hairstyles = 0, Clothes = 1, Badges = 2, Decor = 3, Accessories = 4 };

/// "Hairstyles", "Clothes", "Badges", "Decor", "Accessories".
const char* TypePageName(TypePage type);

/// An item of the shop: its name, picture, price, whether only a promo code unlocks it, what is
/// put on the pet when it is worn and where, and its position in its page.
struct ItemShopSO {
    std::string Name;
    /// A sprite name, or empty for the item's colour alone.
    std::string Sprite;
    engine::Color Color = engine::Color::white();
    int Price = 0;
    bool OnlyCode = false;
    engine::Prefab Template;
    engine::Vector3 Position;
    /// Euler angles in degrees.
    engine::Vector3 Rotation;
    int Index = 0;
};
using ItemRef = std::shared_ptr<ItemShopSO>;

/// The stored state of an item: the page kind's name and the item's index ("Clothes3"); 0 or
/// absent not owned, 1 owned, 2 worn.
std::string ItemKey(TypePage type, int index);

struct PageSO {
    std::string Name;
    TypePage PageType = TypePage::Hairstyles;
    std::vector<ItemRef> ItempPage;

    /// Numbers the items by their place in the page, as editing the page does.
    void OnValidate();
};

struct ShopSO {
    std::vector<PageSO> PagesSO;
};

/// Items of one page kind of which at most one is worn.
struct ExclusionSO {
    TypePage PageType = TypePage::Hairstyles;
    std::vector<ItemRef> ItemShopSO;
};

/// The body variants of the pet.
enum class ClothesType { empty = 0, type1 = 1, type2 = 2 };

/// The items of one page kind that an outfit entry may put on.
struct ObjectSO {
    TypePage PageType = TypePage::Hairstyles;
    std::vector<ItemRef> ItemShopSO;
};

}  // namespace pet
