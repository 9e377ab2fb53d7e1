#include "games/arcade/ring/game_manager_circle.h"

#include <string>

#include "core/profile/wallet.h"
#include "engine/base/random.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "games/arcade/ring/border.h"
#include "games/scene_names.h"

namespace arcade {

using namespace engine;

void GameManager_Circle::Start() {
    Time::SetTimeScale(0);
}

void GameManager_Circle::StartGame() {
    Time::SetTimeScale(1);
    if (StartPanel) StartPanel->SetActive(false);
    if (Score) Score->gameObject().SetActive(true);
    MoveTrack();
    ChangeScore();
}

void GameManager_Circle::MoveTrack() {
    // One unit a frame whatever the frame's length: a delay of 0 comes back next frame.
    if (Sticks) Sticks->transform().Translate({-1, 0, 0});
    Invoke([this] { MoveTrack(); }, 0, "MoveTrack");
}

void GameManager_Circle::ChangeScore() {
    if (Score) Score->text = "Score: " + std::to_string(score);
    score += 5 * n;
    if (score >= 40 * n) {
        Time::SetTimeScale(Time::timeScale() + 0.3f);
        ++n;
    }
    Invoke([this] { ChangeScore(); }, 2, "ChangeScore");
}

void GameManager_Circle::BorderExit(GameObject& OldStick, int type) {
    // Only the track's own sticks lay or leave the track: the ring passing a border does not.
    if (!Sticks || OldStick.transform().parent() != &Sticks->transform()) return;
    if (type == static_cast<int>(Type2::Left)) {
        Destroy(&OldStick);
        return;
    }
    Transform* end =
        OldStick.transform().childCount() > 0 ? OldStick.transform().GetChild(0) : nullptr;
    if (!end) return;
    GameObject* stick = Instantiate(StickPref, &Sticks->transform());
    stick->transform().localScale = {static_cast<float>(Random::Range(200, 500)), 30, 1};
    k = border ? -k : -1;
    if (k == 0) k = 1;
    // Down by 16 to 30 degrees, or the mirror of that draw upward.
    const int down = Random::Range(-30, -15);
    const float tilt = static_cast<float>(k < 0 ? down : -down);
    stick->transform().SetRotation(Quaternion::Euler(0, 0, tilt));
    stick->transform().SetPosition(end->position());
}

void GameManager_Circle::EndGame() {
    // Two sticks touched in one step, or a touch after the end, pay nothing more.
    if (ended_) return;
    ended_ = true;
    CancelInvoke("MoveTrack");
    CancelInvoke("ChangeScore");
    Time::SetTimeScale(0);
    if (Score) Score->gameObject().SetActive(false);
    if (EndPanel) {
        EndPanel->SetActive(true);
        if (Transform* label = EndPanel->transform().Find("Score"))
            if (auto* text = label->gameObject().GetComponent<Text>())
                text->text = "Your score: " + std::to_string(score);
    }
    core::Wallet::Add(score);
}

void GameManager_Circle::RestartGame() {
    SceneManager::LoadScene(games::kRingScene);
}

}  // namespace arcade
