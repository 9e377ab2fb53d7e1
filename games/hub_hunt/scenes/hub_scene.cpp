/*
 * Puts the hub together: the room, the crewmember with its camera, the panels, the controllers
 * behind them, and last the button clicks. Each step takes what earlier ones returned, so the
 * figure and panels must exist before the controllers that point at them, and the controllers
 * before the buttons are bound. The crewmember's animator is the meeting point of shop and walk:
 * the shop controller holds it, and a component on the player links the walk to the menu, the shop
 * and the camera. Click handlers hold Refs or look their target up when pressed, so a click whose
 * target is gone does nothing.
 */
#include "games/hub_hunt/scenes/hub_scene.h"

#include <string>

#include "core/profile/player_skin.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio_listener.h"
#include "engine/platform/service_settings.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "games/hub_hunt/customization/buy_skins.h"
#include "games/hub_hunt/customization/character_customization.h"
#include "games/hub_hunt/customization/crew_catalog.h"
#include "games/hub_hunt/menu/menu_script.h"
#include "games/hub_hunt/menu/player_armature_for_menu.h"
#include "games/hub_hunt/menu/shop_button.h"
#include "games/hub_hunt/menu/smooth_orbit_cam.h"
#include "games/hub_hunt/scenes/hub_panels.h"
#include "games/hub_hunt/scenes/hub_room.h"
#include "games/hub_hunt/scenes/hub_walk.h"
#include "games/hub_hunt/scenes/hunt_scene.h"
#include "games/hub_hunt/scenes/sound_names.h"
#include "services/rating/in_app_review.h"
#include "services/rating/timer_rate_us.h"
#include "services/test_scene/services_test_scene.h"

