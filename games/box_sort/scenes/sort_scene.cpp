/*
 * Builds the whole puzzle scene in code, from the camera down to the loading window. `BuildBoard`
 * and `sort_panels::BuildScreen` create the visible objects first and hand back pointers to them;
 * the builder then copies those pointers into the controllers created after them, so the order of
 * the steps matters. The options choose one of two screen controllers, and the matching bind
 * function connects its buttons. The game controller comes after the board because it ties the
 * rules to the tutorial hand, and the ad manager and scene loader are added for either screen.
 */
#include "games/box_sort/scenes/sort_scene.h"

#include "core/looks/looks.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/service_settings.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/shape_renderer.h"
#include "games/box_sort/board/data_controller.h"
#include "games/box_sort/board/game_play_controller.h"
#include "games/box_sort/levels/level_data.h"
#include "games/box_sort/progress/game_controller.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/scene_loader.h"
#include "games/box_sort/scenes/sort_panels.h"
#include "games/box_sort/scenes/sort_prefabs.h"
#include "games/box_sort/scenes/sort_sounds.h"
#include "games/box_sort/screens/graphic_controller.h"
#include "games/box_sort/screens/gui_manager.h"
#include "games/box_sort/screens/rating_review_manager.h"
#include "games/box_sort/screens/ui_manager.h"
#include "services/ads/ad_manager.h"
#include "services/ads/gdpr.h"

