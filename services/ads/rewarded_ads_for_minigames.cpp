/*
 * Keeps a rewarded ad loaded and turns an earned reward into a static event.
 */
#include "services/ads/rewarded_ads_for_minigames.h"

#include "services/ads/consent.h"

namespace services {

Rewarded_Ads_For_Minigames::Rewarded_Ads_For_Minigames()
    : rewardedAd(*this, WatchedRewardedUnitStyle(), [this] { LoadRewardedAd(); }) {}

void Rewarded_Ads_For_Minigames::Start() {
    InitializeAdsThen(*this, [this] { LoadRewardedAd(); });
}

void Rewarded_Ads_For_Minigames::LoadRewardedAd() {
    rewardedAd.Load(_adUnitId, MakeAdRequest());
}

void Rewarded_Ads_For_Minigames::ShowWheelRewardedAd() {
    if (!rewardedAd) return;
    // Captures nothing: the event is static, so the handler does not need this component. With no
    // subscriber the reward is logged but not kept for a later one.
    rewardedAd.Show([](engine::ads::Reward reward) {
        if (Wheel_x2.Count() > 0) Wheel_x2.Raise();
        engine::Log::Info(
            FormatReward("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", reward));
    });
}

}  // namespace services
