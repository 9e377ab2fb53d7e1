/*
 * Builds the bot arena's menu scene in code: the preview fighter, the round manager that holds the
 * templates, the menu logic, then one canvas with the stage card, main screen, two shop screens,
 * boost offer and loading panel. The small helpers make labels, buttons' click links, grid cells
 * and shop screens, and `BuildArenaMenuScene` calls them in an order where an object exists before
 * something needs its pointer. Clicks run through `Bind` into methods of the single `Menu`
 * component, so nearly no behaviour lives here. The shop screens and the offer are built at once
 * and parked far off to the side until needed.
 */
#include <string>

#include "core/scene/change_scene.h"
#include "core/scene/loading_scene.h"
#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kit.h"
#include "games/bot_arena/menu/first_start_settings.h"
#include "games/bot_arena/menu/menu.h"
#include "games/bot_arena/rewards/ads_go.h"
#include "games/bot_arena/rewards/on_reward_buttons.h"
#include "games/bot_arena/rewards/rewarded_window.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/scenes/arena_panels.h"
#include "games/bot_arena/scenes/arena_prefabs.h"
#include "games/bot_arena/scenes/arena_scenes.h"
#include "games/bot_arena/shop/grid_filler.h"
#include "games/bot_arena/shop/lock_skin.h"
#include "games/bot_arena/shop/skin_place.h"

