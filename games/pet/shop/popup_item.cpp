/*
 * Routes a tap on a shop cell to the right popup and stores what the player decides there.
 * `ShowPopup` remembers the item, key and cell, and the later handlers `OnBuy`, `OnTakeOff` and
 * `OnTakeOn` act on those, so it has to run first. The state per key is 0 or absent for not owned,
 * 1 for owned and 2 for worn.
 */
#include "games/pet/shop/popup_item.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/profile/wallet.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/text.h"
#include "games/pet/outfit/object_manager.h"

namespace pet {

using namespace engine;

void PopupItem::Start() {
    CheckGroups();
}

void PopupItem::CheckGroups() {
    if (!_catalogue) return;
    for (ExclusionSO& group : _exclusionSO) {
        // True when the item is on a page whose kind differs from the group's. `OnTakeOn` builds
        // keys from the group's kind, so such an item would give the key of a different item:
        // index 3 of Badges in a Clothes group would become "Clothes3".
        auto wrongKind = [&](const ItemRef& item) {
            for (const PageSO& page : _catalogue->PagesSO)
                if (page.PageType != group.PageType &&
                    std::find(page.ItempPage.begin(), page.ItempPage.end(), item) !=
                        page.ItempPage.end()) {
                    Log::Error(
                        fmt::format("[PopupItem] '{}' of a {} page is left out of a {} group",
                                    item ? item->Name : "", TypePageName(page.PageType),
                                    TypePageName(group.PageType)),
                        this);
                    return true;
                }
            return false;
        };
        std::erase_if(group.ItemShopSO, wrongKind);
    }
}

void PopupItem::OnEnable() {
    _links.clear();
    auto link = [this](Component* owner, Event<>& event, std::function<void()> handler) {
        _links.push_back({owner, &event, event.Subscribe(this, std::move(handler))});
    };
    if (PopupBuyItem* buy = _popupBuyItem.get()) link(buy, buy->ClickBuy, [this] { OnBuy(); });
    // These four share one backdrop, which fades with whichever closes. The code popup is not
    // among them, as it has its own.
    for (const Ref<PopupAnimate>* popup : {&_buyItem, &_noMoney, &_takeOffOn, &_content})
        if (PopupAnimate* p = popup->get())
            link(p, p->HidePopup, [this] {
                if (CanvasAnimation* backdrop = _canvasAnimation.get()) backdrop->Hide();
            });
    if (PopupTakeOffOn* t = _popupTakeOffOn.get()) {
        link(t, t->TakeOff, [this] { OnTakeOff(); });
        link(t, t->TakeOn, [this] { OnTakeOn(); });
    }
    // A second handler on the same event as in the loop above, so closing this popup both hides
    // the backdrop and dresses the pet.
    if (PopupAnimate* p = _takeOffOn.get())
        link(p, p->HidePopup, [this] {
            if (ObjectManager* m = _objectManager.get()) m->UpdateObject();
        });
}

void PopupItem::OnDisable() {
    // `event` points into the owner, so it may be used only while the owner still exists.
    for (const Link& l : _links)
        if (l.owner) l.event->Unsubscribe(l.id);
    _links.clear();
}

void PopupItem::ShowPopup(const ItemRef& item, const std::string& key, ItemInShop* cell) {
    if (!item) return;
    _itemShopSO = item;
    _saveData = key;
    _itemInShop = cell;
    const int state = PlayerPrefs::GetInt(key, 0);
    if (state == 1 || state == 2) {
        if (PopupAnimate* p = _takeOffOn.get()) p->Show();
        if (PopupTakeOffOn* t = _popupTakeOffOn.get()) t->SetValue(*item, state == 1);
    } else if (state == 0 && item->OnlyCode) {
        if (PopupAnimate* p = _codePopup.get()) {
            p->Show();
            if (Transform* first = p->transform().GetChild(0))
                if (Transform* name = first->Find("Name"))
                    if (auto* label = name->gameObject().GetComponent<Text>())
                        label->text = item->Name;
        }
        if (CanvasAnimation* backdrop = _codeCanvasAnimation.get()) backdrop->Show();
        // Returns early so that the shared backdrop below stays hidden behind the code notice.
        return;
    } else if (state == 0 && core::Wallet::GetValue() < item->Price) {
        if (PopupAnimate* p = _noMoney.get()) p->Show();
        if (PopupNoMoney* n = _popupNoMoney.get()) n->SetValue(*item);
    } else if (state == 0) {
        if (PopupAnimate* p = _buyItem.get()) p->Show();
        if (PopupBuyItem* b = _popupBuyItem.get()) {
            b->SetValue(*item);
            b->_saveData = key;
        }
    }
    if (CanvasAnimation* backdrop = _canvasAnimation.get()) backdrop->Show();
}

void PopupItem::OnBuy() {
    // Closes without `HidePopup`, because that event would hide the backdrop that the content
    // popup still needs.
    if (PopupAnimate* p = _buyItem.get()) p->HideNoEvent();
    if (PopupAnimate* p = _content.get()) p->Show();
    if (PopupContent* c = _popupContent.get(); c && _itemShopSO) c->SetValue(*_itemShopSO);
    // The coins are already paid in `PopupBuyItem::Buy`. The state is stored before `UpdateItem`
    // is raised, so listeners that read it find the item owned.
    PlayerPrefs::SetInt(_saveData, 1);
    UpdateItem.Raise();
}

void PopupItem::OnTakeOff() {
    PlayerPrefs::SetInt(_saveData, 1);
    if (ItemInShop* cell = _itemInShop.get()) cell->UpdateItem();
}

void PopupItem::OnTakeOn() {
    PlayerPrefs::SetInt(_saveData, 2);
    for (const ExclusionSO& group : _exclusionSO) {
        std::vector<std::string> worn;
        bool holdsIt = false;
        for (const ItemRef& item : group.ItemShopSO) {
            if (!item) continue;
            std::string key = ItemKey(group.PageType, item->Index);
            // Compares keys rather than items, so the match depends on `Index` being up to date.
            if (key == _saveData) holdsIt = true;
            if (PlayerPrefs::GetInt(key, 0) == 2) worn.push_back(std::move(key));
        }
        // A group that holds the new item keeps only it; any other keeps at most one.
        if (holdsIt || worn.size() >= 2)
            for (const std::string& key : worn) PlayerPrefs::SetInt(key, 1);
    }
    // The loop also resets the new item when a group holds it. With "Clothes0" worn and "Clothes3"
    // put on, both drop to 1, and this line brings "Clothes3" back to 2.
    PlayerPrefs::SetInt(_saveData, 2);
    if (ItemInShop* cell = _itemInShop.get()) cell->UpdateItem();
    UpdateItem.Raise();
}

}  // namespace pet
