#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/banner_view.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/engine.h"
#include "engine/platform/service_settings.h"
#include "services/ads/ad_unit.h"

namespace services {

/// The general ad manager of the ad network. It asks once for consent to personalised ads (the
/// consent canvas, answer stored under "npa"), initialises the network after the answer, keeps a
/// bottom banner up, and offers an interstitial and a rewarded ad whose reward runs
/// `RewardAction`. Every request carries the answer as the "npa" extra.
///
/// The first manager to wake becomes `Instance` and survives scene changes; a later one destroys
/// its object. Fields are the scene builder's; set them before the component wakes. Callbacks
/// reach it on the main thread and never after it has been destroyed; its ads go with it.
class AdManager : public engine::Component {
public:
    AdManager();

    static inline engine::Ref<AdManager> Instance;

    std::string idBanner = engine::ServiceSettings::Get(engine::ServiceSettings::kBannerUnit);
    std::string idInterstitial =
        engine::ServiceSettings::Get(engine::ServiceSettings::kInterstitialUnit);
    std::string idReward = engine::ServiceSettings::Get(engine::ServiceSettings::kRewardedUnit);
    std::string privacyPolicyUrl =
        engine::ServiceSettings::Get(engine::ServiceSettings::kPrivacyPolicyUrl);
    /// The text of the last toast made.
    std::string toast;

    bool bannerAdEnabled = true;
    bool interstitialAdEnabled = true;
    bool rewardedAdEnabled = true;

    std::unique_ptr<engine::ads::BannerView> AdBanner;
    AdUnit<engine::ads::InterstitialAd> AdInterstitial;
    AdUnit<engine::ads::RewardedAd> AdReward;

    /// The consent canvas of the scene (kept inactive there), or empty; made from `canvasGDPR`
    /// when it is needed and missing.
    engine::Ref<engine::GameObject> GDPR;
    /// The template "CanvasGDPR" (see `CanvasGDPRPrefab`). Without one a missing canvas is an
    /// error in the log and the question is not asked.
    engine::Prefab canvasGDPR;

    bool _firstInit = true;
    bool secondRequestInterstitial = false;
    bool secondRequestRewarded = false;
    /// Set by the caller before `ShowRewardAd`; runs once when the reward is earned, then empty.
    std::function<void()> RewardAction;

    /// Shows the interstitial when it can be shown; the first miss loads one and shows it on
    /// arrival, later misses only load until an interstitial has been shown.
    void ShowInterstitialAd();
    /// As `ShowInterstitialAd` for the rewarded ad, toasting "Reward based video ad is not ready
    /// yet" on a miss; `RewardAction` stays for the ad the started load may show.
    void ShowRewardAd();
    bool IsInterstitialAdLoad() const;
    bool IsRewardAdLoaded() const;
    /// Whether the held rewarded ad can be shown, whatever the switch.
    bool IsCanShowRewardAD() const;
    /// Replaces the banner with a new bottom banner. Also the answer to the message "ShowBanner".
    void ShowBanner();
    /// Initialises the network; on completion (handed to the main thread): the banner, then the
    /// rewarded and interstitial loads.
    void InitAd();
    void RequestInterstitialAd();
    void RequestInterstitialAdandShow();
    void RequestRewardAd();
    void RequestRewardAdAndShow();
    void DestroyBannerAd();
    void DestroyInterstitialAd();
    /// Destroys the manager's object.
    void DestroyThis();
    void Destroy();
    void ShowToast(const std::string& message);

    /// The consent answers of the canvas: store the answer, close the canvas, resume game time
    /// and initialise the network if this manager has not yet.
    void OnUserClickAccept();
    void OnUserClickCancel();
    void OnUserClickPrivacyPolicy();
    /// Asks the consent question again and arms a fresh initialisation.
    void ClickAD();
    /// Forgets the answer and loads the scene at build position 1.
    void AdsButtonPressed();
    /// Loads the scene at `levelIndex`; an index outside the build list logs a warning.
    static void LoadLevel(int levelIndex);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Shows the consent canvas (made from the template when missing) and stops game time.
    void AskForConsent();
    void Answer(int answer);
};

}  // namespace services
