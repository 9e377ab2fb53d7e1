#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "games/pet/shop/item_in_shop.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

class PopupItem;

/// The shop's grid: every page's cells are made once at start under one parent, `_countItem` to
/// a page (item cells, then empty ones), and only the current page's cells are active; the arrows
/// turn the pages round. A cell is named "Cell_" and its item's state key.
///
/// At start the catalogue is checked: an item whose state key another item already has is
/// logged and left out. An empty catalogue shows no page.
class ShopGeneratePage : public engine::Component {
public:
    std::shared_ptr<const pet::ShopSO> _shopSO;
    int _countItem = 12;
    engine::Ref<engine::GameObject> _parent;
    engine::Prefab _emptyTemplate;
    /// Its object carries an `ItemInShop`.
    engine::Prefab _itemTemplate;
    engine::Ref<PopupItem> _popupItem;
    engine::Ref<engine::Button> _leftButton;
    engine::Ref<engine::Button> _rightButton;
    engine::Ref<engine::Text> _text;
    /// Where the cells of a page sit: `_columns` across, `_cellStep` apart from the first.
    int _columns = 4;
    engine::Vector2 _cellStep{230, -230};
    engine::Vector2 _firstCell{-345, 230};

    std::vector<std::vector<engine::Ref<engine::GameObject>>> _pages;
    std::vector<std::string> _pagesName;
    int _countPage = 0;
    int _index = 0;
    std::vector<engine::Ref<ItemInShop>> _itemInShops;

    const pet::ShopSO* ShopSO() const { return _shopSO.get(); }
    void UpdateAllItem();
    void Left();
    void Right();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Generate();
    void HideAll();
    void ShowPage();
    void Place(engine::GameObject& cell, int slot) const;

    int _left = -1;
    int _right = -1;
};

}  // namespace pet