namespace bot_arena {

using namespace engine;
namespace arena = Minigames::Skarnvale::Scripts;

namespace {

constexpr Color kInk = Color::FromRGB(235, 238, 250);
constexpr Color kDim = Color::FromRGB(170, 176, 200);
constexpr Color kPanel = Color::FromRGB(34, 38, 58);
constexpr Color kGold = Color::FromRGB(250, 200, 60);
// A parking place far outside the view, used as a local position. What is parked there stays
// active, unlike an object switched off with `SetActive(false)`.
constexpr Vector3 kAway{9999, 0, 0};
// The main camera sees the menu's empty sky; the shop screens move it onto the preview.
constexpr Vector3 kMenuCamera{0, 40, -10};
// With the menu camera at height 40, this spot lies 43.9 units below it, which keeps the preview
// out of the main screen's picture.
constexpr Vector3 kPreviewSpot{-5.2f, -3.9f, 0};

// `anchor` is a point of the parent from 0 to 1 and `at` the offset from it: {0.5, 1} with {0,
// -200} means 200 below the middle of the top edge. It returns the object, so a caller that needs
// the text itself fetches the `Text` component from it.
GameObject* Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 at,
                  Vector2 size, const std::string& text, int fontSize, Color color = kInk) {
    GameObject* go = ui::MakeRect(name, parent, anchor, at, size);
    ui::AddText(*go, text, fontSize, color);
    return go;
}

// Links a click to an action on `target`. The action is copied into the handler, so it must not
// hold references to locals of the building function, which are gone when the click comes.
template <class T, class F>
void Bind(Button* button, T* target, F action) {
    // The handler keeps a `Ref`, not the bare pointer, and asks it again on each click; when it
    // yields null the click does nothing.
    Ref<T> ref = target;
    button->onClick.Subscribe(button, [ref, action] {
        if (T* t = ref.get()) action(*t);
    });
}

// The order must match `LevelHeader` in `BuildArenaMenuScene`: the first entry, the small square,
// belongs to "Eight fighters, quick rounds", the third, the cross, to "Twelve fighters, four
// corners".
std::vector<arena::Picture> StagePictures() {
    return {{Color::FromRGB(96, 170, 120), "A small square, crowded"},
            {Color::FromRGB(90, 140, 210), "A long hall round a pillar"},
            {Color::FromRGB(210, 140, 70), "A cross of four arms"},
            {Color::FromRGB(170, 90, 190), "A ring round a block"}};
}

// A grid cell: a button with the gold "worn" mark, the icon "skin_ico" and the grey "lock" over
// them.
Prefab GridCell(bool hats) {
    // Nothing is built here: the returned template holds a function that fills whatever object it
    // is given. `hats` is captured by value because that function outlives this call.
    return {"Cell", [hats](GameObject& go) {
                go.AddComponent<RectTransform>();
                ui::AddImage(go, Color::FromRGB(60, 66, 96))->sprite = "round";
                go.AddComponent<Button>();
                GameObject* worn = ui::MakeFill("worn", go.transform());
                Image* wornImage = ui::AddImage(*worn, kGold);
                wornImage->sprite = "round";
                // The mark fills the whole cell, so as a raycast target it would catch the press
                // meant for the cell's button. The lock's image below is set the same way.
                wornImage->raycastTarget = false;
                worn->SetActive(false);
                GameObject* icon =
                    ui::MakeRect("skin_ico", go.transform(), {0.5f, 0.5f}, {}, {110, 110});
                ui::AddImage(*icon, Color::FromRGB(90, 90, 100))->sprite =
                    hats ? "round" : "circle";
                icon->AddComponent<arena::LockSkin>();
                GameObject* lock = ui::MakeFill("lock", go.transform());
                ui::AddImage(*lock, Color::FromRGB(20, 22, 34, 190))->raycastTarget = false;
                ui::AddText(*lock, "LOCKED", 30, kDim);
                // Exactly one of the two flags is set: with `hats` false, `skin` is true and `hat`
                // false. The `LockSkin` on the icon above gets neither and keeps its defaults.
                lock->AddComponentWith<arena::LockSkin>([hats](arena::LockSkin& l) {
                    l.skin = !hats;
                    l.hat = hats;
                });
            }};
}

// A shop screen: the grid on the right, the unlock and back buttons under it.
template <class Filler>
GameObject* ShopScreen(Transform& canvas, const char* name, const char* title,
                       const char* unlockName, const std::string& unlockLabel, GameObject& manager,
                       arena::Menu& menu, void (arena::Menu::*unlock)()) {
    // `Filler` must offer `Parent`, `GameManager` and `gridElement`, and `unlock` is the `Menu`
    // method the buy button calls. Title, grid and back button take `name` as a prefix
    // ("skinScreenGrid", "hatScreenGrid"), so the two screens on one canvas don't share those
    // names.
    GameObject* screen = ui::MakeFill(name, canvas);
    Transform& s = screen->transform();
    Label(std::string(name) + "Title", s, {0.5f, 1}, {0, -200}, {1200, 90}, title, 70);
    GameObject* grid =
        ui::MakeRect(std::string(name) + "Grid", s, {0.5f, 0.5f}, {330, 60}, {780, 420});
    // Four cells and three gaps take 4 x 180 + 3 x 20 = 780, the grid's exact width. Two rows take
    // 380 of its 420 in height; a third would need 580 and run past it. Change cell size, spacing
    // and grid size together.
    grid->AddComponentWith<GridLayoutGroup>([](GridLayoutGroup& g) {
        g.cellSize = {180, 180};
        g.spacing = {20, 20};
        g.constraintCount = 4;
    });
    screen->AddComponentWith<Filler>([&](Filler& f) {
        f.Parent = grid;
        f.GameManager = &manager;
        // Only `hatFiller` gets hat cells; a different filler type would get skin cells without a
        // compile error.
        f.gridElement = GridCell(std::is_same_v<Filler, arena::hatFiller>);
    });
    // Shares the grid's x offset of 330 so that it stays under the grid; move both together. The
    // left part of the screen is left free for the preview.
    Button* buy = ui::MakeButton(unlockName, s, {0.5f, 0}, {330, 230}, {620, 120}, unlockLabel,
                                 Color::FromRGB(230, 160, 40));
    // The method pointer is captured by value, so one template serves both shops with different
    // unlock methods.
    Bind(buy, &menu, [unlock](arena::Menu& m) { (m.*unlock)(); });
    Button* back = ui::MakeButton(std::string(name) + "Back", s, {0, 1}, {170, -90}, {260, 110},
                                  "Back", Color::FromRGB(70, 130, 220));
    Bind(back, &menu, [](arena::Menu& m) { m.ButtonExit(); });
    screen->transform().localPosition = kAway;
    return screen;
}

// The preview fighter "SkinPlace": a disc in the profile's colour wearing the chosen hat.
void BuildPreview(Scene& scene) {
    // Makes the body, visor and hats as one family under "SkinPlace", then hands them to
    // `SkinPlace` as two customizations, the colour and the hat.
    GameObject* place = scene.CreateObject("SkinPlace");
    place->transform().SetPosition(kPreviewSpot);
    // The children inherit this scale: the body, 1 across, shows at 3.2, and the visor, 0.55 wide
    // and 0.18 up, shows 1.76 wide and 0.576 up.
    place->transform().localScale = {3.2f, 3.2f, 3.2f};
    // Drawn as a fighter is: the hats over the visor over the body.
    auto* body =
        ShapeRenderer::Add(*place, ShapeKind::Circle, {1, 1}, Color::white(), prefabs::kBodyOrder);
    body->outlineWidth = 0.06f;
    GameObject* visor = scene.CreateObject("PreviewVisor", &place->transform());
    ShapeRenderer::Add(*visor, ShapeKind::Capsule, {0.55f, 0.28f}, Color::FromRGB(170, 220, 240),
                       prefabs::kOnBodyOrder, {0, 0.18f});
    // The colour entry swaps materials on one renderer, while the hat entry below picks among
    // ready-made child objects.
    hub::Customization colour;
    colour.DisplayName = "Body";
    colour.Renderers.emplace_back(body);
    colour.Materials = prefabs::FighterColors();
    hub::Customization hats;
    hats.DisplayName = "Hat";
    // One child is made for each template, in the order of `prefabs::Hats()`, so an index into
    // `SubObjects` is also the index of the hat in that list.
    for (const Prefab& hat : prefabs::Hats()) {
        GameObject* go = scene.CreateObject(hat.name, &place->transform());
        // The template's build function is run directly on a child made here, so the hat hangs
        // under the preview from the start. It is then switched off, and the fighter begins
        // bareheaded.
        hat.build(*go);
        go->SetActive(false);
        hats.SubObjects.emplace_back(go);
    }
    place->AddComponentWith<arena::SkinPlace>([&](arena::SkinPlace& p) {
        // The order counts for whoever indexes this list: 0 is the colour, 1 the hat.
        p._customization = {colour, hats};
    });
}

}  // namespace

