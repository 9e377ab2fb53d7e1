#pragma once

#include <span>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/scene.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

// The hub's user interface: the menu, the store's controls and the loading window. Called while
// the hub scene is built; the scene's builder binds the buttons to its controllers.
namespace hub_hunt::hub_panels {

/// A game of the collection as the hub's games panel shows it: the button object, its label and
/// the scene it opens.
struct GameButton {
    const char* object;
    const char* label;
    const char* scene;
};
/// Every game's button, top to bottom.
std::span<const GameButton> Games();

struct Menu {
    engine::GameObject* canvas = nullptr;
    /// "GamesPanel", with one button per entry of `Games()`, in that order.
    engine::GameObject* games = nullptr;
    std::vector<engine::Button*> gameButtons;
    /// "ShopButton", "MoreGamesButton", "ServicesButton" (the services' page) and "MapButton"
    /// (the hunt, straight).
    engine::Button* shop = nullptr;
    engine::Button* more = nullptr;
    engine::Button* services = nullptr;
    engine::Button* map = nullptr;
    /// "BalancePanel", whose "MoneyText" shows the wallet.
    engine::GameObject* balance = nullptr;
    engine::Text* money = nullptr;
};

/// The menu's canvas "Canvas": the balance top left, the games panel on the right and the row of
/// buttons at the bottom.
Menu BuildMenu(engine::Scene& scene);

struct Store {
    /// "StorePanel", hidden: the arrows for colours and hats and the buy, wear and current
    /// markers (of which the customization shows one).
    engine::GameObject* panel = nullptr;
    engine::Button* prevColor = nullptr;
    engine::Button* nextColor = nullptr;
    engine::Button* prevHat = nullptr;
    engine::Button* nextHat = nullptr;
    engine::Button* buy = nullptr;
    engine::Text* price = nullptr;
    engine::Button* change = nullptr;
    engine::GameObject* current = nullptr;
    /// "StoreBackButton", hidden.
    engine::Button* back = nullptr;
    /// "CrystalShop", hidden: the notice that the coins do not reach; its button closes it.
    engine::GameObject* crystalShop = nullptr;
};

/// The store's controls on `canvas`, hidden until the walk there ends.
Store BuildStore(engine::Transform& canvas);

struct ReviewPanel {
    /// "ReviewPanel", hidden: the question after a won round, with "ReviewButton" and
    /// "NotReviewButton", which the scene's builder binds (each also closes the panel).
    engine::GameObject* panel = nullptr;
    engine::Button* review = nullptr;
    engine::Button* notNow = nullptr;
};

/// The review question on `canvas`, hidden until the review prompt shows it.
ReviewPanel BuildReviewPanel(engine::Transform& canvas);

/// The full-screen loading window "LoadingWindow" with its bar `bar`, on a canvas above
/// everything else; hidden.
engine::GameObject* BuildLoadingWindow(engine::Scene& scene, engine::Slider*& bar);

}  // namespace hub_hunt::hub_panels
