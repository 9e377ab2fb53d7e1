/*
 * Opens the boost offer on a message and lets Update count the delay before the refusal button
 * appears.
 */
#include "games/bot_arena/rewards/rewarded_window.h"

#include "engine/object/time.h"

namespace Minigames::Skarnvale::Scripts {

void rewardedWindow::Awake() {
    RegisterMessage("ShowRewardWindow", [this] { ShowRewardWindow(); });
}

void rewardedWindow::ShowRewardWindow() {
    transform().localPosition = {};
    // Zero means idle, so the count starts just above it; reopening the window restarts the delay.
    timer = 0.01f;
    if (engine::GameObject* button = b_nothx.get()) button->SetActive(false);
}

void rewardedWindow::Update() {
    if (timer <= 0) return;
    timer += engine::Time::deltaTime();
    if (timer > 1.5f) {
        if (engine::GameObject* button = b_nothx.get()) button->SetActive(true);
        timer = 0;
    }
}

}  // namespace Minigames::Skarnvale::Scripts
