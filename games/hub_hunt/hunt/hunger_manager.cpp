/*
 * Lowers the saved need at once and lets the image catch up over several frames.
 */
#include "games/hub_hunt/hunt/hunger_manager.h"

#include "core/profile/data_json.h"
#include "core/profile/profile_records.h"
#include "engine/base/math.h"
#include "engine/object/world.h"

namespace hunt {

void HungerManager::OnEnable() {
    transitionDuration = kTransitionSeconds;
    MinusHungerValue(MinusHungerFloat);
}

void HungerManager::Fill(float amount) {
    if (engine::Image* image = _countHungerImage.get()) image->SetFillAmount(amount);
}

void HungerManager::MinusHungerValue(float value) {
    core::UserData* profile = core::DataJSON::Profile();
    if (!profile) return;
    // Read before the profile changes, as the animation starts from the old need.
    float start = profile->GetProgressItem(core::TypePopup::eat).Fill;
    Fill(start);
    profile->ChangeProgressValue(value);
    StartRoutine(Animate(start, start - value));
}

engine::Routine HungerManager::Animate(float from, float to) {
    float t = 0;
    while (t < transitionDuration) {
        t += world().time().deltaTime;
        // From 0.8 down to 0.5 over 3 seconds, the image shows 0.65 halfway.
        Fill(engine::Mathf::Lerp(from, to, t / transitionDuration));
        co_await engine::NextFrame();
    }
    // Lands on the exact end, whatever the last frame's length.
    Fill(to);
}

}  // namespace hunt