namespace box_sort {

using namespace engine;

namespace {

// The view: 16 units tall, centred on the origin; a portrait screen shows 9 units across.
constexpr float kViewHalfHeight = 8;

// Carries pointers from `BuildBoard` to the later steps of the same build. `rules` and the three
// hand objects end up in the `GameController`; `data` and `graphics` are needed only while the
// rules are being wired.
struct Board {
    GraphicController* graphics = nullptr;
    DataController* data = nullptr;
    GamePlayController* rules = nullptr;
    GameObject* hand = nullptr;
    GameObject* handFrom = nullptr;
    GameObject* handTo = nullptr;
};

// The orthographic size is half the view's height, so 8 gives 16 units. At z = -10 the camera has
// both the hand (z = -1) and the background (z = 5) on the same side of it, with the hand nearer.
void BuildCamera(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = kViewHalfHeight;
    camera->backgroundColor = Color::FromRGB(30, 36, 64);
}

// An object without components that only marks a height; x and z stay 0.
GameObject* Anchor(Scene& scene, const char* name, float y) {
    GameObject* go = scene.CreateObject(name);
    go->transform().SetPosition({0, y, 0});
    return go;
}

// Creates the graphics, the data and then the rules, because the rules' callback reads
// `b.graphics` and `b.data`. Created earlier, the rules would receive null for both.
Board BuildBoard(Scene& scene) {
    Board b;
    GameObject* background = scene.CreateObject("Background");
    background->transform().SetPosition({0, 0, 5});
    // At 30 x 30 the rectangle overlaps the 16-unit-tall view on all sides until a screen is wider
    // than 30 / 16 = 1.875 times its height.
    ShapeRenderer* picture = ShapeRenderer::Add(*background, ShapeKind::Rectangle, {30, 30},
                                                Color::FromRGB(36, 44, 78), -10);
    GameObject* holder = scene.CreateObject("TestCubesHolder");

    b.graphics =
        scene.CreateObject("GraphicController")
            ->AddComponentWith<GraphicController>([&](GraphicController& g) {
                g.background = picture;
                // Entry 0 repeats the picture's starting colour, so a one-row board looks the same
                // before and after `Set1RowBackground`.
                g.backgroundList = {Color::FromRGB(36, 44, 78), Color::FromRGB(44, 36, 72)};
                // One row uses the height 0.6; two rows use 3.4 and -1.8, which are 5.2 apart. An
                // unscaled box is 12.2 units tall, so boxes in two rows need a scale below 5.2 /
                // 12.2, about 0.43, to stay clear of each other.
                g.posRow1 = Anchor(scene, "PosRow1", 0.6f);
                g.posRow1_2 = Anchor(scene, "PosRow1_2", 3.4f);
                g.posRow2_2 = Anchor(scene, "PosRow2_2", -1.8f);
            });
    b.data = scene.CreateObject("DataController")
                 ->AddComponentWith<DataController>([&](DataController& d) {
                     d.boxPrefab = &BoxPrefab();
                     d.testCubesHolder = holder;
                 });
    b.rules = scene.CreateObject("GamePlayController")
                  ->AddComponentWith<GamePlayController>([&](GamePlayController& g) {
                      g.DataController = b.data;
                      g.GraphicController = b.graphics;
                      g.maxBoxPerRow = 6;
                      // The same number as `kSlots`, the slots in the box prefab; check both when
                      // changing either.
                      g.maxValueCols = 4;
                  });

    // The tutorial hand glides from near the first box toward its target, in its own parent.
    GameObject* handRoot = scene.CreateObject("TutorialHandRoot");
    b.hand = scene.CreateObject("TutorialHand", &handRoot->transform());
    b.hand->transform().SetPosition({1.3f, -2.2f, -1});
    ShapeRenderer::Add(*b.hand, ShapeKind::Circle, {0.55f, 0.55f}, Color::white(), 40);
    // The capsule hangs below and slightly right of the circle, so together they read as one
    // pointer.
    ShapeRenderer::Add(*b.hand, ShapeKind::Capsule, {0.28f, 0.8f}, Color::white(), 40,
                       {0.12f, -0.45f});
    // Just below the first level's two boxes, whose centres stand at x = -1.5 and 1.5.
    b.handFrom = scene.CreateObject("HandAtBox1");
    // Both points lie 0.3 to the right of a box centre: 1.5 + 0.3 = 1.8 and -1.5 + 0.3 = -1.2.
    // They share one height, so the path between them is level and 3 units long. If the first
    // level's boxes move, these positions must move with them.
    b.handFrom->transform().SetPosition({1.8f, -1.9f, -1});
    b.handTo = scene.CreateObject("HandAtBox0");
    b.handTo->transform().SetPosition({-1.2f, -1.9f, -1});
    return b;
}

// Connects the full screen's buttons to the two managers. A button the layout left empty is
// skipped, so this needs no knowledge of which widgets exist.
void BindScreen(const sort_panels::Screen& s, GUIManager* gui, RatingReviewManager* rating) {
    Ref<GUIManager> g = gui;
    auto bind = [g](Button* b, void (GUIManager::*op)()) {
        if (!b) return;
        // The handler outlives this function, so it copies the `Ref` and the method pointer
        // instead of referring to locals. It tests the `Ref` at each click, and a click after the
        // controller is gone does nothing.
        b->onClick.Subscribe(b, [g, op] {
            if (GUIManager* m = g.get()) (m->*op)();
        });
    };
    bind(s.menuButton, &GUIManager::ActivatingMenu);
    bind(s.closeMenuButton, &GUIManager::HideMenu);
    bind(s.replayButton, &GUIManager::Replay);
    bind(s.soundButton, &GUIManager::TurnOnOffSound);
    bind(s.vibrateButton, &GUIManager::TurnOnOffVibrate);
    bind(s.homeButton, &GUIManager::OnHomeButtonClicked);
    bind(s.rewindButton, &GUIManager::Rewind);
    // On this screen the extra box is offered for a video; the reduced screen calls `AddOneBox`
    // directly.
    bind(s.addBoxButton, &GUIManager::WatchVideo3);
    bind(s.watchVideoButton, &GUIManager::WatchVideo2);
    bind(s.nextLevelButton, &GUIManager::NextLevel);

    // A second helper is needed because a pointer to a `RatingReviewManager` method has a
    // different type from a `GUIManager` one.
    Ref<RatingReviewManager> r = rating;
    auto bindRating = [r](Button* b, void (RatingReviewManager::*op)()) {
        if (!b) return;
        b->onClick.Subscribe(b, [r, op] {
            if (RatingReviewManager* m = r.get()) (m->*op)();
        });
    };
    bindRating(s.rateButton, &RatingReviewManager::GoToRate);
    bindRating(s.dontRateButton, &RatingReviewManager::DontRate);
    bindRating(s.sorryOkButton, &RatingReviewManager::MoveToWinningCanvas);
}

// The reduced screen: the menu button opens the menu by itself (the controller listens to it).
void BindReducedScreen(const sort_panels::Screen& s, Minigames::Skarnvale::Scripts::UIManager* ui) {
    using Minigames::Skarnvale::Scripts::UIManager;
    // `menuButton` is left out on purpose: `UIManager::Start` subscribes to it, and a second
    // subscription here would run `ActivatingMenu` twice for each click.
    Ref<UIManager> u = ui;
    auto bind = [u](Button* b, void (UIManager::*op)()) {
        if (!b) return;
        b->onClick.Subscribe(b, [u, op] {
            if (UIManager* m = u.get()) (m->*op)();
        });
    };
    bind(s.closeMenuButton, &UIManager::HideMenu);
    bind(s.replayButton, &UIManager::Replay);
    bind(s.soundButton, &UIManager::TurnOnOffSound);
    bind(s.vibrateButton, &UIManager::TurnOnOffVibrate);
    bind(s.homeButton, &UIManager::OnHomeButtonClicked);
    bind(s.addBoxButton, &UIManager::AddOneBox);
}

}  // namespace

SortSceneOptions SortSceneOptions::FromSettings() {
    SortSceneOptions options;
    // The comparison is exact, so a value such as "Reduced" still gives the full screen.
    if (ServiceSettings::Get(kScreenSetting, "full") == "reduced")
        options.screen = SortScreen::Reduced;
    return options;
}

// Asks for the settings on each call, so the choice is made anew each time the scene is built.
void SortSceneBuilder::operator()(Scene& scene) const {
    (*this)(scene, SortSceneOptions::FromSettings());
}

// Runs the build steps in dependency order. The callbacks below copy pointers out of `board` and
// `screen`, so both must be complete before the controllers that use them are created.
void SortSceneBuilder::operator()(Scene& scene, const SortSceneOptions& options) const {
    const bool full = options.screen == SortScreen::Full;
    BuildCamera(scene);
    Board board = BuildBoard(scene);

    scene.CreateObject("GameManager")->AddComponentWith<GameManager>([](GameManager& m) {
        // The manager is given addresses, not copies, so the level lists must outlive it.
        m.firstLevels = &ShippedFirstLevels();
        m.randomLevels = &ShippedRandomLevels();
    });

    sort_panels::Screen screen = sort_panels::BuildScreen(
        scene, full ? sort_panels::Layout::Full : sort_panels::Layout::Reduced);
    // The source is created for both screens because either controller needs it in `allSound`,
    // where the sound switch sets its volume.
    GameObject* music = scene.CreateObject("Music");
    AudioSource* musicSource = music->AddComponent<AudioSource>();
    if (full) {
        GUIManager* gui =
            scene.CreateObject("GUIManager")->AddComponentWith<GUIManager>([&](GUIManager& g) {
                g.menuPanel = screen.menuPanel;
                g.winningCanvasPanel = screen.winningCanvasPanel;
                g.videoGO = screen.videoGO;
                g.levelText = screen.levelText;
                g.rewindText = screen.rewindText;
                // Only the music is listed. One-shot events have no source here and are silenced
                // by the check in `GUIManager::PlayEvent`.
                g.allSound = {musicSource};
                g.soundImg = screen.soundImg;
                g.soundImgSprite = {sort_panels::kSoundOff, sort_panels::kSoundOn};
                g.vibrateImg = screen.vibrateImg;
                g.vibrateImgSprite = {sort_panels::kVibrateOff, sort_panels::kVibrateOn};
                g._click = kSortSounds.Click;
                g._resolve = kSortSounds.Resolve;
                g._falling = kSortSounds.Falling;
                g._wrong = kSortSounds.Wrong;
                g._win = kSortSounds.Win;
            });
        // Placed only with the full screen, since its panels lead on to the winning canvas, which
        // `GUIManager` shows.
        RatingReviewManager* rating =
            scene.CreateObject("RatingReviewManager")
                ->AddComponentWith<RatingReviewManager>([&](RatingReviewManager& r) {
                    r.ratingReviewPanel = screen.ratingReviewPanel;
                    r.sorryReviewPanel = screen.sorryReviewPanel;
                });
        BindScreen(screen, gui, rating);
    } else {
        using Minigames::Skarnvale::Scripts::UIManager;
        UIManager* ui =
            scene.CreateObject("UIManager")->AddComponentWith<UIManager>([&](UIManager& u) {
                u.menuPanel = screen.menuPanel;
                // Must be set before `UIManager::Start` runs, because that is where the click
                // handler is attached.
                u.MenuButton = screen.menuButton;
                u.allSound = {musicSource};
                u.soundImg = screen.soundImg;
                // Off comes first and on second, as `SetDefaultGUI` picks entry 1 when the switch
                // is on. Swapping them would show the opposite state.
                u.soundImgSprite = {sort_panels::kSoundOff, sort_panels::kSoundOn};
                u.vibrateImg = screen.vibrateImg;
                u.vibrateImgSprite = {sort_panels::kVibrateOff, sort_panels::kVibrateOn};
                u._click = kSortSounds.Click;
            });
        BindReducedScreen(screen, ui);
    }

    // Both screen controllers reach the rules through this object's `gamePlayController`. While
    // that is empty, their replay and extra-box actions do nothing.
    scene.CreateObject("GameController")->AddComponentWith<GameController>([&](GameController& c) {
        c.gamePlayController = board.rules;
        c.tutorialHand = board.hand;
        // The order is the start of the hand's path, then its target.
        c.posList = {board.handFrom, board.handTo};
    });

    scene.CreateObject("ADS")->AddComponentWith<services::AdManager>(
        [](services::AdManager& m) { m.canvasGDPR = services::CanvasGDPRPrefab(); });

    // `BuildLoadingWindow` fills in `bar`, so it has to run before the loader's callback reads it.
    Slider* bar = nullptr;
    GameObject* window = sort_panels::BuildLoadingWindow(scene, bar);
    // Both home buttons need this loader; without it they return before touching the ad manager.
    scene.CreateObject("Scene_Loader")->AddComponentWith<Scene_Loader>([&](Scene_Loader& l) {
        l.LoadingWindow = window;
        l._progerssBar = bar;
    });
}

}  // namespace box_sort
