/*
 * Builds the puzzle's screen from code: the buttons on the canvas, then the menu, then for the
 * full layout the winning and rating panels. `BuildScreen` returns plain pointers to the scene's
 * objects and wires no clicks. The popups and the video offer start inactive, and the caller shows
 * them through the returned roots. Members that a layout leaves out stay null, so code that serves
 * both layouts has to check them.
 */
#include "games/box_sort/scenes/sort_panels.h"

#include "core/scene/loading_window.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_kit.h"

namespace box_sort::sort_panels {

using namespace engine;

namespace {

const Color kPanel = Color::FromRGB(24, 28, 52, 235);
const Color kBlue = Color::FromRGB(70, 130, 220);
const Color kGreen = Color::FromRGB(60, 170, 90);
const Color kOrange = Color::FromRGB(236, 150, 40);
const Color kRed = Color::FromRGB(200, 70, 70);
const Color kGold = Color::FromRGB(255, 214, 64);

// The positions and sizes below are in units of this 1080x1920 reference; another reference would
// change the scale of the whole layout.
GameObject* Canvas(Scene& scene, const char* name, int order) {
    GameObject* canvas = ui::MakeCanvas(scene, name, order);
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    return canvas;
}

Button* MakeButton(const char* name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const char* label, Color color) {
    Button* b = ui::MakeButton(name, parent, anchor, position, size, label, color);
    b->colors.fadeDuration = 0.05f;
    return b;
}

// With a backdrop the two differ, and hiding `root` takes the backdrop and the box away together.
// Without one they are the same object.
struct Popup {
    GameObject* root = nullptr;  // shown and hidden
    Transform* box = nullptr;    // holds the title and the buttons
};

// A centred box under a title, inactive. One that blocks taps lies on a dimmed screen-wide
// backdrop; one that does not is the box alone.
Popup MakePopup(const char* name, Transform& canvas, Vector2 size, const char* title,
                bool blocksTaps) {
    Popup p;
    if (blocksTaps) {
        p.root = ui::MakeFill(name, canvas);
        ui::AddImage(*p.root, Color::FromRGB(0, 0, 0, 150));
        p.box = &ui::MakeRect(std::string(name) + "Box", p.root->transform(), {0.5f, 0.5f}, {0, 0},
                              size)
                     ->transform();
    } else {
        p.root = ui::MakeRect(name, canvas, {0.5f, 0.5f}, {0, 0}, size);
        p.box = &p.root->transform();
    }
    ui::AddImage(p.box->gameObject(), kPanel);
    // The title hangs from the box's top edge and leaves 60 units of the width free, so a 760 wide
    // box gets a 700 wide title.
    ui::AddText(
        *ui::MakeRect(std::string(name) + "Title", *p.box, {0.5f, 1}, {0, -90}, {size.x - 60, 110}),
        title, 70, kGold);
    p.root->SetActive(false);
    return p;
}

}  // namespace

Screen BuildScreen(Scene& scene, Layout layout) {
    Screen s;
    const bool full = layout == Layout::Full;
    s.canvas = Canvas(scene, "Canvas", 0);
    Transform& ct = s.canvas->transform();

    s.menuButton = MakeButton("MenuButton", ct, {0, 1}, {110, -110}, {160, 130}, "Menu", kBlue);
    if (full) {
        s.levelText = ui::AddText(*ui::MakeRect("LevelText", ct, {0.5f, 1}, {0, -110}, {600, 120}),
                                  "Level 1", 80, Color::white());
        s.rewindButton =
            MakeButton("RewindButton", ct, {0, 0}, {170, 330}, {260, 160}, "Undo", kOrange);
        s.rewindText = ui::AddText(
            *ui::MakeRect("RewindText", s.rewindButton->transform(), {1, 1}, {-20, -20}, {80, 80}),
            "5", 48, kGold);
        s.addBoxButton =
            MakeButton("AddBoxButton", ct, {0.5f, 0}, {0, 330}, {300, 160}, "+1 Box", kGreen);
        // The button is a child of the offer, so switching `videoGO` shows and hides both.
        s.videoGO = ui::MakeRect("VideoOffer", ct, {1, 0}, {-180, 330}, {300, 160});
        s.watchVideoButton = MakeButton("WatchVideoButton", s.videoGO->transform(), {0.5f, 0.5f},
                                        {0, 0}, {300, 160}, "Video: 5 undo", kRed);
        s.videoGO->SetActive(false);
    }

    // The reduced menu has six rows to the full one's five, so it is one row step taller: 1000 +
    // 150 = 1150.
    const Popup menuPopup =
        MakePopup("MenuPanel", ct, {760, full ? 1000.0f : 1150.0f}, "Menu", true);
    s.menuPanel = menuPopup.root;
    Transform& menu = *menuPopup.box;
    float y = full ? 260 : 330;
    // Places one row and steps `y` down, so the order of the calls is the order on the screen.
    // Rows 120 high at steps of 150 leave gaps of 30: the full menu's rows run from 260 to -340,
    // the reduced one's from 330 to -420.
    auto row = [&](const char* name, const char* label, Color color) {
        Button* b = MakeButton(name, menu, {0.5f, 0.5f}, {0, y}, {520, 120}, label, color);
        y -= 150;
        return b;
    };
    s.replayButton = row("ReplayButton", "Replay", kBlue);
    s.soundButton = row("SoundButton", "Sound", kBlue);
    s.soundImg = ui::AddImage(
        *ui::MakeRect("SoundImage", s.soundButton->transform(), {1, 0.5f}, {-60, 0}, {70, 70}),
        kGold);
    s.soundImg->sprite = kSoundOn;
    s.vibrateButton = row("VibrateButton", "Vibration", kBlue);
    s.vibrateImg = ui::AddImage(
        *ui::MakeRect("VibrateImage", s.vibrateButton->transform(), {1, 0.5f}, {-60, 0}, {70, 70}),
        kGold);
    s.vibrateImg->sprite = kVibrateOn;
    // The full layout has already made this button on the canvas, so `addBoxButton` is set in
    // both.
    if (!full) s.addBoxButton = row("AddBoxButton", "+1 Box", kGreen);
    s.homeButton = row("HomeButton", "Home", kOrange);
    s.closeMenuButton = row("CloseMenuButton", "Close", kRed);

    if (full) {
        const Popup won = MakePopup("WinningCanvas", ct, {760, 560}, "Level complete!", true);
        s.winningCanvasPanel = won.root;
        s.nextLevelButton = MakeButton("NextLevelButton", *won.box, {0.5f, 0}, {0, 130}, {480, 140},
                                       "Next level", kGreen);
        // The rating panels leave the board under them tappable.
        s.ratingReviewPanel = MakePopup("RatingPanel", ct, {760, 520}, "Enjoying it?", false).root;
        // Without a backdrop the root is the box, so the buttons hang from it directly. They stand
        // 340 apart and are 300 wide, which leaves 40 between them.
        s.rateButton = MakeButton("RateButton", s.ratingReviewPanel->transform(), {0.5f, 0},
                                  {-170, 120}, {300, 130}, "Rate", kGreen);
        s.dontRateButton = MakeButton("DontRateButton", s.ratingReviewPanel->transform(), {0.5f, 0},
                                      {170, 120}, {300, 130}, "Not now", kRed);
        s.sorryReviewPanel = MakePopup("SorryPanel", ct, {760, 520}, "Maybe later", false).root;
        s.sorryOkButton = MakeButton("SorryOkButton", s.sorryReviewPanel->transform(), {0.5f, 0},
                                     {0, 120}, {300, 130}, "OK", kBlue);
    }
    return s;
}

GameObject* BuildLoadingWindow(Scene& scene, Slider*& bar) {
    // Sorting order 100 puts the window over the screen's canvas, which has 0.
    return core::BuildLoadingWindow(Canvas(scene, "LoadingCanvas", 100)->transform(), bar, 800);
}

}  // namespace box_sort::sort_panels
