/*
 * Carries a rewarded ad from loading to its effect on the round. Two base classes do the shared
 * work: load at start, show on request, and raise a flag in the reward callback that the next
 * Update turns into one ApplyReward call. The small subclasses only choose the effect: end the
 * decision, continue after time over, or multiply the round's money.
 */
#include "games/hub_hunt/hunt/round_rewarded_units.h"

#include "engine/base/log.h"
#include "games/hub_hunt/hunt/complite_panel.h"
#include "games/hub_hunt/hunt/continue_round.h"
#include "games/hub_hunt/hunt/popup_this_round_money.h"
#include "games/hub_hunt/round/scene_lookup.h"
#include "services/ads/consent.h"

namespace hunt {

RewardedInterstitialRoundUnit::RewardedInterstitialRoundUnit()
    : rewardedInterstitialAd(*this, services::RewardedInterstitialUnitStyle()) {}

void RewardedInterstitialRoundUnit::Start() {
    Load();
}

void RewardedInterstitialRoundUnit::Load() {
    rewardedInterstitialAd.Load(_adUnitId, services::MakeAdRequest());
}

void RewardedInterstitialRoundUnit::Show() {
    engine::Log::Info("проверка", this);
    // An ad that has not loaded yet, or can no longer be shown, makes the press do nothing; the
    // request is not kept for later.
    if (!rewardedInterstitialAd.Ready()) return;
    rewardedInterstitialAd.Show([this](engine::ads::Reward reward) {
        _InterstitialWithRewarded = true;
        engine::Log::Info(services::FormatReward(
            "Rewarded interstitial ad rewarded the user. Type: {0}, amount: {1}.", reward));
    });
}

void RewardedInterstitialRoundUnit::Update() {
    if (!_InterstitialWithRewarded) return;
    ApplyReward();
    // The flag is a bool and not a counter, so rewards that arrive before the same Update are
    // applied as one.
    _InterstitialWithRewarded = false;
}

void InterstitialRewardedAd::ApplyReward() {
    EndDecision(scene());
}

void InterstitialRewardedAdForTime::ApplyReward() {
    ContinueAfterTimeOver(scene());
}

// The last argument is the reload callback. It reads _adUnitId when it runs, so a changed id takes
// effect from the next load.
RewardedRoundUnit::RewardedRoundUnit()
    : rewardedAd(*this, services::WatchedRewardedUnitStyle(), [this] { LoadRewardedAd(); }) {}

void RewardedRoundUnit::Start() {
    // Loading waits for the network's initialisation here, unlike the interstitial units above,
    // which load directly.
    services::InitializeAdsThen(*this, [this] { LoadRewardedAd(); });
}

void RewardedRoundUnit::LoadRewardedAd() {
    rewardedAd.Load(_adUnitId, services::MakeAdRequest());
}

void RewardedRoundUnit::Show() {
    if (!rewardedAd) return;
    rewardedAd.Show([this](engine::ads::Reward reward) {
        _rewarded = true;
        engine::Log::Info(services::FormatReward(
            "Rewarded ad rewarded the user. Type: {0}, amount: {1}.", reward));
    });
}

void RewardedRoundUnit::Update() {
    if (!_rewarded) return;
    ApplyReward();
    _rewarded = false;
}

void RewAds::ApplyReward() {
    EndDecision(scene());
}

void RewAdsForTime::ApplyReward() {
    ContinueAfterTimeOver(scene());
}

// The reward is paid before the panels are refreshed, because they would otherwise show the wallet
// as it was. The refresh runs even when the scene has no money popup.
void RewardedAdsToMultiply::ApplyReward() {
    if (PopupThisRoundMoney* popup = FindInScene<PopupThisRoundMoney>(scene()))
        popup->PlusMoneyForAds();
    // A completion panel that shows the wallet shows it with the reward.
    for (Complite_Panel* panel : FindAllInScene<Complite_Panel>(scene()))
        panel->DisplayCountDiamonds();
}

}  // namespace hunt
