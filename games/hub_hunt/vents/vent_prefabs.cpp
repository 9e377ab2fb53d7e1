/*
 * Assembles a vent network from its settings: a root object, the arrows and their manager, one
 * trigger vent per position, the enter and exit buttons, and last the component that runs the
 * travel. That order matters, because VentsSystem looks up the scene's ArrowsManager and numbers
 * its vents when it wakes. The returned parts point at objects created in the scene.
 */
#include "games/hub_hunt/vents/vent_prefabs.h"

#include <string>

#include "core/looks/looks.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_kit.h"
#include "games/hub_hunt/hunt/vent_audio.h"
#include "games/hub_hunt/vents/arrows_manager.h"
#include "games/hub_hunt/vents/vent.h"
#include "games/hub_hunt/vents/vents_system.h"

namespace hunt {

using namespace engine;

namespace {

const Color kVentButton = Color::FromRGB(70, 80, 95);
const Color kArrowButton = Color::FromRGB(200, 170, 60);

}  // namespace

VentNetworkParts MakeVentNetwork(Scene& scene, Transform& canvas,
                                 const VentNetworkSettings& settings) {
    VentNetworkParts parts;
    parts.root = scene.CreateObject(settings.name);

    // The arrows first, so a network built outside a scene build finds them when it wakes.
    parts.arrows = settings.arrows;
    if (!parts.arrows) {
        std::vector<GameObject*> arrowObjects;
        // From any vent there is one destination fewer than there are vents, so three positions
        // need two arrows. The size becomes an int before the subtraction, so an empty list gives
        // -1 and the loop does not run.
        const int count = static_cast<int>(settings.positions.size()) - 1;
        for (int i = 0; i < count; ++i) {
            const std::string number = std::to_string(i + 1);
            Button* arrow = ui::MakeButton(
                settings.name + "Arrow" + number, canvas, settings.arrowAnchor,
                settings.arrowFirstPosition + settings.arrowStep * static_cast<float>(i),
                settings.arrowSize, "Vent " + number, kArrowButton);
            parts.arrowButtons.push_back(arrow);
            arrowObjects.push_back(&arrow->gameObject());
        }
        GameObject* holder = scene.CreateObject(settings.name + "Arrows", &parts.root->transform());
        // The manager's Awake hides the arrows in its list, so the list is filled in this set-up
        // step.
        parts.arrows = holder->AddComponentWith<ArrowsManager>([&](ArrowsManager& manager) {
            for (GameObject* go : arrowObjects) manager.arrows.emplace_back(go);
        });
    }

    int index = 0;
    for (const Vector3& position : settings.positions) {
        // Names count from 1 while vent IDs count from 0: the object ending in "Vent1" gets ID 0.
        GameObject* go = scene.CreateObject(settings.name + "Vent" + std::to_string(++index),
                                            &parts.root->transform());
        go->SetTag("Vent");
        go->transform().SetPosition(position);
        go->AddComponentWith<BoxCollider>([&](BoxCollider& box) {
            box.isTrigger = true;
            // The box is 1 high and its centre is raised by half of that, so the trigger reaches
            // from the vent's position up to 1 above it. The y of `ventSize` is the depth along z.
            box.size = {settings.ventSize.x, 1, settings.ventSize.y};
            box.center = {0, 0.5f, 0};
        });
        go->AddComponent<VentAudio>();
        core::Looks::AddVent(*go, settings.ventSize);
        parts.vents.push_back(go->AddComponent<Vent>());
    }

    parts.enterButton =
        ui::MakeButton(settings.name + "Enter", canvas, settings.buttonAnchor,
                       settings.enterPosition, settings.buttonSize, "Vent", kVentButton);
    parts.exitButton =
        ui::MakeButton(settings.name + "Exit", canvas, settings.buttonAnchor, settings.exitPosition,
                       settings.buttonSize, "Exit", kVentButton);
    parts.enterButton->gameObject().SetActive(false);
    parts.exitButton->gameObject().SetActive(false);

    parts.system = parts.root->AddComponentWith<VentsSystem>([&](VentsSystem& system) {
        system.ButtonsForDisable = settings.buttonsForDisable;
        system.VentUIButton = &parts.enterButton->gameObject();
        system.ExitVentUIButton = &parts.exitButton->gameObject();
        // The order here becomes the vents' IDs, so it has to follow the positions.
        for (Vent* vent : parts.vents) system.connectedVents.emplace_back(vent);
    });
    return parts;
}

}  // namespace hunt
