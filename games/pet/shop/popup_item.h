#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/shop/item_in_shop.h"
#include "games/pet/shop/popup_animate.h"
#include "games/pet/shop/popup_buy_item.h"
#include "games/pet/shop/popup_content.h"
#include "games/pet/shop/popup_no_money.h"
#include "games/pet/shop/popup_take_off_on.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

class ObjectManager;

/// What a tap on a shop cell opens, from the item's stored state and the wallet: take off or put
/// on (owned), the code-only notice (with its own backdrop), not enough coins, or the buy
/// confirmation; after a purchase the item received. Putting an item on takes off the other
/// worn items of every exclusion group that holds it (a group without it still takes off all of
/// its worn items when two or more are worn); the pet is dressed when the take-off / put-on popup
/// closes. `UpdateItem` is raised after a purchase and a put-on.
///
/// At start each exclusion group is checked against the catalogue: an item that sits on a page
/// of another kind is logged and left out of the group.
class PopupItem : public engine::Component {
public:
    engine::Event<> UpdateItem;
    engine::Ref<CanvasAnimation> _canvasAnimation;
    engine::Ref<PopupAnimate> _codePopup;
    engine::Ref<CanvasAnimation> _codeCanvasAnimation;
    engine::Ref<PopupAnimate> _buyItem;
    engine::Ref<PopupBuyItem> _popupBuyItem;
    engine::Ref<PopupAnimate> _noMoney;
    engine::Ref<PopupNoMoney> _popupNoMoney;
    engine::Ref<PopupAnimate> _takeOffOn;
    engine::Ref<PopupTakeOffOn> _popupTakeOffOn;
    engine::Ref<PopupAnimate> _content;
    engine::Ref<PopupContent> _popupContent;
    engine::Ref<ObjectManager> _objectManager;
    std::vector<ExclusionSO> _exclusionSO;
    /// The catalogue the groups are checked against.
    std::shared_ptr<const ShopSO> _catalogue;

    ItemRef _itemShopSO;
    std::string _saveData;
    engine::Ref<ItemInShop> _itemInShop;

    void ShowPopup(const ItemRef& itemShopSO, const std::string& saveData, ItemInShop* itemInShop);
    void OnBuy();
    void OnTakeOff();
    void OnTakeOn();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckGroups();

    // A subscription to an event of another component, dropped while that one is alive.
    struct Link {
        engine::Ref<engine::Component> owner;
        engine::Event<>* event;
        int id;
    };
    std::vector<Link> _links;
};

}  // namespace pet
