/*
 * Builds the interface of an arena round from rectangles, images and labels, on one canvas for
 * play and a second one for its end. The two builders create objects with placeholder texts and
 * return pointers to those the rest of the round needs. They know nothing of the round manager, so
 * the buttons do nothing until BindRoundEnds connects them to a manager that already exists.
 * Several pieces are hidden by scale, position or the active flag, and each has to be shown again
 * by that same means.
 */
#include "games/bot_arena/scenes/arena_panels.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_kit.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/scenes/arena_prefabs.h"
#include "games/bot_arena/view/mini_map.h"
#include "games/hub_hunt/hunt/popup_this_round_money.h"

namespace bot_arena::panels {

using namespace engine;
namespace arena = Minigames::Skarnvale::Scripts;

namespace {

// An alpha of 230 out of 255 lets about a tenth of the arena show through.
constexpr Color kPanel = Color::FromRGB(34, 38, 58, 230);
constexpr Color kGold = Color::FromRGB(250, 200, 60);
// The result panel hides the arena behind it.
constexpr Color kEndPanel = Color::FromRGB(34, 38, 58);

// Returns the object and not its text, so that a caller can scale it, hide it or fetch the Text
// from it.
GameObject* Label(const std::string& name, Transform& parent, Vector2 anchor, Vector2 at,
                  Vector2 size, const std::string& text, int fontSize,
                  Color color = Color::white()) {
    GameObject* go = ui::MakeRect(name, parent, anchor, at, size);
    ui::AddText(*go, text, fontSize, color);
    return go;
}

// Connects a click to a manager method. The manager is looked up at each click through the
// reference, so a click that comes after the manager is gone does nothing.
void Bind(Button* button, arena::GameManager& manager, void (arena::GameManager::*action)()) {
    Ref<arena::GameManager> ref = &manager;
    // Both captures are copies, because the locals they come from are gone by the time of a click.
    button->onClick.Subscribe(button, [ref, action] {
        if (arena::GameManager* m = ref.get()) (m->*action)();
    });
}

}  // namespace

// Hands back just the canvas and the map object; the other pieces stay reachable through the scene
// by the names given here.
RoundHud BuildRoundHud(Scene& scene) {
    RoundHud hud;
    GameObject* gui = ui::MakeCanvas(scene, "GUI");
    hud.gui = gui;
    Transform& g = gui->transform();

    // The stick covers the lower screen: press anywhere, the fighter heads that way from the
    // middle of the screen; letting go dashes.
    GameObject* stick = ui::MakeRect("Joystick", g, {0.5f, 0.5f}, {0, -60}, {1920, 960});
    // Invisible, yet still a raycast target, unlike the knob and the map images, so this area is
    // what receives the presses.
    ui::AddImage(*stick, Color::clear());
    GameObject* knob =
        ui::MakeRect("JoystickHandle", stick->transform(), {0.5f, 0.5f}, {}, {90, 90});
    Image* knobImage = ui::AddImage(*knob, Color::FromRGB(255, 255, 255, 60));
    knobImage->sprite = "circle";
    // The knob lies on top of the stick and would otherwise take presses meant for it.
    knobImage->raycastTarget = false;
    stick->AddComponentWith<Joystick>([&](Joystick& j) {
        j.handle = knob->GetComponent<RectTransform>();
        j.handleRange = 4;
    });

    // The minimap, top right: its dots are placed in units of 250 pixels about its centre.
    GameObject* frame = ui::MakeRect("MapFrame", g, {1, 1}, {-190, -190}, {320, 320});
    Image* frameImage = ui::AddImage(*frame, Color::FromRGB(20, 24, 40, 170));
    frameImage->sprite = "round";
    // Where the frame overlaps the stick's area, a press has to pass through to the stick.
    frameImage->raycastTarget = false;
    GameObject* me = ui::MakeRect("MapPlayer", frame->transform(), {0.5f, 0.5f}, {}, {18, 18});
    Image* meImage = ui::AddImage(*me, Color::white());
    meImage->sprite = "circle";
    meImage->raycastTarget = false;
    GameObject* map = ui::MakeRect("map", frame->transform(), {0.5f, 0.5f}, {}, {0.001f, 0.001f});
    // With this scale a dot at local x 0.5 lands 125 pixels right of the centre, and the frame's
    // edge, 160 pixels out, is at 0.64. The object's own size is next to nothing, as it serves
    // just as the origin for the icons.
    map->transform().localScale = {250, 250, 1};
    map->AddComponentWith<arena::Other::miniMap>([](arena::Other::miniMap& m) {
        m.imposter = prefabs::FighterIcon();
        m.itm = prefabs::ItemIcon();
    });
    hud.map = map;

    GameObject* counter = ui::MakeRect("CountBox", g, {0.5f, 1}, {0, -60}, {260, 90});
    ui::AddImage(*counter, kPanel)->sprite = "round";
    Label("t_countPlayers", counter->transform(), {0.5f, 0.5f}, {}, {240, 80}, "1/1", 52);

    GameObject* wait = ui::MakeRect("waitPlayers", g, {0.5f, 0.5f}, {0, 200}, {900, 120});
    ui::AddImage(*wait, kPanel)->sprite = "round";
    Label("waitText", wait->transform(), {0.5f, 0.5f}, {}, {880, 110}, "Waiting for players...",
          56);
    GameObject* starting = ui::MakeRect("gameStarting", g, {0.5f, 0.5f}, {0, 200}, {500, 200});
    ui::AddImage(*starting, kPanel)->sprite = "round";
    Label("startText", starting->transform(), {0.5f, 1}, {0, -45}, {480, 60}, "Starting in", 44);
    Label("t_textStarting", starting->transform(), {0.5f, 0}, {0, 65}, {300, 110}, "3", 100, kGold);

    // The pickup banner opens to 0.2 of its height while a pickup's message shows.
    GameObject* banner = ui::MakeRect("itemUp", g, {0.5f, 1}, {0, -400}, {900, 550});
    // A height of zero flattens the label too, as it is a child. At 0.2 the 550 pixel banner is
    // 110 high.
    banner->transform().localScale = {1, 0, 1};
    ui::AddImage(*banner, Color::FromRGB(230, 60, 60, 220))->sprite = "round";
    Label("t_itemUp", banner->transform(), {0.5f, 0.5f}, {}, {880, 500}, "", 64);
    GameObject* streak = Label("t_doubleKill", g, {0.5f, 0.5f}, {0, 330}, {4000, 600}, "", 400,
                               Color::FromRGB(255, 70, 70));
    // The label stays active but has no size, so setting its text is not enough to show it: the
    // scale must be raised as well.
    streak->transform().localScale = {0, 0, 0};

    // The level marks of the group: one dot per level still to play.
    GameObject* marks = ui::MakeRect("LevelMarks", g, {0, 1}, {260, -60}, {420, 60});
    // The dots "c1" to "c9" stand 45 apart from the left edge of the strip: the first at 20, the
    // last at 380, which with its half width of 17 still fits into 420.
    for (int i = 1; i <= 9; ++i) {
        GameObject* dot = ui::MakeRect("c" + std::to_string(i), marks->transform(), {0, 0.5f},
                                       {20 + 45.0f * static_cast<float>(i - 1), 0}, {34, 34});
        Image* image = ui::AddImage(*dot, Color::FromRGB(255, 255, 255, 140));
        image->sprite = "circle";
        image->raycastTarget = false;
    }
    Label("tutorialMove", g, {0.5f, 0}, {0, 200}, {1400, 90},
          "Press and drag to run, let go to dash", 52, Color::FromRGB(30, 30, 40));
    return hud;
}

// Every pointer of the result is filled here, and BindRoundEnds relies on that.
RoundEnds BuildRoundEnds(Scene& scene) {
    RoundEnds ends;
    GameObject* canvas = ui::MakeCanvas(scene, "EndCanvas", 10);
    Transform& c = canvas->transform();
    GameObject* win =
        Label("WinScreen", c, {0.5f, 1}, {0, -150}, {1200, 160}, "WINNER!", 120, kGold);
    // Both banners share one place and size, so at most one of them may be active at a time.
    win->SetActive(false);
    GameObject* failed = Label("LostScreen", c, {0.5f, 1}, {0, -150}, {1200, 160}, "DEFEATED", 120,
                               Color::FromRGB(255, 80, 80));
    failed->SetActive(false);
    ends.win = win;
    ends.failed = failed;

    // The result panel waits 9999 away until the round is over.
    GameObject* panel = ui::MakeRect("GameFinished", c, {0.5f, 0.5f}, {0, -40}, {1000, 640});
    ui::AddImage(*panel, kEndPanel)->sprite = "round";
    Transform& p = panel->transform();
    Label("t_endStatus", p, {0.5f, 1}, {0, -80}, {900, 110}, "ROUND OVER", 84);
    Label("goldLabel", p, {0.5f, 0.5f}, {-170, 60}, {400, 90}, "Gold earned", 52);
    GameObject* gold =
        Label("t_goldEarned", p, {0.5f, 0.5f}, {200, 60}, {260, 110}, "0", 90, kGold);
    // The list allows more than one label to show the round's gold; BuildArenaRound hands each
    // entry to the manager.
    ends.earned.push_back(gold->GetComponent<Text>());
    Label("walletLabel", p, {0.5f, 0.5f}, {-170, -50}, {400, 70}, "Into the wallet", 40,
          Color::FromRGB(200, 200, 210));
    GameObject* popup = ui::MakeRect("RoundMoney", p, {0.5f, 0.5f}, {200, -50}, {260, 70});
    Text* money = ui::AddText(*popup, "0", 40, Color::FromRGB(200, 200, 210));
    popup->AddComponentWith<hunt::PopupThisRoundMoney>(
        [&](hunt::PopupThisRoundMoney& m) { m.MoneyText = money; });
    // The claim: a rewarded ad multiplies the round's gold by the factor on its label.
    Button* claim = ui::MakeButton("b_claim", p, {1, 0.5f}, {-105, 60}, {170, 80}, "",
                                   Color::FromRGB(120, 90, 200));
    // The button's own text is left empty because the wording sits in this separate child, which
    // has a name of its own.
    Label("text_claim", claim->transform(), {0.5f, 0.5f}, {}, {160, 70}, "AD x3", 36);
    ends.claim = &claim->gameObject();
    Button* again = ui::MakeButton("PlayAgain", p, {0.5f, 0}, {-220, 110}, {380, 120}, "Play again",
                                   Color::FromRGB(60, 170, 90));
    Button* menu = ui::MakeButton("MenuButton", p, {0.5f, 0}, {220, 110}, {380, 120}, "Menu",
                                  Color::FromRGB(70, 130, 220));
    ends.playAgain = &again->gameObject();
    ends.menuButton = &menu->gameObject();
    // Comes last, so that the loading panel follows the result panel among the canvas's children.
    AddLoadingPanel(c);
    return ends;
}

// Needs a result of BuildRoundEnds: the three button objects are used without a null check, so a
// default RoundEnds must not be passed.
void BindRoundEnds(const RoundEnds& ends, arena::GameManager& manager) {
    Bind(ends.playAgain->GetComponent<Button>(), manager, &arena::GameManager::ButtonNewGame);
    Bind(ends.menuButton->GetComponent<Button>(), manager, &arena::GameManager::ButtonCloseRate);
    Bind(ends.claim->GetComponent<Button>(), manager, &arena::GameManager::ButtonClaim3);
}

void AddLoadingPanel(Transform& canvas) {
    GameObject* loading = ui::MakeFill("Loading", canvas);
    ui::AddImage(*loading, Color::FromRGB(20, 22, 34));
    Label("LoadingText", loading->transform(), {0.5f, 0.5f}, {}, {800, 120}, "Loading...", 80);
    // The panel stays active and is merely shifted aside, so showing it means setting this
    // position back to zero. The shift has to follow MakeFill, which lays the panel out over the
    // screen.
    loading->transform().localPosition = {9999, 0, 0};
}

}  // namespace bot_arena::panels
