/*
 * Builds the fortune wheel scene: wheel parts and pointer, confetti, ad component, screen, and at
 * the end the controller that ties them together. Slice data and icons come from two fixed tables,
 * and each slice's look comes from one prefab builder. The controller receives pointers to all it
 * works with while it is being added, so everything else has to exist before it. Afterwards
 * control comes in through the buttons, whose handlers call the controller, hide the shop or leave
 * the scene, and through the pins that pass the pointer.
 */
#include "games/arcade/scenes/wheel_scene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/scene/change_scene.h"
#include "core/scene/loading_scene.h"
#include "engine/anim/anim.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/ui_kit.h"
#include "games/arcade/fortune_wheel/game_controller.h"
#include "games/arcade/fortune_wheel/piece_object.h"
#include "games/arcade/fortune_wheel/stopper.h"
#include "games/arcade/fortune_wheel/ui_profile_controller.h"
#include "games/arcade/scenes/arcade_ui.h"
#include "services/ads/rewarded_ads_for_minigames.h"

namespace arcade {

using namespace engine;
using namespace wheel_layout;
using FortuneWheel::GameController;
using Reward = GameController::RewardEnum;

namespace {

// One row of the wheel's table; `BuildWheelScene` copies it into a `PieceFeatures`.
struct SliceData {
    Reward category;
    int amount;
    Color color;
    const char* confetti;
};

// The wedge shape covers a fixed 45 degrees, so eight slices fill the circle: 8 * 45 = 360.
// Another number of rows needs a different angle in `Wedge` and a different pin width in
// `BuildPiece`.
const std::vector<SliceData>& Slices() {
    static const std::vector<SliceData> slices = {
        {Reward::Gold, 100, Color::FromRGB(240, 190, 60), "confetti gold"},
        {Reward::Life, 1, Color::FromRGB(230, 80, 90), "confetti red"},
        {Reward::Energy, 5, Color::FromRGB(90, 190, 240), "confetti blue"},
        {Reward::Gem1, 60, Color::FromRGB(110, 210, 120), "confetti green"},
        {Reward::Gem2, 2, Color::FromRGB(170, 120, 230), "confetti purple"},
        {Reward::Gem3, 3, Color::FromRGB(240, 140, 200), "confetti pink"},
        {Reward::Gem4, 4, Color::FromRGB(90, 220, 200), "confetti teal"},
        {Reward::Money, 250, Color::FromRGB(250, 150, 70), "confetti orange"},
    };
    return slices;
}

// A category's icon: a circle with the category's mark.
const std::vector<GameController::CategoryIcons>& Icons() {
    // Has one entry for each of the eight categories that `Slices` uses.
    static const std::vector<GameController::CategoryIcons> icons = {
        {Reward::Gold, "circle G"}, {Reward::Life, "circle L"},  {Reward::Energy, "circle E"},
        {Reward::Gem1, "circle C"}, {Reward::Gem2, "circle 2"},  {Reward::Gem3, "circle 3"},
        {Reward::Gem4, "circle 4"}, {Reward::Money, "circle M"},
    };
    return icons;
}

// The template slice points along -x; the wheel turns it to the pointer at the top.
std::vector<Vector2> Wedge(float radius) {
    // A fan that starts at the wheel's centre and then follows the rim in 11 points from 157.5 to
    // 202.5 degrees. The middle one, i = 5, lies at 180 degrees, that is at (-radius, 0).
    std::vector<Vector2> points{{0, 0}};
    constexpr int kSegments = 10;
    for (int i = 0; i <= kSegments; ++i) {
        const float a =
            Mathf::PI + (-22.5f + 45.0f * static_cast<float>(i) / kSegments) * Mathf::Deg2Rad;
        points.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return points;
}

// Builds one slice and fills the three shape slots of its `PieceObject`. The parts line up along
// -x, the middle of the wedge: the amount at 150 from the centre, the icon at 250 and the pin at
// `kPinRadius`. They are children of the slice, so they turn with it.
void BuildPiece(GameObject& piece) {
    auto* object = piece.AddComponent<FortuneWheel::PieceObject>();
    auto* wedge = ShapeRenderer::Add(piece, ShapeKind::Polygon, {1, 1}, Color::white(), 0);
    wedge->points = Wedge(kWheelRadius);
    wedge->outlineWidth = 4;
    wedge->outlineColor = Color::FromRGB(30, 30, 44);
    object->backgroundImage = wedge;

    GameObject* icon = piece.scene().CreateObject("Icon", &piece.transform());
    icon->transform().localPosition = {-250, 0, 0};
    auto* iconShape =
        ShapeRenderer::Add(*icon, ShapeKind::Circle, {64, 64}, Color::FromRGB(30, 30, 44), 1);
    iconShape->textSize = 34;
    object->rewardIcon = iconShape;

    GameObject* amount = piece.scene().CreateObject("Amount", &piece.transform());
    amount->transform().localPosition = {-150, 0, 0};
    // The rectangle is clear because it is there to carry the text; its order 1 puts it over the
    // wedge at 0.
    auto* amountShape =
        ShapeRenderer::Add(*amount, ShapeKind::Rectangle, {90, 40}, Color::clear(), 1);
    amountShape->textSize = 38;
    amountShape->textColor = Color::FromRGB(30, 30, 44);
    object->rewardAmount = amountShape;

    GameObject* pin = piece.scene().CreateObject("PinPoint", &piece.transform());
    // Takes the tag from `Stopper` so that the pin and the pointer share one string.
    pin->SetTag(FortuneWheel::Stopper::kPinTag);
    // The pointer stands at this same distance above the wheel's centre, so the pin meets it when
    // the slice is turned to the top. The two distances have to change together.
    pin->transform().localPosition = {-kPinRadius, 0, 0};
    pin->AddComponentWith<BoxCollider2D>([](BoxCollider2D& box) {
        // Along the arc about as wide as the slice there, short of its neighbours.
        box.size = {20, 210};
        // A trigger reports the contact without pushing the pointer or the wheel.
        box.isTrigger = true;
    });
}

// Makes the pointer's two-state animation. The transitions test the same flag for opposite values,
// so `isPlay` alone decides whether the pointer swings or rests.
std::shared_ptr<AnimatorController> PointerController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Stopper";
    controller->AddBool("isPlay");
    AnimationClip idle("Idle", 1, true);
    // Writes the upright rotation instead of leaving it alone; otherwise a swing cut off halfway
    // would leave the pointer tilted.
    idle.sample = [](GameObject& pointer, float, float) {
        pointer.transform().localRotation = Quaternion::identity();
    };
    AnimationClip play("Play", 0.2f, true);
    play.sample = [](GameObject& pointer, float time, float) {
        // A flick to the side as a pin passes under it.
        const float swing = 12 * std::sin(time / 0.2f * Mathf::PI);
        pointer.transform().localRotation = Quaternion::Euler(0, 0, swing);
    };
    controller->AddState("Idle", std::move(idle))
        .AddTransition("Play")
        .AddCondition(AnimatorCondition::Bool("isPlay", true));
    controller->AddState("Play", std::move(play))
        .AddTransition("Idle")
        .AddCondition(AnimatorCondition::Bool("isPlay", false));
    controller->defaultState = "Idle";
    return controller;
}

Text* Label(Transform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
            const std::string& text, int fontSize, Color color = Color::white()) {
    return ui::AddText(*ui::MakeRect(name, parent, anchor, at, size), text, fontSize, color);
}

}  // namespace

// The raw pointers here serve the building of the scene. The click handlers run long after this
// call returns, so they capture `Ref`s and test them instead.
void BuildWheelScene(Scene& scene) {
    MakeFlatCamera(scene, Color::FromRGB(34, 30, 60));

    GameObject* rim = scene.CreateObject("WheelRim");
    rim->transform().localPosition = {0, kWheelY, 0};
    // The size is a diameter, so the circle stands out 18 units beyond the slices all round. Order
    // -1 keeps it behind them.
    ShapeRenderer::Add(*rim, ShapeKind::Circle, Vector2{2, 2} * (kWheelRadius + 18),
                       Color::FromRGB(80, 60, 120), -1);
    // An empty object that becomes the controller's `wheelParent`. Rim and hub are separate
    // objects rather than its children, so turning it leaves them still.
    GameObject* wheel = scene.CreateObject("Wheel");
    wheel->transform().localPosition = {0, kWheelY, 0};
    GameObject* hub = scene.CreateObject("WheelHub");
    hub->transform().localPosition = {0, kWheelY, 0};
    // Order 3 covers the inner tips of the slices, whose parts use 0 and 1; the pointer at 4 lies
    // above both.
    ShapeRenderer::Add(*hub, ShapeKind::Circle, {70, 70}, Color::FromRGB(80, 60, 120), 3);

    GameObject* pointer = scene.CreateObject("Stopper");
    // Straight above the centre at the pins' radius, where each pin comes past.
    pointer->transform().localPosition = {0, kWheelY + kPinRadius, 0};
    auto* arrow = ShapeRenderer::Add(*pointer, ShapeKind::Polygon, {1, 1}, Color::white(), 4);
    // The arrow points down at the wheel; its tip ends 10 units above the object's origin, just
    // clear of the trigger circle of radius 5 there.
    arrow->points = {{-30, 90}, {30, 90}, {0, 10}};
    arrow->outlineWidth = 4;
    // Kinematic, so that gravity does not pull the pointer off its place.
    pointer->AddComponent<Rigidbody2D>()->isKinematic = true;
    pointer->AddComponentWith<CircleCollider2D>([](CircleCollider2D& c) {
        c.radius = 5;
        c.isTrigger = true;
    });
    pointer->AddComponent<Animator>()->runtimeAnimatorController = PointerController();
    pointer->AddComponent<FortuneWheel::Stopper>();

    GameObject* confetti = scene.CreateObject("Confetti");
    confetti->transform().localPosition = {0, kWheelY + 120, 0};
    // Waits to be played instead of bursting when the scene opens. A particle shot straight up at
    // 520 against a pull of 700 turns after about 0.74 s, some 193 units up, and falls for the
    // rest of its 1.4 s.
    auto* burst = confetti->AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.burstCount = 80;
        p.startSpeed = 520;
        p.startLifetime = 1.4f;
        p.gravity = {0, -700, 0};
        p.startSize = 14;
        p.endSize = 0.6f;
        p.sortingOrder = 10;
    });

    GameObject* adObject = scene.CreateObject("WheelAd");
    auto* ad = adObject->AddComponent<services::Rewarded_Ads_For_Minigames>();

    // ---- the screen
    GameObject* canvas = ui::MakeCanvas(scene);
    Transform& root = canvas->transform();
    Label(root, "Title", {0.5f, 1}, {0, -60}, {900, 90}, "Fortune Wheel", 64);
    Image* headerImage =
        ui::AddImage(*ui::MakeRect("RewardImageHeader", root, {0.5f, 1}, {-70, -150}, {70, 70}),
                     Color::FromRGB(250, 215, 90));
    // Image and text of the header start hidden, as there is no prize to show yet.
    headerImage->gameObject().SetActive(false);
    Text* headerText = Label(root, "RewardTextHeader", {0.5f, 1}, {40, -150}, {160, 70}, "", 52,
                             Color::FromRGB(250, 215, 90));
    headerText->gameObject().SetActive(false);

    // The totals, one per category, in a row along the bottom; shown for the wheel's categories.
    struct TotalSpec {
        FortuneWheel::UIProfileController::RewardEnum type;
        const char* name;
        const char* label;
    };
    using U = FortuneWheel::UIProfileController::RewardEnum;
    // The order sets both the column on screen and the index in `values`, by which the
    // controller's text fields are filled further down. Moving a row here means changing those
    // indices as well, or a total would appear under the wrong label.
    const std::vector<TotalSpec> totals = {
        {U::Gold, "Gold", "Gold"},    {U::Life, "Life", "Life"},  {U::Energy, "Energy", "Energy"},
        {U::Money, "Money", "Money"}, {U::Gem1, "Gem1", "Coins"}, {U::Gem2, "Gem2", "Gem 2"},
        {U::Gem3, "Gem3", "Gem 3"},   {U::Gem4, "Gem4", "Gem 4"},
    };
    GameObject* row = ui::MakeRect("Totals", root, {0.5f, 0}, {0, 70}, {1840, 110});
    std::vector<Text*> values;
    std::vector<FortuneWheel::UIProfileController::Element> elements;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        // Centres eight cells in the row: the first lies at -805 and the last at -805 + 7 * 230 =
        // 805. Cells 220 wide leave gaps of 10, and the outer edges at 915 stay inside the row's
        // half width of 920.
        const float x = -805 + 230 * static_cast<float>(i);
        GameObject* cell = ui::MakeRect(std::string("Total") + totals[i].name, row->transform(),
                                        {0.5f, 0.5f}, {x, 0}, {220, 110});
        ui::AddImage(*cell, Color::FromRGB(20, 18, 40, 200));
        Label(cell->transform(), "Label", {0.5f, 1}, {0, -25}, {220, 40}, totals[i].label, 30,
              Color::FromRGB(200, 200, 220));
        values.push_back(Label(cell->transform(), "Value", {0.5f, 0}, {0, 35}, {220, 56}, "0", 44));
        // Hidden until `UIProfileController::Start` finds a slice that pays into this category.
        cell->SetActive(false);
        elements.push_back({totals[i].type, cell});
    }
    // It reads the slices in its `Start` and not while being added, so it can be set up before the
    // controller is.
    row->AddComponentWith<FortuneWheel::UIProfileController>(
        [&](FortuneWheel::UIProfileController& c) { c.UIProfileElements = elements; });

    Button* turn = ui::MakeButton("TurnButton", root, {1, 0.5f}, {-260, -60}, {320, 130}, "Turn",
                                  Color::FromRGB(70, 150, 90));
    Text* cost = Label(turn->transform(), "TurnCost", {0.5f, 0}, {0, -30}, {320, 50}, "50", 36,
                       Color::FromRGB(250, 215, 90));

    GameObject* popup = ui::MakeRect("Popup", root, {0.5f, 0.5f}, {0, 0}, {760, 520});
    ui::AddImage(*popup, Color::FromRGB(16, 14, 34, 235));
    Label(popup->transform(), "Title", {0.5f, 1}, {0, -70}, {700, 80}, "You won", 60);
    Image* popupImage = ui::AddImage(
        *ui::MakeRect("RewardImagePopup", popup->transform(), {0.5f, 0.5f}, {-90, 40}, {100, 100}),
        Color::FromRGB(250, 215, 90));
    Text* popupText = Label(popup->transform(), "RewardTextPopup", {0.5f, 0.5f}, {70, 40},
                            {220, 100}, "", 72, Color::FromRGB(250, 215, 90));
    Button* claim = ui::MakeButton("ClaimButton", popup->transform(), {0.5f, 0}, {-170, 100},
                                   {300, 110}, "Claim", Color::FromRGB(70, 150, 90));
    Button* twice = ui::MakeButton("DoubleButton", popup->transform(), {0.5f, 0}, {170, 100},
                                   {300, 110}, "x2 AD", Color::FromRGB(200, 120, 60));
    // The popup is filled first and then switched off; the controller gets it as `popupPanel`.
    popup->SetActive(false);

    GameObject* shop = ui::MakeRect("Gem_Shop", root, {0.5f, 0.5f}, {0, 0}, {760, 420});
    ui::AddImage(*shop, Color::FromRGB(16, 14, 34, 235));
    Label(shop->transform(), "Message", {0.5f, 0.5f}, {0, 70}, {700, 90}, "Not enough coins", 56);
    Button* close = ui::MakeButton("GemShopClose", shop->transform(), {0.5f, 0}, {0, 100},
                                   {300, 110}, "Close", Color::FromRGB(90, 100, 140));
    shop->SetActive(false);

    GameObject* changer = scene.CreateObject("SceneChanger");
    Ref<core::ChangeScene> change = changer->AddComponent<core::ChangeScene>();
    Button* home = ui::MakeButton("HomeButton", root, {0, 1}, {150, -80}, {240, 110}, "Home",
                                  Color::FromRGB(90, 100, 140));

    // ---- the controller, last: it builds the wheel when it wakes
    GameObject* controllerObject = scene.CreateObject("GameController");
    // The fields are set inside the callback because the controller needs its slices, prefab and
    // parent at the moment it wakes.
    auto* game = controllerObject->AddComponentWith<GameController>([&](GameController& g) {
        // The order of the table becomes the order of `PiecesOfWheel`, and all the slices get the
        // same chance value.
        for (const SliceData& s : Slices()) {
            GameController::PieceFeatures piece;
            piece.rewardCategory = s.category;
            piece.backgroundColor = s.color;
            piece.rewardAmount = s.amount;
            piece.rewardChance = 100;
            piece.confetiIcon = s.confetti;
            g.PiecesOfWheel.push_back(piece);
        }
        g.categoryIcons = Icons();
        g.wheelParent = wheel;
        g.piecePrefab = Prefab{"Piece", BuildPiece};
        // The same figure as the "50" that the `TurnCost` label starts with; keep the two alike.
        g.turnCost = 50;
        g.controlResultReward = false;
        g.popupPanel = popup;
        g.turnButton = turn;
        g.rewardImageHeader = headerImage;
        g.rewardTextHeader = headerText;
        g.rewardImagePopup = popupImage;
        g.rewardTextPopup = popupText;
        g.turnCostText = cost;
        // The indices follow `totals`, not the enum: 3 is Money and 4 is Gem1, although the enum
        // puts Money last.
        g.totalGoldText = values[0];
        g.totalLifeText = values[1];
        g.totalEnergyText = values[2];
        g.totalMoneyText = values[3];
        g.totalGem1Text = values[4];
        g.totalGem2Text = values[5];
        g.totalGem3Text = values[6];
        g.totalGem4Text = values[7];
        g.confetiEffect = burst;
        g.Gem_Shop = shop;
        g.wheelAd = ad;
    });

    Ref<GameController> controller = game;
    // Turning, claiming and doubling go straight to the controller; the handlers keep no state of
    // their own.
    turn->onClick.Subscribe(turn, [controller] {
        if (controller) controller->TurnWheel();
    });
    claim->onClick.Subscribe(claim, [controller] {
        if (controller) controller->ClaimReward();
    });
    twice->onClick.Subscribe(twice, [controller] {
        if (controller) controller->CallRewardedAd();
    });
    Ref<GameObject> shopRef = shop;
    // Closing just hides the shop, so the same object can be shown again later.
    close->onClick.Subscribe(close, [shopRef] {
        if (shopRef) shopRef->SetActive(false);
    });
    // Leaves by way of the loading scene, like the home button of the shared arcade screen.
    home->onClick.Subscribe(home, [change] {
        if (change) change->Change(core::kLoadingScene);
    });
}

}  // namespace arcade