namespace hub_hunt {

using namespace engine;

namespace {

constexpr float kCrewHeight = 1.6f;

// Carries the crewmember's parts from its builder to BuildControllers: the figure for dressing,
// the animator for the walk and the orbit camera. It owns none of the objects it points at.
struct Crewmember {
    GameObject* player = nullptr;
    hub::CrewFigure figure;
    Animator* animator = nullptr;
    hub::SmoothOrbitCam* orbit = nullptr;
};

// The crewmember with its customizable body and hats and its walk, and the camera above it,
// which follows a rig the walk moves.
Crewmember BuildCrewmemberAndCamera(Scene& scene) {
    Crewmember c;
    // The rig has to exist before WalkController, which hands it to the walk's pose functions. It
    // starts at the same view the idle clip sets, so the camera doesn't jump when the first pose
    // is applied.
    GameObject* rig = scene.CreateObject("CameraRig");
    rig->transform().localPosition = hub_walk::kMenuView;
    c.player = scene.CreateObject("Player");
    c.player->transform().localPosition = hub_walk::kMenuSpot;
    c.figure = hub::AddCustomizableCrewmember(*c.player, kCrewHeight, 0);
    c.animator = c.player->AddComponent<Animator>();
    // From here the clips write the player's position and scale each time they are sampled, so a
    // change made to either elsewhere is overwritten.
    c.animator->runtimeAnimatorController = hub_walk::WalkController(rig);

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->backgroundColor = Color::FromRGB(10, 12, 26);
    cameraObject->AddComponent<AudioListener>();
    c.orbit = cameraObject->AddComponentWith<hub::SmoothOrbitCam>([&](hub::SmoothOrbitCam& o) {
        o.target = rig;
        // The starting and preferred distances are the same, and both lie within the limits of 3
        // and 12 set below.
        o.distance = 10.4f;
        o.preferredDistance = 10.4f;
        o.distanceMin = 3;
        o.distanceMax = 12;
        o.NormaldistanceMax = 12;
        o.distanceMaxWhenBlock = 4.6f;
        // Seen straight from above: the view pans and zooms but does not tilt.
        o.y = 90;
        // Equal limits leave the angle one possible value. To let the view tilt, these must be
        // widened, as changing y alone would put it outside them.
        o.yMinLimit = 90;
        o.yMaxLimit = 90;
    });
    return c;
}

// What the binding functions need to answer clicks; like Crewmember, it only passes pointers
// along.
struct Controllers {
    hub::MenuScript* menu = nullptr;
    hub::BuySkins* buySkins = nullptr;
    hub::CharacterCustomization* store = nullptr;
    hub::ShopButton* shop = nullptr;
};

// The menu's controller, the store's (paying and dressing) and the switch between the menu's
// buttons and the store's, and the crewmember's link to them for its walk's events.
Controllers BuildControllers(Scene& scene, const Crewmember& crew, const hub_panels::Menu& menu,
                             const hub_panels::Store& store, GameObject* loadingWindow,
                             Slider* bar) {
    Controllers c;
    c.menu = scene.CreateObject("MenuScript")
                 ->AddComponentWith<hub::MenuScript>([&](hub::MenuScript& m) {
                     m._canvas = menu.canvas;
                     m.LoadingWindow = loadingWindow;
                     m._progerssBar = bar;
                     m._okSound = kHubSounds.Ok;
                     m._stepSound = kHubSounds.Step;
                 });
    // Paying and dressing share this object. BuySkins is added first because the dressing
    // component below is given a pointer to it.
    GameObject* storeController = scene.CreateObject("StoreController");
    c.buySkins = storeController->AddComponentWith<hub::BuySkins>([&](hub::BuySkins& b) {
        b._crystal_Shop = store.crystalShop;
        b._priceText = store.price;
        b.PriceForColor = hub::CrewColorPrices();
        b.PriceForHat = hub::CrewHatPrices();
    });
    c.store = storeController->AddComponentWith<hub::CharacterCustomization>(
        [&](hub::CharacterCustomization& s) {
            s.Customizations = {crew.figure.body, crew.figure.hats};
            s.BuyButton = &store.buy->gameObject();
            s.ChangeButton = &store.change->gameObject();
            s.CURRENTButton = store.current;
            // The address of the shared skin and not a copy, so other code that asks for Shared()
            // works on the same object as the store.
            s._currentSkin = &core::PlayerSkin::Shared();
            s._buySkins = c.buySkins;
        });
    c.shop = scene.CreateObject("ShopController")
                 ->AddComponentWith<hub::ShopButton>([&](hub::ShopButton& s) {
                     // The two lists are the two sides of the switch. A button added to the menu
                     // or the store page has to be listed here as well, or the switch won't know
                     // of it.
                     s.ButtonsInStartMenu = {menu.games, &menu.shop->gameObject(),
                                             &menu.more->gameObject(), &menu.services->gameObject(),
                                             &menu.map->gameObject()};
                     s.ButtonsInStore = {store.panel, &store.back->gameObject()};
                     // The animator whose controller carries the "ToStore" and "FromStore"
                     // triggers.
                     s.PlayerAnimation = crew.animator;
                 });
    // Comes last because it points at both the menu and the shop controllers. It sits on the
    // player beside the Animator whose clips raise the walk's events.
    crew.player->AddComponentWith<hub::PlayerArmatureForMenu>([&](hub::PlayerArmatureForMenu& p) {
        p._menuScript = c.menu;
        p._shopButton = c.shop;
        p._cameraScript = crew.orbit;
    });
    return c;
}

// Each game button changes to its game's scene; the bottom row opens the services' page, the
// hunt straight (no menu sound), the store page, and the store.
void BindMenu(const hub_panels::Menu& menu, const Controllers& c) {
    Ref<hub::MenuScript> menuRef = c.menu;
    const auto games = hub_panels::Games();
    // Button i is paired with game i by position alone, so the panel's buttons must follow the
    // order of Games(), and there must be a game for each button.
    for (std::size_t i = 0; i < menu.gameButtons.size(); ++i) {
        // A string of its own, since the handler is called long after the local list of games is
        // gone.
        std::string sceneName = games[i].scene;
        menu.gameButtons[i]->onClick.Subscribe(menu.gameButtons[i], [menuRef, sceneName] {
            if (hub::MenuScript* m = menuRef.get()) m->ChangeScene(sceneName);
        });
    }
    menu.services->onClick.Subscribe(menu.services, [menuRef] {
        if (hub::MenuScript* m = menuRef.get()) m->ChangeScene(services::kServicesTestScene);
    });
    // Finds the menu at the moment of the click. The load runs as a routine on that menu, so
    // without an instance nothing starts.
    menu.map->onClick.Subscribe(menu.map, [] {
        hub::MenuScript* m = hub::MenuScript::Instance();
        if (m) m->StartRoutine(m->Async_Load_Scene(kHuntScene));
    });
    menu.more->onClick.Subscribe(menu.more, [menuRef] {
        // The address is read on each click, so the link follows the setting as it stands then and
        // not as it was when the hub was built.
        if (hub::MenuScript* m = menuRef.get())
            m->OpenLink(ServiceSettings::Get(ServiceSettings::kStorePageUrl));
    });
    Ref<hub::ShopButton> shopRef = c.shop;
    menu.shop->onClick.Subscribe(menu.shop, [shopRef] {
        if (hub::ShopButton* s = shopRef.get()) s->ShopButtonClicked();
    });
}

// The store's arrows, wear and buy, and its way back to the menu.
void BindStore(const hub_panels::Store& store, const Controllers& c) {
    Ref<hub::ShopButton> shopRef = c.shop;
    store.back->onClick.Subscribe(store.back, [shopRef] {
        if (hub::ShopButton* s = shopRef.get()) s->BackButtonClicked();
    });
    Ref<hub::CharacterCustomization> storeRef = c.store;
    // Lets the five dressing buttons share one handler, with the operation given as a member
    // function pointer. The inner handler copies the Ref and the pointer, so it keeps nothing of
    // this function's locals after the build.
    auto bind = [&](Button* b, void (hub::CharacterCustomization::*op)()) {
        b->onClick.Subscribe(b, [storeRef, op] {
            if (hub::CharacterCustomization* s = storeRef.get()) (s->*op)();
        });
    };
    bind(store.prevColor, &hub::CharacterCustomization::PreviousMaterialButton);
    bind(store.nextColor, &hub::CharacterCustomization::NextMaterialButton);
    bind(store.prevHat, &hub::CharacterCustomization::PreviousHATButton);
    bind(store.nextHat, &hub::CharacterCustomization::NextHATButton);
    bind(store.change, &hub::CharacterCustomization::ChangeSkinButton);
    Ref<hub::BuySkins> buyRef = c.buySkins;
    // Buying goes to BuySkins, the other component on the store's object, so it is bound by hand
    // and not through the helper above.
    store.buy->onClick.Subscribe(store.buy, [buyRef] {
        if (hub::BuySkins* b = buyRef.get()) b->TryToBuy();
    });
}

// After a won round the hub asks for a review until the player gives one; either answer closes
// the question. The rate-us timer keeps the session's clock beside it.
void BuildReview(Scene& scene, const hub_panels::ReviewPanel& panel) {
    GameObject* go = scene.CreateObject("Review");
    auto* review = go->AddComponentWith<services::InAppReview>(
        [&](services::InAppReview& r) { r.ReviewPanel = panel.panel; });
    go->AddComponent<services::TimerRateUs>();
    Ref<services::InAppReview> ref = review;
    // A second Ref beside the one to the review component, so the handler can check each on its
    // own.
    Ref<GameObject> shown = panel.panel;
    // Makes the click handler for one answer: it first calls the given operation, then hides the
    // panel. The two checks are separate, so the panel still closes if the review component is
    // gone.
    auto answer = [ref, shown](void (services::InAppReview::*op)()) {
        return [ref, shown, op] {
            if (services::InAppReview* r = ref.get()) (r->*op)();
            if (GameObject* p = shown.get()) p->SetActive(false);
        };
    };
    panel.review->onClick.Subscribe(panel.review, answer(&services::InAppReview::Review));
    panel.notNow->onClick.Subscribe(panel.notNow, answer(&services::InAppReview::NotReview));
}

}  // namespace

// The hub's build order. The store page and the review panel hang from the menu's canvas, so
// BuildMenu has to run before both.
void BuildHubScene(Scene& scene) {
    RenderSettings::AddTo(scene, Projection::TopDown3D);
    BuildHubRoom(scene);
    Crewmember crew = BuildCrewmemberAndCamera(scene);
    hub_panels::Menu menu = hub_panels::BuildMenu(scene);
    hub_panels::Store store = hub_panels::BuildStore(menu.canvas->transform());
    // BuildLoadingWindow fills this in through its parameter. It is null until then, so the
    // controllers, which hand it to the menu as its progress bar, are built afterwards.
    Slider* bar = nullptr;
    GameObject* loadingWindow = hub_panels::BuildLoadingWindow(scene, bar);
    Controllers controllers = BuildControllers(scene, crew, menu, store, loadingWindow, bar);
    BindMenu(menu, controllers);
    BindStore(store, controllers);
    BuildReview(scene, hub_panels::BuildReviewPanel(menu.canvas->transform()));
}

}  // namespace hub_hunt
