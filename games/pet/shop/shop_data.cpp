/*
 * Builds the keys under which item states are stored, from page kind and index: Clothes with 3
 * gives "Clothes3". Changing a name here would orphan saved states.
 */
#include "games/pet/shop/shop_data.h"

#include <string>

namespace pet {

const char* TypePageName(TypePage type) {
    switch (type) {
        case TypePage::Hairstyles:
            return "Hairstyles";
        case TypePage::Clothes:
            return "Clothes";
        case TypePage::Badges:
            return "Badges";
        case TypePage::Decor:
            return "Decor";
        case TypePage::Accessories:
            return "Accessories";
    }
    return "Hairstyles";
}

std::string ItemKey(TypePage type, int index) {
    return TypePageName(type) + std::to_string(index);
}

// Empty slots still count, so in a page of item, null, item the last gets index 2. Reordering a
// page therefore changes its items' keys.
void PageSO::OnValidate() {
    for (std::size_t i = 0; i < ItempPage.size(); ++i)
        if (ItempPage[i]) ItempPage[i]->Index = static_cast<int>(i);
}

}  // namespace pet
