/*
 * Builds the cells of the whole catalogue once, then turns pages by switching cells on and off.
 * `Generate` fills `_pages` and `_pagesName` in step, so `_index` picks the same page in both. The
 * arrows move `_index`, hide everything and show one page. A tap on a cell opens the popup, and
 * the popup's `UpdateItem` event leads back to a refresh of the cells.
 */
#include "games/pet/shop/shop_generate_page.h"

#include <set>

#include <fmt/format.h>

#include "engine/ui/rect_transform.h"
#include "games/pet/shop/popup_item.h"

namespace pet {

using namespace engine;

void ShopGeneratePage::Start() {
    if (PopupItem* popup = _popupItem.get())
        popup->UpdateItem.Subscribe(this, [this] { UpdateAllItem(); });
    // New cells are not switched off by `Generate`, and pages share the same positions, so all are
    // hidden before one page is shown.
    Generate();
    HideAll();
    ShowPage();
}

void ShopGeneratePage::OnEnable() {
    if (Button* b = _leftButton.get()) _left = b->onClick.Subscribe(this, [this] { Left(); });
    if (Button* b = _rightButton.get()) _right = b->onClick.Subscribe(this, [this] { Right(); });
}

void ShopGeneratePage::OnDisable() {
    // An id of -1 means nothing is subscribed; resetting to it keeps a second disable from
    // unsubscribing twice.
    if (Button* b = _leftButton.get(); b && _left >= 0) b->onClick.Unsubscribe(_left);
    if (Button* b = _rightButton.get(); b && _right >= 0) b->onClick.Unsubscribe(_right);
    _left = _right = -1;
}

void ShopGeneratePage::Place(GameObject& cell, int slot) const {
    auto* rt = cell.GetComponent<RectTransform>();
    // Must come before the `%` and `/` below, which cannot take zero columns; the cell then keeps
    // its template position.
    if (!rt || _columns <= 0) return;
    // Fills row by row. With the default layout slot 5 is column 1, row 1: x = -345 + 230 = -115,
    // y = 230 - 230 = 0.
    rt->anchoredPosition = {_firstCell.x + static_cast<float>(slot % _columns) * _cellStep.x,
                            _firstCell.y + static_cast<float>(slot / _columns) * _cellStep.y};
}

void ShopGeneratePage::Generate() {
    _pages.clear();
    _pagesName.clear();
    _itemInShops.clear();
    _countPage = 0;
    if (!_shopSO) return;
    GameObject* parentObject = _parent.get();
    Transform* parent = parentObject ? &parentObject->transform() : nullptr;
    // One set for the whole catalogue, because pages of the same kind share their keys: index 0 in
    // two Badges pages gives "Badges0" twice.
    std::set<std::string> keys;
    for (const PageSO& page : _shopSO->PagesSO) {
        std::vector<Ref<GameObject>> cells;
        int slot = 0;
        for (const ItemRef& item : page.ItempPage) {
            if (!item) continue;
            std::string key = ItemKey(page.PageType, item->Index);
            if (!keys.insert(key).second) {
                Log::Error(fmt::format("[ShopGeneratePage] '{}' has the state key {} of an "
                                       "earlier item: it is left out",
                                       item->Name, key),
                           this);
                continue;
            }
            GameObject* go = Instantiate(_itemTemplate, parent);
            auto* cell = go ? go->GetComponent<ItemInShop>() : nullptr;
            if (!cell) {
                Log::Error("[ShopGeneratePage] the item cell template makes no cell", this);
                if (go) Destroy(go);
                continue;
            }
            go->SetName("Cell_" + key);
            // The slot advances only for a cell that was made, so skipped items leave no gap.
            Place(*go, slot++);
            cell->SetValue(item, key);
            cells.push_back(go);
            _itemInShops.push_back(cell);
            // The handle is copied and read at each tap, so a popup destroyed meanwhile is passed
            // over.
            Ref<PopupItem> popup = _popupItem;
            cell->Click.Subscribe(this,
                                  [popup](const ItemRef& i, const std::string& k, ItemInShop* c) {
                                      if (PopupItem* p = popup.get()) p->ShowPopup(i, k, c);
                                  });
        }
        // With 5 item cells and `_countItem` 12, slots 5 to 11 are padded. A page of 14 gets no
        // padding and runs on into a fourth row.
        for (int n = slot; n < _countItem; ++n) {
            GameObject* empty = Instantiate(_emptyTemplate, parent);
            if (!empty) continue;
            Place(*empty, n);
            cells.push_back(empty);
        }
        // Added even for a page without items, which keeps names and cell lists aligned.
        _pagesName.push_back(page.Name);
        _pages.push_back(std::move(cells));
    }
    _countPage = static_cast<int>(_pages.size());
}

void ShopGeneratePage::HideAll() {
    for (auto& page : _pages)
        for (auto& cell : page)
            if (GameObject* c = cell.get()) c->SetActive(false);
}

void ShopGeneratePage::ShowPage() {
    // Also covers an empty catalogue, where `_countPage` is 0 and no index is in range.
    if (_index < 0 || _index >= _countPage) return;
    for (auto& cell : _pages[static_cast<std::size_t>(_index)])
        if (GameObject* c = cell.get()) c->SetActive(true);
    if (Text* t = _text.get()) t->text = _pagesName[static_cast<std::size_t>(_index)];
}

void ShopGeneratePage::Left() {
    // Without pages the wrap below would set `_index` to -1.
    if (_countPage == 0) return;
    _index = _index == 0 ? _countPage - 1 : _index - 1;
    HideAll();
    ShowPage();
}

void ShopGeneratePage::Right() {
    if (_countPage == 0) return;
    _index = _index == _countPage - 1 ? 0 : _index + 1;
    HideAll();
    ShowPage();
}

void ShopGeneratePage::UpdateAllItem() {
    // Hidden pages are refreshed too, since `ShowPage` only activates cells and does not update
    // them.
    for (auto& ref : _itemInShops)
        if (ItemInShop* cell = ref.get()) cell->UpdateItem();
}

}  // namespace pet
