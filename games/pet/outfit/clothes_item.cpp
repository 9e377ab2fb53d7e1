/*
 * Chooses which body variant is shown, driven by clothes markers that report when they are enabled
 * or destroyed. Markers find the chooser through the shared Instance and do nothing while it is
 * empty.
 */
#include "games/pet/outfit/clothes_item.h"

#include "games/pet/outfit/clothes_pf.h"

namespace pet {

using namespace engine;

void ClothesItem::Awake() {
    Instance = this;
    _itemClothesTypes.clear();
    if (GameObject* cat = _cat.get())
        for (ItemClothesType* variant : cat->GetComponentsInChildren<ItemClothesType>(false))
            _itemClothesTypes.push_back(variant);
    // The variants are gathered before this first call starts deactivating them, and later calls
    // reuse the list.
    CheckClothes(ClothesType::empty);
}

void ClothesItem::OnDestroy() {
    _itemClothesTypes.clear();
    // A newer instance may have taken over the handle, which must then be left alone.
    if (Instance.get() == this) Instance.Reset();
}

void ClothesItem::CheckClothes(ClothesType clothesType, const Component* leaving) {
    ClothesType chosen = clothesType;
    for (ClothesPf* marker : gameObject().GetComponentsInChildren<ClothesPf>(false))
        if (marker != leaving && marker->isActiveAndEnabled()) {
            chosen = marker->ClothesType();
            break;
        }
    for (auto& ref : _itemClothesTypes)
        if (ItemClothesType* variant = ref.get())
            variant->gameObject().SetActive(variant->ClothesType == chosen);
}

void ClothesPf::OnEnable() {
    if (ClothesItem* item = ClothesItem::Instance.get()) item->CheckClothes(_clothesType);
}

// The marker passes itself because the search may still find it while it is being destroyed.
// Another active marker then decides, or else the empty type.
void ClothesPf::OnDestroy() {
    if (ClothesItem* item = ClothesItem::Instance.get())
        item->CheckClothes(ClothesType::empty, this);
}

}  // namespace pet
