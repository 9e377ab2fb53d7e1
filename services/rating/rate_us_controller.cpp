/*
 * A star tap records its 0-based number and reveals the rate button; rating then acts on the last
 * recorded number, so a tap has to come before it.
 */
#include "services/rating/rate_us_controller.h"

#include <fmt/format.h>

#include "engine/platform/links.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/button.h"

namespace services {

using engine::PlayerPrefs;

void RateUsController::Awake() {
    // Seeds the key only when it is absent, so a rating stored earlier survives.
    if (!PlayerPrefs::HasKey(kRatedKey)) {
        PlayerPrefs::SetInt(kRatedKey, 0);
        PlayerPrefs::Save();
    }
}

void RateUsController::SetStar(std::size_t index, bool on) {
    if (engine::GameObject* star = _stars[index].get()) star->SetActive(on);
}

void RateUsController::ClickOnStar(int starNumber) {
    // SetStar indexes the vector unchecked, so the number must be in range before anything is
    // stored or lit.
    if (starNumber < 0 || static_cast<std::size_t>(starNumber) >= _stars.size()) {
        engine::Log::Warning(
            fmt::format("RateUsController: no star {} among {}", starNumber, _stars.size()), this);
        return;
    }
    _starsCount = starNumber;
    if (engine::GameObject* button = _rateBtn.get()) {
        button->SetActive(true);
        if (auto* control = button->GetComponent<engine::Button>()) control->interactable = true;
    }
    // Clearing first lets a lower tap shrink the row: after star 4, a tap on star 1 leaves only 0
    // and 1 lit.
    if (starNumber <= 4)
        for (std::size_t i = 0; i < _stars.size(); ++i) SetStar(i, false);
    for (std::size_t i = 0; i <= static_cast<std::size_t>(starNumber); ++i) SetStar(i, true);
}

void RateUsController::Rate() {
    // With the limit at 2, stars 3 and 4 pass; 0 to 2 store nothing and just hide the panel.
    if (_starsCount > kGoodAbove) {
        PlayerPrefs::SetInt(kRatedKey, 1);
        PlayerPrefs::Save();
        engine::Links::OpenURL(storePageUrl);
    }
    if (engine::GameObject* panel = _rateUsPanel.get()) panel->SetActive(false);
}

void RateUsController::SetDefaultGameRate() {
    PlayerPrefs::SetInt(kRatedKey, 0);
    PlayerPrefs::SetInt(kRateStartTimeKey, 0);
    PlayerPrefs::Save();
}

void RateUsController::ResetButtonsAndProperties() {
    _starsCount = 0;
    for (std::size_t i = 0; i < _stars.size(); ++i) SetStar(i, false);
}

}  // namespace services
