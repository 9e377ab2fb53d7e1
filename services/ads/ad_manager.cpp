/*
 * Takes ads from the consent question to the screen. `Awake` either asks or goes on, `Answer`
 * stores the reply and starts the network, and its completion shows the banner and requests both
 * full-screen ads. Those are held by `AdUnit` members, which call back into the request methods
 * for a reload. A show call that finds nothing ready starts a load, and the `secondRequest` flags
 * decide whether that load also shows its ad on arrival.
 */
#include "services/ads/ad_manager.h"

#include "engine/platform/links.h"
#include "engine/platform/toast.h"
#include "services/ads/consent.h"

namespace services {

using engine::Log;
using engine::ads::AdNetwork;

// The reload actions read the unit ids when they run, so ids set after construction are the ones
// used.
AdManager::AdManager()
    : AdInterstitial(*this, InterstitialUnitStyle(), [this] { RequestInterstitialAd(); }),
      AdReward(*this, RewardedUnitStyle(), [this] { RequestRewardAd(); }) {}

void AdManager::Awake() {
    // A duplicate leaves before it registers the message or touches `Instance`.
    if (AdManager* live = Instance.get(); live && live != this) {
        engine::Destroy(&gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    Instance = this;
    RegisterMessage("ShowBanner", [this] { ShowBanner(); });
    // Without an answer no ad is requested here; `Answer` picks up the start later.
    if (Consent::Answer() == Consent::kNotAnswered) {
        AskForConsent();
        return;
    }
    if (_firstInit)
        InitAd();
    else
        ShowBanner();
}

void AdManager::OnDestroy() {
    // A duplicate destroyed in `Awake` is not `Instance`, so it leaves the live manager's state
    // alone.
    if (Instance.get() != this) return;
    DestroyBannerAd();
    DestroyInterstitialAd();
    AdReward.Release();
}

void AdManager::InitAd() {
    // Completion may come after the manager is gone, so a handle is captured instead of `this` and
    // read only on the main thread.
    engine::Ref<AdManager> self(this);
    AdNetwork::Current().Initialize([self](const engine::ads::InitializationStatus&) {
        AdNetwork::RunOnMainThread([self] {
            AdManager* manager = self.get();
            if (!manager) return;
            manager->ShowBanner();
            manager->RequestRewardAd();
            manager->RequestInterstitialAd();
            // Cleared on completion, not on the call, so a manager still waiting for the network
            // counts as not initialised.
            manager->_firstInit = false;
        });
    });
}

// ---- consent ----------------------------------------------------------------------------------

void AdManager::AskForConsent() {
    if (!GDPR) {
        if (!canvasGDPR.build) {
            Log::Error("AdManager: the template \"CanvasGDPR\" is missing; consent is not asked",
                       this);
            return;
        }
        engine::GameObject* canvas = engine::Instantiate(canvasGDPR);
        // Stays with the manager until answered, whichever scene asked.
        engine::DontDestroyOnLoad(*canvas);
        GDPR = canvas;
    }
    GDPR->SetActive(true);
    // Time stays stopped until `Answer` sets it to 1. The return above for a missing template
    // comes before this, as there would be no canvas to resume the game from.
    engine::Time::SetTimeScale(0);
}

void AdManager::Answer(int answer) {
    // Stored first, because the requests that follow initialisation carry the stored answer.
    Consent::Store(answer);
    if (engine::GameObject* canvas = GDPR.get()) canvas->SetActive(false);
    engine::Time::SetTimeScale(1);
    if (_firstInit) InitAd();
    // The handle then reads empty, so a later question makes a new canvas from the template.
    if (engine::GameObject* canvas = GDPR.get()) engine::Destroy(canvas);
}

void AdManager::OnUserClickAccept() {
    Answer(Consent::kAccepted);
}

void AdManager::OnUserClickCancel() {
    Answer(Consent::kRefused);
}

void AdManager::OnUserClickPrivacyPolicy() {
    engine::Links::OpenURL(privacyPolicyUrl);
}

void AdManager::ClickAD() {
    Consent::Store(Consent::kNotAnswered);
    // These two ads were requested under the old answer, so they are dropped before the question
    // is asked again.
    DestroyBannerAd();
    DestroyInterstitialAd();
    AskForConsent();
    // Makes the coming `Answer` run `InitAd`, which requests ads under the new choice.
    _firstInit = true;
}

void AdManager::AdsButtonPressed() {
    Consent::Store(Consent::kNotAnswered);
    LoadLevel(1);
}

void AdManager::LoadLevel(int levelIndex) {
    // Valid indexes run from 0 to the count less one: with 3 scenes, 3 is refused.
    if (levelIndex < 0 || levelIndex >= engine::SceneManager::sceneCountInBuildSettings()) {
        Log::Warning("LEVELLOADER LoadLevel Error: invalid scene specified");
        return;
    }
    engine::SceneManager::LoadScene(levelIndex);
}

// ---- banner -----------------------------------------------------------------------------------

void AdManager::ShowBanner() {
    if (!bannerAdEnabled) return;
    // The old banner is destroyed first, so repeated calls do not stack banners.
    DestroyBannerAd();
    AdBanner = std::make_unique<engine::ads::BannerView>(idBanner, engine::ads::AdSize::Banner(),
                                                         engine::ads::AdPosition::Bottom);
    // The banner carries the consent extra and no keyword.
    engine::ads::AdRequest request;
    request.AddExtra(Consent::kKey, Consent::NpaValue());
    AdBanner->LoadAd(request);
}

void AdManager::DestroyBannerAd() {
    if (!AdBanner) return;
    AdBanner->Destroy();
    AdBanner.reset();
}

void AdManager::DestroyInterstitialAd() {
    AdInterstitial.Release();
}

// ---- interstitial -----------------------------------------------------------------------------

void AdManager::RequestInterstitialAd() {
    AdInterstitial.Load(idInterstitial, MakeAdRequest());
}

void AdManager::RequestInterstitialAdandShow() {
    // On arrival control returns to `ShowInterstitialAd`, which now finds the ad ready, shows it
    // and clears the flag.
    AdInterstitial.Load(idInterstitial, MakeAdRequest(),
                        [this](engine::ads::InterstitialAd&) { ShowInterstitialAd(); });
}

void AdManager::ShowInterstitialAd() {
    if (!interstitialAdEnabled) return;
    if (AdInterstitial.Ready()) {
        secondRequestInterstitial = false;
        AdInterstitial.Show();
    } else if (secondRequestInterstitial) {
        RequestInterstitialAd();
    } else {
        // Set before the request: if the arriving ad still cannot be shown, the next pass takes
        // the branch above and only loads, instead of repeating load and show.
        secondRequestInterstitial = true;
        RequestInterstitialAdandShow();
    }
}

bool AdManager::IsInterstitialAdLoad() const {
    return interstitialAdEnabled && AdInterstitial.Ready();
}

// ---- rewarded ---------------------------------------------------------------------------------

void AdManager::RequestRewardAd() {
    AdReward.Load(idReward, MakeAdRequest());
}

void AdManager::RequestRewardAdAndShow() {
    AdReward.Load(idReward, MakeAdRequest(), [this](engine::ads::RewardedAd&) { ShowRewardAd(); });
}

void AdManager::ShowRewardAd() {
    if (!rewardedAdEnabled) return;
    if (AdReward.Ready()) {
        AdReward.Show([this](engine::ads::Reward) {
            // Emptied before it runs, so a second report of the same video finds nothing to pay
            // and the action may set up the next request.
            std::function<void()> action = std::move(RewardAction);
            RewardAction = nullptr;
            if (action) action();
            // Cleared when the reward is reported, whereas the interstitial clears its flag just
            // before showing.
            secondRequestRewarded = false;
        });
        return;
    }
    if (secondRequestRewarded) {
        RequestRewardAd();
    } else {
        secondRequestRewarded = true;
        RequestRewardAdAndShow();
    }
    // Reached only on a miss, since the ready path has returned.
    ShowToast("Reward based video ad is not ready yet");
}

bool AdManager::IsRewardAdLoaded() const {
    return rewardedAdEnabled && AdReward.Ready();
}

bool AdManager::IsCanShowRewardAD() const {
    return AdReward.Ready();
}

// ---- the rest ---------------------------------------------------------------------------------

void AdManager::DestroyThis() {
    engine::Destroy(&gameObject());
}

void AdManager::Destroy() {
    // The qualifier is needed, because a plain `Destroy` would find this member, which takes no
    // argument.
    engine::Destroy(&gameObject());
}

void AdManager::ShowToast(const std::string& message) {
    toast = message;
    engine::Toast::Show(message, engine::ToastLength::Short);
}

}  // namespace services
