/*
 * Builds three pieces of a round scene in code: a door group, the sabotage buttons and the round
 * timer with its time-over panel. Each builder makes its widgets first and then the component that
 * drives them, whose references are filled inside the `AddComponentWith` callback. The returned
 * parts point at the objects made, so the caller can reach them without a search.
 */
#include "games/hub_hunt/round/round_prefabs.h"

#include <string>

#include "core/looks/looks.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kit.h"
#include "games/hub_hunt/hunt/doors_audio.h"
#include "games/hub_hunt/round/door_system.h"
#include "games/hub_hunt/round/health_bar.h"
#include "games/hub_hunt/round/sabotage_controller.h"
#include "games/hub_hunt/round/time_over.h"

namespace hunt {

using namespace engine;

namespace {

const Color kThreshold = Color::FromRGB(24, 26, 34);
const Color kLockShade = Color::FromRGB(10, 12, 20, 170);
const Color kPanelShade = Color::FromRGB(12, 14, 26, 220);

/// A dial over `button` that a lock fills; taps pass through it to the button.
Image* AddLockImage(Button& button) {
    GameObject* go = ui::MakeFill(button.gameObject().name() + "Lock", button.transform());
    Image* image = ui::AddImage(*go, kLockShade);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->raycastTarget = false;
    // Starts empty, which is also how `DoorsCoolDown` leaves the dial when a lock ends.
    image->SetFillAmount(0);
    return image;
}

void SetLabelSize(Button& button, int fontSize) {
    // A size of 0 or less keeps the one the label was made with.
    if (fontSize <= 0) return;
    if (Text* label = button.gameObject().GetComponentInChildren<Text>())
        label->fontSize = fontSize;
}

}  // namespace

// Each door hangs in a chain of root, doorway and door. The doorway carries the position, yaw and
// stretch, so the door itself slides along local z between about 0 and 1, the range that
// `DoorSystem` tests.
DoorGroupParts MakeDoorGroup(Scene& scene, Transform& canvas, const DoorGroupSettings& settings) {
    DoorGroupParts parts;
    parts.root = scene.CreateObject(settings.name);
    int index = 0;
    for (const DoorPlacement& placement : settings.doors) {
        // Numbers start at 1: the second door of a group named "Hall" is "HallDoor2" inside
        // "HallDoorway2".
        const std::string suffix = std::to_string(++index);
        GameObject* doorway =
            scene.CreateObject(settings.name + "Doorway" + suffix, &parts.root->transform());
        doorway->transform().SetPosition(placement.position);
        doorway->transform().SetRotation(Quaternion::Euler(0, placement.yaw, 0));
        // The slide is one local unit: stretching the doorway along it by the door's length
        // makes an open door clear its whole width, whatever that length.
        doorway->transform().localScale = {1, 1, settings.doorSize.y};
        auto* threshold = doorway->AddComponent<ShapeRenderer>();
        threshold->size = {settings.doorSize.x * 1.4f, 1};
        threshold->color = kThreshold;

        GameObject* door =
            scene.CreateObject(settings.name + "Door" + suffix, &doorway->transform());
        door->SetTag("Door");
        // A local z of 1 is where `DoorSystem` counts a door as open.
        door->transform().localPosition = {0, 0, 1};
        // Kinematic because `DoorSystem` moves the door by writing its position; gravity and
        // collisions must not push it as well.
        door->AddComponent<Rigidbody>()->isKinematic = true;
        door->AddComponentWith<BoxCollider>([&](BoxCollider& box) {
            box.size = {settings.doorSize.x, settings.doorHeight, 1};
            // Raised by half the height so that the box stands on the doorway's floor: a height of
            // 2 spans y from 0 to 2.
            box.center = {0, settings.doorHeight * 0.5f, 0};
        });
        door->AddComponent<DoorsAudio>();
        core::Looks::AddDoor(*door, {settings.doorSize.x, 1}, false, settings.doorColor, 1);
        // The order carries over to `DoorSystem::Doors`, where the first door decides when a slide
        // ends.
        parts.doors.push_back(door);
    }

    parts.button = ui::MakeButton(settings.name + "Button", canvas, settings.buttonAnchor,
                                  settings.buttonPosition, settings.buttonSize,
                                  settings.buttonLabel, Color::FromRGB(90, 110, 140));
    SetLabelSize(*parts.button, settings.fontSize);
    parts.lockImage = AddLockImage(*parts.button);
    // `DoorSystem::Awake` subscribes to `DoorButton`, so the button has to exist before the system
    // and is handed over in the callback.
    parts.system = parts.root->AddComponentWith<DoorSystem>([&](DoorSystem& system) {
        system.DoorButton = parts.button;
        system.DoorButtonImage = parts.lockImage;
        for (GameObject* door : parts.doors) system.Doors.emplace_back(door);
    });
    return parts;
}

SabotageParts MakeSabotageButtons(Transform& canvas, const SabotageButtonsSettings& settings) {
    struct Kind {
        const char* name;
        void (SabotageController::*run)();
    };
    // Entry i is paired with `settings.labels[i]` and becomes button i of the controller, so
    // reordering the kinds means reordering the labels too.
    static constexpr Kind kKinds[] = {
        {"SabotageO2", &SabotageController::SabotageO2},
        {"SabotageComms", &SabotageController::SabotageComms},
        {"SabotageReactor", &SabotageController::SabotageReactor},
        {"SabotageLights", &SabotageController::SabotageLights},
    };

    SabotageParts parts;
    parts.root = ui::MakeFill("Sabotages", canvas);
    for (std::size_t i = 0; i < parts.buttons.size(); ++i) {
        const int n = static_cast<int>(i);
        // With a `perRow` of 2 the third button, n = 2, gets row 1 and column 0. A `perRow` of 0
        // or less keeps all buttons in row 0, which also avoids a division by zero.
        const int row = settings.perRow > 0 ? n / settings.perRow : 0;
        const int column = settings.perRow > 0 ? n % settings.perRow : n;
        const Vector2 position = settings.firstPosition +
                                 settings.step * static_cast<float>(column) +
                                 settings.rowStep * static_cast<float>(row);
        parts.buttons[i] =
            ui::MakeButton(kKinds[i].name, parts.root->transform(), settings.anchor, position,
                           settings.buttonSize, settings.labels[i], settings.color);
        SetLabelSize(*parts.buttons[i], settings.fontSize);
        parts.lockImages[i] = AddLockImage(*parts.buttons[i]);
    }
    parts.controller = parts.root->AddComponentWith<SabotageController>([&](SabotageController& c) {
        // Both lists are filled in one pass, so that image i is the dial over button i.
        for (std::size_t i = 0; i < parts.buttons.size(); ++i) {
            c.sabotageButtons.emplace_back(parts.buttons[i]);
            c.sabotageButtonsImages.emplace_back(parts.lockImages[i]);
        }
    });
    // The click handlers hold this reference and resolve it at each click, so a click does nothing
    // once it gives null.
    Ref<SabotageController> controller = parts.controller;
    for (std::size_t i = 0; i < parts.buttons.size(); ++i) {
        // Copied into the handler by value, since the handler outlives the loop and its index.
        auto run = kKinds[i].run;
        parts.buttons[i]->onClick.Subscribe(parts.controller, [controller, run] {
            if (SabotageController* c = controller.get()) (c->*run)();
        });
    }
    return parts;
}

RoundTimerParts MakeRoundTimer(Transform& canvas, const RoundTimerSettings& settings) {
    RoundTimerParts parts;
    GameObject* bar =
        ui::MakeRect("TimeBar", canvas, settings.anchor, settings.position, settings.size);
    ui::AddImage(*bar, Color::FromRGB(30, 34, 48, 230))->raycastTarget = false;
    GameObject* fillObject = ui::MakeFill("TimeBarFill", bar->transform());
    // The colour at 1 is the one `SetMaxHealth` sets again when the timer starts, so the bar does
    // not change colour then.
    parts.fill = ui::AddImage(*fillObject, settings.gradient.Evaluate(1));
    parts.fill->raycastTarget = false;
    parts.slider = bar->AddComponentWith<Slider>([&](Slider& slider) {
        // The bar only shows the time; a tap must not set it.
        slider.interactable = false;
        slider.transition = Selectable::Transition::None;
        // Matches the 100 from which `HealthBar` counts down and which its `Start` sets again as
        // the maximum.
        slider.maxValue = 100;
        slider.fillRect = fillObject->GetComponent<RectTransform>();
    });
    // Comes after the maximum is set, because the slider keeps its value within its range.
    parts.slider->SetValueWithoutNotify(100);

    // Hidden before anything is added, so nothing on it wakes until time runs out.
    GameObject* panel = ui::MakeFill("TimeOverPanel", canvas);
    panel->SetActive(false);
    parts.timePanel = panel;
    ui::AddImage(*panel, kPanelShade);
    GameObject* title =
        ui::MakeRect("TimeOverTitle", panel->transform(), {0.5f, 0.5f}, {0, 160}, {900, 140});
    ui::AddText(*title, "Time is over!", 96, Color::FromRGB(255, 214, 64));
    parts.continueButton =
        ui::MakeButton("TimeOverContinue", panel->transform(), {0.5f, 0.5f}, {-190, -80},
                       {320, 120}, "Continue", Color::FromRGB(60, 170, 90));
    parts.moneyButton =
        ui::MakeButton("TimeOverCollect", panel->transform(), {0.5f, 0.5f}, {190, -80}, {320, 120},
                       "Collect", Color::FromRGB(236, 160, 40));
    // Sits on the hidden panel, which `HealthBar` activates when the count runs out.
    parts.timeOver = panel->AddComponentWith<TimeOver>([&](TimeOver& t) {
        t.Free_ContinuePanel = settings.continuePanel;
        t.PopupMoneyPanel = settings.moneyPanel;
        t.DecisionPanel = settings.decisionPanel;
    });
    // Both buttons' handlers go through this reference, with the same null test as the sabotage
    // buttons.
    Ref<TimeOver> timeOver = parts.timeOver;
    parts.continueButton->onClick.Subscribe(parts.timeOver, [timeOver] {
        if (TimeOver* t = timeOver.get()) t->ShowContinuePanel();
    });
    parts.moneyButton->onClick.Subscribe(parts.timeOver, [timeOver] {
        if (TimeOver* t = timeOver.get()) t->ActivateMoneyPanel();
    });

    // Sits on the bar and not on the panel, because the timer has to run while the panel is hidden
    // and is the one that shows it. It is added last, once the slider, fill and panel it points to
    // exist.
    parts.healthBar = bar->AddComponentWith<HealthBar>([&](HealthBar& h) {
        h.slider = parts.slider;
        h.fill = parts.fill;
        h.gradient = settings.gradient;
        h.TimePanel = panel;
    });
    return parts;
}

}  // namespace hunt
