/*
 * Hands out a fixed pool of arrow buttons, one per vent the imposter can travel to, with `index`
 * as the cursor to the next unused one. Entering a network gives an arrow to every other vent, and
 * a click goes back to the stored network. Only ResetArrows rewinds the cursor, so it has to run
 * between two hand-outs.
 */
#include "games/hub_hunt/vents/arrows_manager.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "games/hub_hunt/vents/vent.h"
#include "games/hub_hunt/vents/vents_system.h"

namespace hunt {

void ArrowsManager::Awake() {
    ResetArrows();
}

engine::Button* ArrowsManager::ButtonOf(engine::GameObject& arrow) {
    return arrow.GetComponentInChildren<engine::Button>(true);
}

void ArrowsManager::ResetArrows() {
    index = 0;
    for (auto& arrow : arrows) {
        if (!arrow) continue;
        if (engine::Button* button = ButtonOf(*arrow)) button->onClick.Clear();
        arrow->SetActive(false);
    }
}

void ArrowsManager::VentEntered(VentsSystem& system, int currentVentID,
                                const std::vector<engine::Ref<Vent>>& vents) {
    ventsSystem = &system;
    const int count = static_cast<int>(vents.size());
    if (currentVentID < 0 || currentVentID >= count || !vents[currentVentID]) return;
    const engine::Vector3 from = vents[currentVentID]->GetPos();
    // In a network of three with vent 1 current, the first arrow leads to vent 0 and the second to
    // vent 2.
    for (const auto& vent : vents)
        if (vent && vent->ID != currentVentID) SetArrow(from, vent->GetPos(), vent->ID);
}

void ArrowsManager::SetArrow(const engine::Vector3& /*from*/, const engine::Vector3& /*to*/,
                             int ventID) {
    if (index < 0 || index >= static_cast<int>(arrows.size())) {
        engine::Log::Warning("ArrowsManager: no arrow " + std::to_string(index) + " for vent " +
                                 std::to_string(ventID) + ", it is not shown",
                             this);
        return;
    }
    engine::GameObject* arrow = arrows[index].get();
    // The slot counts as used even when its object is gone, so the next vent takes the next slot.
    ++index;
    if (!arrow) return;
    arrow->SetActive(true);
    if (engine::Button* button = ButtonOf(*arrow)) {
        button->onClick.Clear();
        // The vent's number is fixed now, but the network is read at the click.
        button->onClick.Subscribe(this, [this, ventID] {
            if (ventsSystem) ventsSystem->MoveToVent(ventID);
        });
    }
}

float ArrowsManager::AngleDegrees(const engine::Vector2& v) {
    return 90.0f + std::atan2(v.x, v.y) * 57.29578f;
}

}  // namespace hunt