// Expects an empty scene and fills it once. The manager and the menu come before the canvas,
// because the shop screens take the manager object and the buttons take the menu's pointer.
void BuildArenaMenuScene(Scene& scene) {
    scene.CreateObject("firstStartSettings")->AddComponent<arena::firstStartSettings>();
    scene.CreateObject("ads_go")->AddComponent<arena::ads_go>();
    AddSounds(scene);
    AddAdManagers(scene);

    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(kMenuCamera);
    cam->AddComponent<Camera>()->backgroundColor = Color::FromRGB(40, 46, 70);
    BuildPreview(scene);

    GameObject* managerObject = scene.CreateObject("GameManager");
    managerObject->AddComponentWith<arena::GameManager>([](arena::GameManager& m) {
        // Marks this manager as the menu's, so it runs no round; it is here for the templates, and
        // both shop fillers are given its object.
        m.inMenu = true;
        FillTemplates(m);
    });
    GameObject* menuObject = scene.CreateObject("MenuManager");
    auto* menu = menuObject->AddComponentWith<arena::Menu>([](arena::Menu& m) {
        // `Levels` and `LevelHeader` both hold four entries in stage order; a new stage needs one
        // in each.
        m.Levels = StagePictures();
        m.LevelHeader = {"Eight fighters, quick rounds", "Ten fighters along the walls",
                         "Twelve fighters, four corners", "Twelve fighters round the block"};
    });

    GameObject* canvas = ui::MakeCanvas(scene, "Canvas");
    Transform& c = canvas->transform();
    Label("Title", c, {0.5f, 1}, {0, -90}, {1200, 130}, "BOT ARENA", 110, kGold);
    GameObject* gold = ui::MakeRect("GoldBox", c, {1, 1}, {-200, -90}, {320, 110});
    ui::AddImage(*gold, kPanel)->sprite = "round";
    Label("GoldCaption", gold->transform(), {0, 0.5f}, {70, 0}, {120, 80}, "Coins", 34, kDim);
    Label("t_gold", gold->transform(), {1, 0.5f}, {-90, 0}, {170, 90}, "0", 56, kGold);

    Button* home = ui::MakeButton("HomeButton", c, {0, 1}, {170, -90}, {260, 110}, "Home",
                                  Color::FromRGB(70, 130, 220));
    // The scene change sits on the button's own object, so this button works without the `Menu`
    // component.
    auto* change = home->gameObject().AddComponent<core::ChangeScene>();
    Bind(home, change, [](core::ChangeScene& s) { s.Change(core::kLoadingScene); });

    // The stage card: its picture, the lock over it, the arrows and its texts.
    GameObject* picture = ui::MakeRect("level_bg", c, {0.5f, 0.5f}, {0, 20}, {760, 340});
    ui::AddImage(*picture, Color::white())->sprite = "round";
    Label("level_caption", picture->transform(), {0.5f, 0}, {0, 50}, {720, 60}, "", 40);
    // Set after `MakeRect`, so this replaces the place given there; shift the card here.
    picture->transform().localPosition = {0, 0.8f, 5};
    GameObject* lock = ui::MakeFill("level_lock", picture->transform());
    Image* lockImage = ui::AddImage(*lock, Color::FromRGB(20, 22, 34, 200));
    lockImage->sprite = "round";
    lockImage->raycastTarget = false;

    GameObject* main = ui::MakeFill("mainScreen", c);
    Transform& m = main->transform();
    GameObject* nameBox = ui::MakeRect("NicknameBox", m, {0.5f, 1}, {0, -200}, {640, 90});
    Label("NicknameCaption", nameBox->transform(), {0, 0.5f}, {-90, 0}, {180, 80}, "Name", 40,
          kDim);
    GameObject* field =
        ui::MakeRect("InputField", nameBox->transform(), {0.5f, 0.5f}, {}, {640, 90});
    ui::AddImage(*field, Color::FromRGB(230, 232, 240))->sprite = "round";
    // The field needs the `Text` itself to show what is typed, so the label is made first and its
    // component passed on.
    Text* fieldText = Label("InputFieldText", field->transform(), {0.5f, 0.5f}, {}, {600, 80}, "",
                            44, Color::FromRGB(30, 30, 40))
                          ->GetComponent<Text>();
    auto* input = field->AddComponentWith<InputField>([&](InputField& f) {
        f.textComponent = fieldText;
        f.characterLimit = 16;
    });
    // The same guard as in `Bind`, written out because `onEndEdit` passes a string and is no
    // button click. The string is ignored, since `ChangedNickname` takes no argument.
    Ref<arena::Menu> menuRef = menu;
    input->onEndEdit.Subscribe(input, [menuRef](const std::string&) {
        if (arena::Menu* mm = menuRef.get()) mm->ChangedNickname();
    });

    Label("t_stage", m, {0.5f, 0.5f}, {0, 250}, {760, 80}, "STAGE 1", 60);
    Label("t_description", m, {0.5f, 0.5f}, {0, -180}, {1000, 60}, "", 40, kDim);
    Button* prev = ui::MakeButton("b_prevStage", m, {0.5f, 0.5f}, {-470, 20}, {120, 160}, "<",
                                  Color::FromRGB(70, 80, 120));
    // Both arrows call one method with a step, -1 here and 1 for the next stage; no limit is
    // checked at this point.
    Bind(prev, menu, [](arena::Menu& mm) { mm.ChangeLevel(-1); });
    Button* next = ui::MakeButton("b_nextStage", m, {0.5f, 0.5f}, {470, 20}, {120, 160}, ">",
                                  Color::FromRGB(70, 80, 120));
    Bind(next, menu, [](arena::Menu& mm) { mm.ChangeLevel(1); });
    Button* play = ui::MakeButton("b_Play", m, {0.5f, 0}, {0, 150}, {520, 160}, "PLAY",
                                  Color::FromRGB(60, 170, 90));
    Bind(play, menu, [](arena::Menu& mm) { mm.ButtonPlay(); });

    Button* skins = ui::MakeButton("b_skins", m, {0, 0.5f}, {220, 120}, {320, 120}, "Skins",
                                   Color::FromRGB(200, 90, 120));
    Bind(skins, menu, [](arena::Menu& mm) { mm.ButtonSkin(); });
    Button* hats = ui::MakeButton("b_hats", m, {0, 0.5f}, {220, -30}, {320, 120}, "Hats",
                                  Color::FromRGB(200, 90, 120));
    Bind(hats, menu, [](arena::Menu& mm) { mm.ButtonHat(); });

    Button* coins = ui::MakeButton("b_reward200", m, {1, 0.5f}, {-220, 170}, {340, 110},
                                   "+200 coins", Color::FromRGB(120, 90, 200));
    Bind(coins, menu, [](arena::Menu& mm) { mm.ButtonReward200(); });
    Button* speed = ui::MakeButton("b_rewardSpeed", m, {1, 0.5f}, {-220, 40}, {340, 110},
                                   "Speed boost", Color::FromRGB(120, 90, 200));
    // The speed and weapon buttons call the same `Menu` methods as the two in the boost offer
    // below, so a change to either method touches both places.
    Bind(speed, menu, [](arena::Menu& mm) { mm.ButtonRewardSpeed(); });
    Button* weapon = ui::MakeButton("b_rewardKiller", m, {1, 0.5f}, {-220, -90}, {340, 110},
                                    "Start armed", Color::FromRGB(120, 90, 200));
    Bind(weapon, menu, [](arena::Menu& mm) { mm.ButtonRewardKiller(); });
    // A ribbon of ad offers that only shows beside an ad network's own object "ADS".
    GameObject* ribbon = Label("rewardRibbon", m, {1, 0.5f}, {-220, 250}, {340, 50},
                               "Watch an ad for a reward", 28, kDim);
    ribbon->AddComponent<arena::Other::OnRewardButtons>();

    // The price in the label comes from the same constant the menu exposes, but the text is put
    // together once, when the scene is built.
    ShopScreen<arena::skinFiller>(c, "skinScreen", "SKINS", "b_unlockSkin",
                                  "Random skin: " + std::to_string(arena::Menu::kSkinPrice),
                                  *managerObject, *menu, &arena::Menu::ButtonUnlockSkin);
    ShopScreen<arena::hatFiller>(c, "hatScreen", "HATS", "b_unlockHat",
                                 "Random hat: " + std::to_string(arena::Menu::kHatPrice),
                                 *managerObject, *menu, &arena::Menu::ButtonUnlockHat);

    // The boost offer before a game, from the fourth on.
    GameObject* offer = ui::MakeRect("rewardWindow2", c, {0.5f, 0.5f}, {}, {1100, 640});
    ui::AddImage(*offer, kPanel)->sprite = "round";
    Transform& o = offer->transform();
    Label("offerTitle", o, {0.5f, 1}, {0, -90}, {1000, 90}, "BOOST YOUR NEXT ROUND", 64, kGold);
    Button* boostSpeed = ui::MakeButton("b_boostSpeed", o, {0.5f, 0.5f}, {-240, 20}, {420, 140},
                                        "Speed x1.4", Color::FromRGB(120, 90, 200));
    Bind(boostSpeed, menu, [](arena::Menu& mm) { mm.ButtonRewardSpeed(); });
    Button* boostWeapon = ui::MakeButton("b_boostWeapon", o, {0.5f, 0.5f}, {240, 20}, {420, 140},
                                         "Start armed", Color::FromRGB(120, 90, 200));
    Bind(boostWeapon, menu, [](arena::Menu& mm) { mm.ButtonRewardKiller(); });
    Button* noThanks = ui::MakeButton("b_nothx", o, {0.5f, 0}, {0, 110}, {380, 110}, "No, thanks",
                                      Color::FromRGB(90, 96, 120));
    Bind(noThanks, menu, [](arena::Menu& mm) { mm.ButtonNoThx(); });
    // Added after the button because the window component keeps its object in `b_nothx`. The
    // lambda captures by reference, so it has to run within this call.
    offer->AddComponentWith<arena::rewardedWindow>(
        [&](arena::rewardedWindow& w) { w.b_nothx = &noThanks->gameObject(); });
    offer->transform().localPosition = kAway;

    // Added as the canvas's last child so that it lies over the screens built before it.
    panels::AddLoadingPanel(c);
}

}  // namespace bot_arena
