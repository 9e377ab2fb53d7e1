/*
 * Two stored flags, read once at start, decide whether the panel opens; the button handlers only
 * write those flags, for a later start to read.
 */
#include "services/rating/in_app_review.h"

#include "engine/store/player_prefs.h"

namespace services {

using engine::PlayerPrefs;

void InAppReview::Start() {
    if (PlayerPrefs::GetInt(kWinKey, 0) == 1 && PlayerPrefs::GetInt(kReviewedKey, 0) == 0)
        if (engine::GameObject* panel = ReviewPanel.get()) panel->SetActive(true);
}

void InAppReview::Review() {
    PlayerPrefs::SetInt(kReviewedKey, 1);
}

void InAppReview::NotReview() {
    PlayerPrefs::SetInt(kWinKey, 0);
}

}  // namespace services
