/*
 * Builds the hub in code: a room of flat shapes, a crewmember with an animated walk, a camera, the
 * menu and store interface, and the controllers behind them. BuildHubScene makes the visible
 * objects first, then the controllers that are handed pointers to them, and last the button
 * callbacks that call those controllers, so the order of these parts matters. The walk is one
 * animator whose poses move both the crewmember and the rig that the camera targets. Menu and
 * store controls are two groups given to ShopButton, with the store group hidden at the start.
 * Callbacks reach a controller through a Ref, or through MenuScript's Instance, and do nothing
 * when that yields null.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/build_list.h"
#include "app/scenes/ui_kit.h"
#include "core/profile/player_skin.h"
#include "engine/anim/anim.h"
#include "engine/platform/service_settings.h"
#include "engine/render/camera.h"
#include "engine/render/looks.h"
#include "engine/render/render_settings.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/slider.h"
#include "games/hub_hunt/customization/buy_skins.h"
#include "games/hub_hunt/customization/character_customization.h"
#include "games/hub_hunt/customization/crew_catalog.h"
#include "games/hub_hunt/menu/camera_script.h"
#include "games/hub_hunt/menu/menu_script.h"
#include "games/hub_hunt/menu/money_in_menu.h"
#include "games/hub_hunt/menu/player_armature_for_menu.h"
#include "games/hub_hunt/menu/shop_button.h"
#include "games/hub_hunt/menu/smooth_orbit_cam.h"
#include "services/test_scene/services_test_scene.h"

namespace app {

using namespace engine;

namespace {

// The room, seen from above: x to the right, z up the screen.
constexpr Vector3 kMenuSpot{-4.4f, 0, -0.9f};
// The walk ends here and the store's rug is centred here, so a change moves both. The counter and
// the hat shelf have positions of their own and would stay behind.
constexpr Vector3 kStoreSpot{2.9f, 0, -0.4f};
// Where the camera looks in the menu and at the store (it follows a rig the walk moves).
constexpr Vector3 kMenuView{0, 0, 0};
// Shares its x with kStoreSpot, which centres the crewmember sideways, and lies 0.15 further up
// the screen.
constexpr Vector3 kStoreView{2.9f, 0, -0.25f};
constexpr float kCrewHeight = 1.6f;
// The hop in the walk touches the ground every 0.4 s, so 1.6 s hold exactly four hops and the walk
// ends with none half done. The footstep events have fixed times inside this length as well, so
// another value means changing the hop rate and those times too.
constexpr float kWalkSeconds = 1.6f;

const Color kFloor = Color::FromRGB(58, 66, 86);
const Color kWall = Color::FromRGB(30, 34, 48);
const Color kPanel = Color::FromRGB(20, 24, 40, 215);
const Color kGameButton = Color::FromRGB(70, 130, 220);
const Color kStoreColor = Color::FromRGB(236, 160, 40);
const Color kGreen = Color::FromRGB(60, 170, 90);
const Color kGold = Color::FromRGB(255, 214, 64);

// One button per game of the application; the scene names are the games' own.
struct GameButton {
    const char* object;
    const char* label;
    // Handed to MenuScript::ChangeScene unchanged. It need not resemble the label: the button
    // reading "Bot Arena" asks for "Skarnvale".
    const char* scene;
};
// The order of the rows is the order of the buttons from top to bottom, and the index links each
// row to its button when the callbacks are bound.
const GameButton kGames[] = {
    {"HuntButton", "Crew Hunt", "Hunt"},
    {"ArenaButton", "Bot Arena", "Skarnvale"},
    {"SortButton", "Box Sort", "Sort Imposter"},
    {"PetButton", "Pet Care", "Pet Care"},
    {"RingButton", "Ring Game", "GameCircle"},
    {"RunnerButton", "Zig-Zag", "ZigZag"},
    {"WheelButton", "Fortune Wheel", "Fortune Wheel"},
};

ShapeRenderer* AddShape(GameObject& go, ShapeKind kind, Vector2 size, Color color, int sortingOrder,
                        Vector2 offset = {}, float cornerRadius = 0) {
    return ShapeRenderer::Add(go, kind, size, color, sortingOrder, offset, cornerRadius);
}

// The position is local: with a parent it counts from the parent, as for the floor seams under the
// room, which itself stands at the origin.
GameObject* Place(Scene& scene, const std::string& name, Vector3 position,
                  Transform* parent = nullptr) {
    GameObject* go = scene.CreateObject(name, parent);
    go->transform().localPosition = position;
    return go;
}

// Everything here lies at y 0, so the sorting orders decide what covers what, from the wall at -20
// through the floor and seams up to the emergency button at -8. A new piece needs an order that
// fits between its neighbours.
void BuildRoom(Scene& scene) {
    GameObject* room = Place(scene, "Room", {});
    // One unit larger than the floor in both directions, which leaves a border of 0.5 showing on
    // every side.
    AddShape(*room, ShapeKind::Rectangle, {19, 10.4f}, kWall, -20);
    AddShape(*room, ShapeKind::Rectangle, {18, 9.4f}, kFloor, -19, {}, 0.3f);
    // Floor tiles, so the walk reads as movement.
    for (int i = -4; i <= 4; ++i) {
        // Nine seams from x -8 to 8, two units apart, inside a floor that reaches from -9 to 9. At
        // 9.2 they are a little shorter than the floor's 9.4, so they stay off its edge.
        GameObject* seam =
            Place(scene, "Seam", {static_cast<float>(i) * 2, 0, 0}, &room->transform());
        AddShape(*seam, ShapeKind::Rectangle, {0.05f, 9.2f}, Looks::Shade(kFloor, 0.85f), -18);
    }

    GameObject* table = Place(scene, "Table", {-1.2f, 0, 0.9f});
    AddShape(*table, ShapeKind::Circle, {2.6f, 2.6f}, Color::FromRGB(90, 100, 125), -10);
    AddShape(*table, ShapeKind::Circle, {1.9f, 1.9f}, Color::FromRGB(110, 122, 150), -9);
    GameObject* button = Place(scene, "EmergencyButton", {-1.2f, 0, 0.9f});
    AddShape(*button, ShapeKind::Circle, {0.5f, 0.5f}, Color::FromRGB(210, 40, 40), -8);

    // A window on space with a planet the player can spin with a finger.
    GameObject* window = Place(scene, "Window", {-3.2f, 0, 3.75f});
    AddShape(*window, ShapeKind::Rectangle, {4.2f, 1.6f}, Color::FromRGB(8, 10, 24), -12, {}, 0.4f);
    GameObject* planet = Place(scene, "Planet", {-3.2f, 0, 3.75f});
    AddShape(*planet, ShapeKind::Circle, {0.9f, 0.9f}, Color::FromRGB(120, 90, 200), -11);
    // The band across the disc is what makes the spin visible, since a plain circle looks the same
    // at every angle. Its length of 1.6 equals the window's height, so it fits inside even when
    // upright.
    AddShape(*planet, ShapeKind::Capsule, {1.6f, 0.18f}, Color::FromRGB(200, 180, 240), -11);
    planet->AddComponent<hub::CameraScript>()->rotationSpeed = 0.5f;

    // The store corner: a rug, a counter with a sign, and a shelf showing the hats.
    GameObject* store = Place(scene, "StoreCorner", kStoreSpot);
    AddShape(*store, ShapeKind::Circle, {3.4f, 2.2f}, Color::FromRGB(120, 60, 90), -15);
    GameObject* counter = Place(scene, "StoreCounter", {2.9f, 0, 2.5f});
    ShapeRenderer* sign =
        AddShape(*counter, ShapeKind::Rectangle, {4.4f, 1.1f}, kStoreColor, -10, {}, 0.2f);
    sign->text = "STORE";
    sign->textSize = 0.6f;
    sign->textColor = Color::FromRGB(40, 24, 10);
    const auto& hats = hub::CrewHats();
    // Entry 0 gets no place on the shelf. Hat 1 stands at x 1.3, hat 2 at 2.1, and so on in steps
    // of 0.8. An entry without a style still gets its object, but no hat is added to it.
    for (std::size_t i = 1; i < hats.size(); ++i) {
        float x = 0.5f + static_cast<float>(i) * 0.8f;
        GameObject* shelf = Place(scene, "ShelfHat" + hats[i].name, {x, 0, 3.35f});
        if (hats[i].style) Looks::AddHat(*shelf, *hats[i].style, hats[i].color, 0.8f, -9);
    }
}

// The walk between the menu spot and the store spot: pose functions move the character (and the
// camera's rig); events raise the footsteps, the zoom block and the two ends.
std::shared_ptr<AnimatorController> WalkController(Ref<GameObject> rig) {
    // Makes the sampling function of a clip. The inner lambda copies all it uses, because the
    // clips call it long after this function has returned, and it holds the rig as a Ref that is
    // tested at every sample.
    auto pose = [rig](Vector3 from, Vector3 to, Vector3 viewFrom, Vector3 viewTo, float facing) {
        return [=](GameObject& player, float time, float) {
            // Eases the walk in and out: at 0.4 s, a quarter of the time, t is only about 0.16,
            // and at 0.8 s it is 0.5. The idle clips last longer than kWalkSeconds, which does no
            // harm because both of their ends are the same point.
            float t = Mathf::SmoothStep(0, 1, time / kWalkSeconds);
            Vector3 p = Vector3::Lerp(from, to, t);
            // A small hop per step while moving.
            if (from != to) p.z += 0.06f * std::fabs(std::sin(time * Mathf::PI * 2.5f));
            player.transform().localPosition = p;
            // A facing of -1 mirrors the figure for the way back; the idle pose that follows sets
            // it to 1 again.
            player.transform().localScale = {facing, 1, 1};
            // The rig uses the same t as the crewmember, so the camera's target starts, eases and
            // arrives together with the walk.
            if (GameObject* r = rig.get())
                r->transform().localPosition = Vector3::Lerp(viewFrom, viewTo, t);
        };
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "HubPlayer";
    controller->AddTrigger("ToStore").AddTrigger("FromStore");

    // Standing still is sampled too: it holds the crewmember and the rig at their spots and undoes
    // the mirroring of the walk back.
    AnimationClip idle("Idle", 2, true);
    idle.sample = pose(kMenuSpot, kMenuSpot, kMenuView, kMenuView, 1);
    AnimationClip toStore("RunToStore", kWalkSeconds);
    toStore.sample = pose(kMenuSpot, kStoreSpot, kMenuView, kStoreView, 1);
    // These times are the tops of the four hops, where the sine in the pose reaches 1 or -1.
    for (float t : {0.2f, 0.6f, 1.0f, 1.4f}) toStore.AddEvent(t, "StepSound");
    // The zoom block comes 0.4 s before the arrival, and on the way back it is lifted 0.1 s after
    // the start. The end event sits at the full length of the clip and moves with kWalkSeconds.
    toStore.AddEvent(1.2f, "BlockZoomForCam").AddEvent(kWalkSeconds, "AnimationRunToStoreEnd");
    AnimationClip storeIdle("StoreIdle", 2, true);
    storeIdle.sample = pose(kStoreSpot, kStoreSpot, kStoreView, kStoreView, 1);
    AnimationClip fromStore("RunFromStore", kWalkSeconds);
    fromStore.sample = pose(kStoreSpot, kMenuSpot, kStoreView, kMenuView, -1);
    fromStore.AddEvent(0.1f, "UnBlockZoomForCam");
    for (float t : {0.3f, 0.7f, 1.1f, 1.5f}) fromStore.AddEvent(t, "StepSound");
    fromStore.AddEvent(kWalkSeconds, "AnimationRunFROMStoreEnd");

    // The two standing states wait for a trigger, while the two walking states have no condition
    // and move on once their clip has played through (exit time 1). States refer to each other by
    // name, so renaming one means changing the transition that leads to it.
    controller->AddState("Menu", std::move(idle))
        .AddTransition("RunToStore")
        .AddCondition(AnimatorCondition::Trigger("ToStore"));
    controller->AddState("RunToStore", std::move(toStore)).AddTransition("Store").SetExitTime(1);
    controller->AddState("Store", std::move(storeIdle))
        .AddTransition("RunFromStore")
        .AddCondition(AnimatorCondition::Trigger("FromStore"));
    controller->AddState("RunFromStore", std::move(fromStore)).AddTransition("Menu").SetExitTime(1);
    controller->defaultState = "Menu";
    return controller;
}

Button* SmallButton(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                    Vector2 size, const std::string& label, Color color) {
    Button* b = ui::MakeButton(name, parent, anchor, position, size, label, color);
    b->colors.fadeDuration = 0.05f;
    return b;
}

// The full-screen loading window with its bar, on a canvas above everything else.
GameObject* BuildLoadingWindow(Scene& scene, Slider*& bar) {
    // Only the window below is switched off at the end; the canvas stays active, so activating the
    // window is enough to show it.
    GameObject* canvas = ui::MakeCanvas(scene, "LoadingCanvas", 100);
    GameObject* window = ui::MakeFill("LoadingWindow", canvas->transform());
    ui::AddImage(*window, Color::FromRGB(16, 18, 32));
    ui::AddText(
        *ui::MakeRect("LoadingTitle", window->transform(), {0.5f, 0.5f}, {0, 120}, {1200, 140}),
        "Loading...", 90, Color::white());
    GameObject* frame =
        ui::MakeRect("LoadingBar", window->transform(), {0.5f, 0.5f}, {0, -80}, {1200, 60});
    ui::AddImage(*frame, Color::FromRGB(60, 64, 90));
    GameObject* fill = ui::MakeFill("LoadingBarFill", frame->transform());
    ui::AddImage(*fill, Color::FromRGB(90, 200, 110));
    bar = frame->AddComponent<Slider>();
    // The slider only displays progress: it takes no input, and without a transition it does not
    // take on the tint of a disabled control.
    bar->interactable = false;
    bar->transition = Selectable::Transition::None;
    bar->fillRect = fill->GetComponent<RectTransform>();
    bar->SetValueWithoutNotify(0);
    window->SetActive(false);
    return window;
}

// A hidden pop-up that BuySkins is handed as its _crystal_Shop. The fill behind the box darkens
// the rest of the canvas at alpha 170 of 255, about two thirds.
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
    // The callback keeps a Ref and tests it instead of holding the raw pointer. Closing only
    // deactivates the panel, so the same one can be shown again.
    Ref<GameObject> self = panel;
    close->onClick.Subscribe(close, [self] {
        if (GameObject* p = self.get()) p->SetActive(false);
    });
    panel->SetActive(false);
    return panel;
}

}  // namespace

// Build position 1: the hub. The player's crewmember stands in a room seen from above, the menu
// carries the balance, one button per game and the store button; the store spot lets the player
// preview, buy and wear colours and hats.
void BuildHubScene(Scene& scene) {
    // The room's positions use x and z with y at 0, the plane this projection looks down on.
    RenderSettings::AddTo(scene, Projection::TopDown3D);
    BuildRoom(scene);

    // The crewmember with its customizable body and hats, and the camera's rig.
    GameObject* rig = Place(scene, "CameraRig", kMenuView);
    GameObject* player = Place(scene, "Player", kMenuSpot);
    // The returned figure is needed again below: its body and hats are what CharacterCustomization
    // gets to change.
    hub::CrewFigure figure = hub::AddCustomizableCrewmember(*player, kCrewHeight, 0);
    auto* animator = player->AddComponent<Animator>();
    // The rig has to exist by now, because the poses of the controller hold a Ref to it.
    animator->runtimeAnimatorController = WalkController(rig);

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->backgroundColor = Color::FromRGB(10, 12, 26);
    auto* orbit = cameraObject->AddComponentWith<hub::SmoothOrbitCam>([&](hub::SmoothOrbitCam& c) {
        c.target = rig;
        // Both distances start at 10.4, inside the range of 3 to 12. The limit for the zoom block,
        // 4.6, is still above the minimum, so some zoom remains at the store. NormaldistanceMax
        // repeats distanceMax, and the two should change together.
        c.distance = 10.4f;
        c.preferredDistance = 10.4f;
        c.distanceMin = 3;
        c.distanceMax = 12;
        c.NormaldistanceMax = 12;
        c.distanceMaxWhenBlock = 4.6f;
        // Seen straight from above: the view pans and zooms but does not tilt.
        c.y = 90;
        c.yMinLimit = 90;
        c.yMaxLimit = 90;
    });

    // The user interface.
    GameObject* canvas = ui::MakeCanvas(scene, "Canvas");
    Transform& ct = canvas->transform();

    GameObject* balance = ui::MakeRect("BalancePanel", ct, {0, 1}, {230, -70}, {400, 100});
    ui::AddImage(*balance, kPanel);
    GameObject* coin = ui::MakeRect("Coin", balance->transform(), {0, 0.5f}, {60, 0}, {64, 64});
    ui::AddImage(*coin, kGold)->sprite = "circle";
    Text* money = ui::AddText(
        *ui::MakeRect("MoneyText", balance->transform(), {0.5f, 0.5f}, {40, 0}, {280, 90}), "0", 60,
        kGold, TextAnchor::MiddleLeft);
    balance->AddComponentWith<hub::MoneyInMenu>([&](hub::MoneyInMenu& m) { m.MoneyText = money; });

    GameObject* games = ui::MakeRect("GamesPanel", ct, {1, 0.5f}, {-250, 0}, {440, 1000});
    ui::AddImage(*games, kPanel);
    // Filled in the order of kGames, so that index i means the same game here and in the binding
    // loop below.
    std::vector<Button*> gameButtons;
    for (std::size_t i = 0; i < std::size(kGames); ++i) {
        // Seven buttons 110 high in steps of 130 leave gaps of 20 and run from y 400 down to -380.
        // An eighth would be placed at -510, beyond the panel's half height of 500.
        float y = 400 - static_cast<float>(i) * 130;
        gameButtons.push_back(SmallButton(kGames[i].object, games->transform(), {0.5f, 0.5f},
                                          {0, y}, {380, 110}, kGames[i].label, kGameButton));
    }
    Button* shop =
        SmallButton("ShopButton", ct, {0, 0}, {200, 110}, {320, 130}, "Store", kStoreColor);
    Button* more = SmallButton("MoreGamesButton", ct, {0, 0}, {540, 110}, {300, 110}, "More games",
                               Color::FromRGB(110, 90, 170));
    // The ads, consent, notification and rating services on a page of their own.
    Button* services = SmallButton("ServicesButton", ct, {0, 0}, {860, 110}, {300, 110},
                                   "Ads & extras", Color::FromRGB(90, 110, 130));
    // The ship's map: straight into the crew hunt, without the menu's sound.
    Button* map = SmallButton("MapButton", ct, {0, 0}, {1180, 110}, {300, 110}, "Ship map",
                              Color::FromRGB(60, 140, 150));

    // The store's buttons around the crewmember, hidden until the walk there ends.
    GameObject* storePanel = ui::MakeFill("StorePanel", ct);
    Transform& sp = storePanel->transform();
    Button* prevColor =
        SmallButton("PrevColorButton", sp, {0.5f, 0.5f}, {-360, -40}, {140, 140}, "<", kGameButton);
    Button* nextColor =
        SmallButton("NextColorButton", sp, {0.5f, 0.5f}, {360, -40}, {140, 140}, ">", kGameButton);
    ui::AddText(*ui::MakeRect("ColorLabel", sp, {0.5f, 0.5f}, {-360, -150}, {260, 60}), "Colour",
                40, Color::white());
    Button* prevHat = SmallButton("PrevHatButton", sp, {0.5f, 0.5f}, {-360, 250}, {140, 140}, "<",
                                  Color::FromRGB(150, 90, 200));
    Button* nextHat = SmallButton("NextHatButton", sp, {0.5f, 0.5f}, {360, 250}, {140, 140}, ">",
                                  Color::FromRGB(150, 90, 200));
    ui::AddText(*ui::MakeRect("HatLabel", sp, {0.5f, 0.5f}, {-360, 140}, {260, 60}), "Hat", 40,
                Color::white());
    // The word and the price are separate texts, at -90 and 90 from the middle, because BuySkins
    // is given the price text alone.
    Button* buy = SmallButton("BuyButton", sp, {0.5f, 0.5f}, {0, -380}, {420, 130}, "", kGreen);
    ui::AddText(*ui::MakeRect("BuyLabel", buy->transform(), {0.5f, 0.5f}, {-90, 0}, {200, 110}),
                "Buy", 52, Color::white());
    Text* price =
        ui::AddText(*ui::MakeRect("PriceText", buy->transform(), {0.5f, 0.5f}, {90, 0}, {200, 110}),
                    "0", 52, kGold);
    // Buy, Wear and the Current marker share one place and size, so no more than one should be
    // active at a time. Only the marker is left active here, inside a panel that is itself hidden;
    // CharacterCustomization receives all three.
    buy->gameObject().SetActive(false);
    Button* change =
        SmallButton("ChangeButton", sp, {0.5f, 0.5f}, {0, -380}, {420, 130}, "Wear", kGameButton);
    change->gameObject().SetActive(false);
    GameObject* current = ui::MakeRect("CurrentMarker", sp, {0.5f, 0.5f}, {0, -380}, {420, 130});
    // An image with a text, not a button: there is nothing to press for the skin already worn.
    ui::AddImage(*current, Color::FromRGB(90, 90, 110));
    ui::AddText(*ui::MakeFill("CurrentMarkerText", current->transform()), "Current", 52,
                Color::white());
    // Takes the same corner, position and size as the Store button. The two must not show
    // together, which is why they are in opposite lists of ShopButton. It is a child of the
    // canvas, not of the store panel, so it is hidden and listed separately.
    Button* back = SmallButton("StoreBackButton", ct, {0, 0}, {200, 110}, {320, 130}, "Back",
                               Color::FromRGB(200, 70, 70));
    GameObject* crystalShop = BuildCrystalShop(ct);
    // The scene opens in the menu, so what ButtonsInStore lists starts inactive. A new store
    // control outside this panel needs both the switching off here and an entry in that list.
    storePanel->SetActive(false);
    back->gameObject().SetActive(false);

    // Set by BuildLoadingWindow through its reference parameter, then passed on to MenuScript with
    // the window.
    Slider* bar = nullptr;
    GameObject* loadingWindow = BuildLoadingWindow(scene, bar);

    // Controllers.
    auto* menu = scene.CreateObject("MenuScript")
                     ->AddComponentWith<hub::MenuScript>([&](hub::MenuScript& m) {
                         m._canvas = canvas;
                         m.LoadingWindow = loadingWindow;
                         m._progerssBar = bar;
                         m._okSound = "event:/Hub/Ok";
                         m._stepSound = "event:/Hub/Step";
                     });
    // BuySkins is added first because CharacterCustomization is handed a pointer to it.
    GameObject* storeController = scene.CreateObject("StoreController");
    auto* buySkins = storeController->AddComponentWith<hub::BuySkins>([&](hub::BuySkins& b) {
        b._crystal_Shop = crystalShop;
        b._priceText = price;
        b.PriceForColor = hub::CrewColorPrices();
        b.PriceForHat = hub::CrewHatPrices();
    });
    auto* store = storeController->AddComponentWith<hub::CharacterCustomization>(
        [&](hub::CharacterCustomization& c) {
            c.Customizations = {figure.body, figure.hats};
            c.BuyButton = &buy->gameObject();
            c.ChangeButton = &change->gameObject();
            c.CURRENTButton = current;
            // Points at the shared skin instead of a copy, so a change made through it is seen by
            // all who use Shared().
            c._currentSkin = &core::PlayerSkin::Shared();
            c._buySkins = buySkins;
        });
    auto* shopButton =
        scene.CreateObject("ShopController")
            ->AddComponentWith<hub::ShopButton>([&](hub::ShopButton& s) {
                // A new button on the start menu belongs in this list, or it will not be switched
                // along with the others. The game buttons need no entries because they are
                // children of the games panel.
                s.ButtonsInStartMenu = {games, &shop->gameObject(), &more->gameObject(),
                                        &services->gameObject(), &map->gameObject()};
                s.ButtonsInStore = {storePanel, &back->gameObject()};
                // The animator that owns the ToStore and FromStore triggers of the walk.
                s.PlayerAnimation = animator;
            });
    // Added last, since it needs the menu, the shop button and the camera script. It sits on the
    // same object as the Animator whose clips raise the walk's events.
    player->AddComponentWith<hub::PlayerArmatureForMenu>([&](hub::PlayerArmatureForMenu& p) {
        p._menuScript = menu;
        p._shopButton = shopButton;
        p._cameraScript = orbit;
    });

    // Bindings of the buttons.
    Ref<hub::MenuScript> menuRef = menu;
    for (std::size_t i = 0; i < gameButtons.size(); ++i) {
        // A string made anew on every turn and copied into the callback, so each button keeps its
        // own scene name after the loop has ended.
        std::string sceneName = kGames[i].scene;
        gameButtons[i]->onClick.Subscribe(gameButtons[i], [menuRef, sceneName] {
            if (hub::MenuScript* m = menuRef.get()) m->ChangeScene(sceneName);
        });
    }
    services->onClick.Subscribe(services, [menuRef] {
        if (hub::MenuScript* m = menuRef.get()) m->ChangeScene(services::kServicesTestScene);
    });
    // Starts the loading routine directly, where the other buttons go through ChangeScene. The
    // menu is looked up at the click and also runs the routine.
    map->onClick.Subscribe(map, [] {
        hub::MenuScript* m = hub::MenuScript::Instance();
        if (m) m->StartRoutine(m->Async_Load_Scene(kHuntScene));
    });
    // The address is read from the settings at the click, not while the scene is built.
    more->onClick.Subscribe(more, [menuRef] {
        if (hub::MenuScript* m = menuRef.get())
            m->OpenLink(ServiceSettings::Get(ServiceSettings::kStorePageUrl));
    });
    Ref<hub::ShopButton> shopRef = shopButton;
    shop->onClick.Subscribe(shop, [shopRef] {
        if (hub::ShopButton* s = shopRef.get()) s->ShopButtonClicked();
    });
    back->onClick.Subscribe(back, [shopRef] {
        if (hub::ShopButton* s = shopRef.get()) s->BackButtonClicked();
    });
    Ref<hub::CharacterCustomization> storeRef = store;
    // Gives the store's buttons one shared, null-checked form of callback around a member function
    // pointer. The inner lambda copies the Ref and the pointer; capturing them by reference would
    // leave them dangling once this function returns.
    auto bind = [&](Button* b, void (hub::CharacterCustomization::*op)()) {
        b->onClick.Subscribe(b, [storeRef, op] {
            if (hub::CharacterCustomization* c = storeRef.get()) (c->*op)();
        });
    };
    bind(prevColor, &hub::CharacterCustomization::PreviousMaterialButton);
    bind(nextColor, &hub::CharacterCustomization::NextMaterialButton);
    bind(prevHat, &hub::CharacterCustomization::PreviousHATButton);
    bind(nextHat, &hub::CharacterCustomization::NextHATButton);
    bind(change, &hub::CharacterCustomization::ChangeSkinButton);
    // Buying goes straight to BuySkins, whereas wearing a skin and stepping through the colours
    // and hats go to CharacterCustomization.
    Ref<hub::BuySkins> buyRef = buySkins;
    buy->onClick.Subscribe(buy, [buyRef] {
        if (hub::BuySkins* b = buyRef.get()) b->TryToBuy();
    });
}

}  // namespace app
