/*
 * Builds the hub's menu, store controls, review question and loading window out of UI kit calls,
 * and returns pointers to the parts that the caller has to bind or update. Positions are offsets
 * from an anchor given as fractions of the parent, so each group keeps to its corner or edge. The
 * store, its coin notice and the review question are built active and switched off at the end.
 * Apart from the notice's own close button, the code here attaches no click handlers, so the other
 * buttons do nothing until the caller binds them.
 */
#include "games/hub_hunt/scenes/hub_panels.h"

#include <string>

#include "core/scene/loading_window.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_kit.h"
#include "games/hub_hunt/menu/money_in_menu.h"
#include "games/hub_hunt/scenes/hunt_scene.h"
#include "games/scene_names.h"

namespace hub_hunt::hub_panels {

using namespace engine;

namespace {

// The last value is alpha: 215 of 255 lets a little of the scene show through the panels.
const Color kPanel = Color::FromRGB(20, 24, 40, 215);
const Color kGameButton = Color::FromRGB(70, 130, 220);
const Color kStoreColor = Color::FromRGB(236, 160, 40);
const Color kGreen = Color::FromRGB(60, 170, 90);
const Color kGold = Color::FromRGB(255, 214, 64);

// The scenes are the games' own names, so a game's build-list row and its button agree.
const GameButton kGames[] = {
    {"HuntButton", "Crew Hunt", kHuntScene},
    {"ArenaButton", "Bot Arena", games::kArenaScene},
    {"SortButton", "Box Sort", games::kSortScene},
    {"PetButton", "Pet Care", games::kPetScene},
    {"RingButton", "Ring Game", games::kRingScene},
    {"RunnerButton", "Zig-Zag", games::kRunnerScene},
    {"WheelButton", "Fortune Wheel", games::kWheelScene},
};

// Gives the hub's buttons one common look, with a short 0.05 colour fade. An empty label suits a
// button that gets its own texts afterwards, as the store's buy button does.
Button* SmallButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                    Vector2 size, const std::string& label, Color color) {
    Button* b = ui::MakeButton(name, parent, anchor, position, size, label, color);
    b->colors.fadeDuration = 0.05f;
    return b;
}

// Makes the notice as a full-size dark layer, two thirds opaque (170 of 255), with a box in the
// middle. It closes itself, so whoever shows it only has to activate the returned object.
GameObject* BuildCrystalShop(Transform& canvas) {
    GameObject* panel = ui::MakeFill("CrystalShop", canvas);
    ui::AddImage(*panel, Color::FromRGB(0, 0, 0, 170));
    GameObject* box =
        ui::MakeRect("CrystalShopBox", panel->transform(), {0.5f, 0.5f}, {0, 0}, {900, 480});
    ui::AddImage(*box, Color::FromRGB(40, 46, 80));
    ui::AddText(
        *ui::MakeRect("CrystalShopTitle", box->transform(), {0.5f, 1}, {0, -90}, {820, 100}),
        "Not enough coins", 64, kGold);
    ui::AddText(
        *ui::MakeRect("CrystalShopText", box->transform(), {0.5f, 0.5f}, {0, 10}, {820, 120}),
        "Play a game to earn more crystals and coins.", 38, Color::white());
    Button* close = SmallButton("CrystalShopClose", box->transform(), {0.5f, 0}, {0, 90},
                                {320, 110}, "OK", kGreen);
    // The handler keeps a Ref and checks it on each click rather than holding the raw panel
    // pointer.
    Ref<GameObject> self = panel;
    close->onClick.Subscribe(close, [self] {
        if (GameObject* p = self.get()) p->SetActive(false);
    });
    panel->SetActive(false);
    return panel;
}

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it. Its
// indexes match those of Menu::gameButtons, which BuildMenu() fills from the same array.
std::span<const GameButton> Games() {
    return kGames;
}

Menu BuildMenu(Scene& scene) {
    Menu menu;
    menu.canvas = ui::MakeCanvas(scene, "Canvas");
    Transform& ct = menu.canvas->transform();

    // Anchored to the top left corner: 400 by 100 centred at (230, -70) leaves 30 free on the left
    // and 20 above.
    menu.balance = ui::MakeRect("BalancePanel", ct, {0, 1}, {230, -70}, {400, 100});
    ui::AddImage(*menu.balance, kPanel);
    GameObject* coin =
        ui::MakeRect("Coin", menu.balance->transform(), {0, 0.5f}, {60, 0}, {64, 64});
    ui::AddImage(*coin, kGold)->sprite = "circle";
    menu.money = ui::AddText(
        *ui::MakeRect("MoneyText", menu.balance->transform(), {0.5f, 0.5f}, {40, 0}, {280, 90}),
        "0", 60, kGold, TextAnchor::MiddleLeft);
    // A balance of any length is shown whole, smaller when it must be.
    menu.money->resizeTextForBestFit = true;
    // The upper bound equals the font size given above, so a short balance keeps its normal size
    // and only a long one shrinks, down to 20.
    menu.money->resizeTextMinSize = 20;
    menu.money->resizeTextMaxSize = 60;
    // The component gets its text through the callback, so MoneyText has to be created first.
    menu.balance->AddComponentWith<hub::MoneyInMenu>(
        [&](hub::MoneyInMenu& m) { m.MoneyText = menu.money; });

    menu.games = ui::MakeRect("GamesPanel", ct, {1, 0.5f}, {-250, 0}, {440, 1000});
    ui::AddImage(*menu.games, kPanel);
    for (std::size_t i = 0; i < std::size(kGames); ++i) {
        // Offsets run from the panel's middle: the first button sits at 400 and the seventh at 400
        // - 6 * 130 = -380. A step of 130 leaves 20 between buttons 110 high. An eighth entry
        // would land at -510, beyond the panel's half height of 500, so a longer list needs a
        // smaller step or a taller panel.
        float y = 400 - static_cast<float>(i) * 130;
        menu.gameButtons.push_back(SmallButton(kGames[i].object, menu.games->transform(),
                                               {0.5f, 0.5f}, {0, y}, {380, 110}, kGames[i].label,
                                               kGameButton));
    }
    // The bottom row is placed by hand from the left corner. Each x is a button's centre: the
    // store button covers 40 to 360 and the next one 390 to 690, so changing a width means moving
    // its neighbours too.
    menu.shop = SmallButton("ShopButton", ct, {0, 0}, {200, 110}, {320, 130}, "Store", kStoreColor);
    menu.more = SmallButton("MoreGamesButton", ct, {0, 0}, {540, 110}, {300, 110}, "More games",
                            Color::FromRGB(110, 90, 170));
    // The ads, consent, notification and rating services on a page of their own.
    menu.services = SmallButton("ServicesButton", ct, {0, 0}, {860, 110}, {300, 110},
                                "Ads & extras", Color::FromRGB(90, 110, 130));
    // The ship's map: straight into the crew hunt, without the menu's sound.
    menu.map = SmallButton("MapButton", ct, {0, 0}, {1180, 110}, {300, 110}, "Ship map",
                           Color::FromRGB(60, 140, 150));
    return menu;
}

// The controls sit under the store panel, but the back button and the coin notice are direct
// children of `ct`. Toggling the panel therefore leaves those two as they are, and each must be
// shown and hidden separately.
Store BuildStore(Transform& ct) {
    Store s;
    s.panel = ui::MakeFill("StorePanel", ct);
    Transform& sp = s.panel->transform();
    s.prevColor =
        SmallButton("PrevColorButton", sp, {0.5f, 0.5f}, {-360, -40}, {140, 140}, "<", kGameButton);
    s.nextColor =
        SmallButton("NextColorButton", sp, {0.5f, 0.5f}, {360, -40}, {140, 140}, ">", kGameButton);
    ui::AddText(*ui::MakeRect("ColorLabel", sp, {0.5f, 0.5f}, {-360, -150}, {260, 60}), "Colour",
                40, Color::white());
    s.prevHat = SmallButton("PrevHatButton", sp, {0.5f, 0.5f}, {-360, 250}, {140, 140}, "<",
                            Color::FromRGB(150, 90, 200));
    s.nextHat = SmallButton("NextHatButton", sp, {0.5f, 0.5f}, {360, 250}, {140, 140}, ">",
                            Color::FromRGB(150, 90, 200));
    ui::AddText(*ui::MakeRect("HatLabel", sp, {0.5f, 0.5f}, {-360, 140}, {260, 60}), "Hat", 40,
                Color::white());
    // Made without a label because it carries two texts side by side, the fixed "Buy" and the
    // price, which is returned so that it can be rewritten for each item.
    s.buy = SmallButton("BuyButton", sp, {0.5f, 0.5f}, {0, -380}, {420, 130}, "", kGreen);
    ui::AddText(*ui::MakeRect("BuyLabel", s.buy->transform(), {0.5f, 0.5f}, {-90, 0}, {200, 110}),
                "Buy", 52, Color::white());
    s.price = ui::AddText(
        *ui::MakeRect("PriceText", s.buy->transform(), {0.5f, 0.5f}, {90, 0}, {200, 110}), "0", 52,
        kGold);
    s.buy->gameObject().SetActive(false);
    s.change =
        SmallButton("ChangeButton", sp, {0.5f, 0.5f}, {0, -380}, {420, 130}, "Wear", kGameButton);
    s.change->gameObject().SetActive(false);
    // Buy, wear and this marker share one place and size, so only one should be active at a time.
    // The two buttons start inactive and the marker stays active inside the hidden panel.
    s.current = ui::MakeRect("CurrentMarker", sp, {0.5f, 0.5f}, {0, -380}, {420, 130});
    ui::AddImage(*s.current, Color::FromRGB(90, 90, 110));
    ui::AddText(*ui::MakeFill("CurrentMarkerText", s.current->transform()), "Current", 52,
                Color::white());
    s.back = SmallButton("StoreBackButton", ct, {0, 0}, {200, 110}, {320, 130}, "Back",
                         Color::FromRGB(200, 70, 70));
    s.crystalShop = BuildCrystalShop(ct);
    s.panel->SetActive(false);
    s.back->gameObject().SetActive(false);
    return s;
}

ReviewPanel BuildReviewPanel(Transform& canvas) {
    ReviewPanel r;
    r.panel = ui::MakeFill("ReviewPanel", canvas);
    ui::AddImage(*r.panel, Color::FromRGB(0, 0, 0, 170));
    GameObject* box =
        ui::MakeRect("ReviewPanelBox", r.panel->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 520});
    ui::AddImage(*box, Color::FromRGB(40, 46, 80))->sprite = "round";
    Transform& b = box->transform();
    ui::AddText(*ui::MakeRect("ReviewPanelTitle", b, {0.5f, 1}, {0, -90}, {900, 100}),
                "You won a round!", 64, kGold);
    ui::AddText(*ui::MakeRect("ReviewPanelText", b, {0.5f, 0.5f}, {0, 20}, {900, 120}),
                "Enjoying Crew Games? A review helps others find it.", 38, Color::white());
    // The pair is symmetric about the box's middle: centres at -210 and 210 with a width of 360
    // leave 60 between them.
    r.review = SmallButton("ReviewButton", b, {0.5f, 0}, {-210, 100}, {360, 110}, "Review", kGreen);
    r.notNow = SmallButton("NotReviewButton", b, {0.5f, 0}, {210, 100}, {360, 110}, "Not now",
                           Color::FromRGB(90, 100, 130));
    r.panel->SetActive(false);
    return r;
}

// The window gets a canvas of its own, made with 100 so that it lies above the menu's. `bar` is an
// output, passed on by reference for the core builder to fill.
GameObject* BuildLoadingWindow(Scene& scene, Slider*& bar) {
    return core::BuildLoadingWindow(ui::MakeCanvas(scene, "LoadingCanvas", 100)->transform(), bar,
                                    1200);
}

}  // namespace hub_hunt::hub_panels
