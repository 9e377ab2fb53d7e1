#pragma once

#include <string>

#include "engine/ads/full_screen_ad.h"
#include "engine/object/component.h"
#include "engine/platform/service_settings.h"
#include "services/ads/ad_unit.h"

namespace hunt {

// The round's five rewarded-ad units. Each owns one ad of the network; the network's reward
// callback only raises the unit's flag, and the unit's next `Update` applies the reward on the
// main thread and clears the flag, so a reward is applied once, on the frame after it arrived.

/// The two rewarded-interstitial units: they load when they start (the network is initialised by
/// others), watch no event and never load again, so each offers at most one ad per scene load.
class RewardedInterstitialRoundUnit : public engine::Component {
public:
    RewardedInterstitialRoundUnit();

    bool _InterstitialWithRewarded = false;
    std::string _adUnitId =
        engine::ServiceSettings::Get(engine::ServiceSettings::kRewardedInterstitialUnit);
    services::AdUnit<engine::ads::RewardedInterstitialAd> rewardedInterstitialAd;

protected:
    void Start() override;
    void Update() override;
    void Load();
    /// Logs "проверка"; shows the ad when one is held and can be shown.
    void Show();
    /// Applied in the frame after the reward.
    virtual void ApplyReward() = 0;
};

/// Ends the body-found decision (nothing when no decision panel is active).
class InterstitialRewardedAd : public RewardedInterstitialRoundUnit {
public:
    void LoadRewardedInterstitialAd() { Load(); }
    void ShowRewardedInterstitialAd() { Show(); }

protected:
    void ApplyReward() override;
};

/// The continue after time-over: the timer at 100, the time-over panel hidden, a showing
/// decision ended.
class InterstitialRewardedAdForTime : public RewardedInterstitialRoundUnit {
public:
    void LoadRewardedInterstitialAdForTime() { Load(); }
    void ShowRewardedInterstitialAdForTime() { Show(); }

protected:
    void ApplyReward() override;
};

/// The three rewarded units: they initialise the network when they start and load on
/// completion, watch every event and load again after each closing.
class RewardedRoundUnit : public engine::Component {
public:
    RewardedRoundUnit();

    bool _rewarded = false;
    std::string _adUnitId = engine::ServiceSettings::Get(engine::ServiceSettings::kRewardedUnit);
    services::AdUnit<engine::ads::RewardedAd> rewardedAd;

    void LoadRewardedAd();

protected:
    void Start() override;
    void Update() override;
    /// Shows the held ad (nothing without one).
    void Show();
    virtual void ApplyReward() = 0;
};

/// Ends the body-found decision (nothing when no decision panel is active).
class RewAds : public RewardedRoundUnit {
public:
    void ShowRewardedAd() { Show(); }

protected:
    void ApplyReward() override;
};

/// The continue after time-over.
class RewAdsForTime : public RewardedRoundUnit {
public:
    void ShowRewardedAd() { Show(); }

protected:
    void ApplyReward() override;
};

/// Triples the round's money on the scene's money popup, once per popup.
class RewardedAdsToMultiply : public RewardedRoundUnit {
public:
    void ShowRewardedAdForMultiply() { Show(); }

protected:
    void ApplyReward() override;
};

}  // namespace hunt
