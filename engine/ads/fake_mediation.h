#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/mediation.h"

namespace engine::ads {

/// A scriptable mediation service for tests. It records every setting and call and raises
/// nothing by itself except the initialisation outcome (when
/// `completeInitializationAutomatically`); a test sets what is loaded and raises the callbacks,
/// which reach game code from the main-thread queue after the next drain. Main thread only.
class FakeMediationService final : public MediationService {
public:
    void SetLogLevel(MediationLogLevel level) override { logLevel = level; }
    void SetSmartBanners(bool enabled) override { smartBanners = enabled; }
    void SetTabletBanners(bool enabled) override { tabletBanners = enabled; }
    void UpdateConsent(bool personalised) override { consent = personalised; }
    void SetAutoCache(int adTypes, bool enabled) override;
    bool IsAutoCacheEnabled(int adType) const override;
    void Initialize(const std::string& appKey, int adTypes, InitListener listener) override;
    bool IsInitialized(int adType) const override;
    bool IsLoaded(int adType) const override;
    bool CanShow(int adType, const std::string& placement) const override;
    bool IsPrecache(int adType) const override;
    /// Records the show. A full-screen show succeeds when `CanShow` and then unloads the type;
    /// a banner show always succeeds.
    bool Show(int showStyle, const std::string& placement) override;
    void Cache(int adTypes) override { cacheRequests.push_back(adTypes); }
    void Hide(int adTypes) override { hides.push_back(adTypes); }
    void Destroy(int adTypes) override { destroys.push_back(adTypes); }
    void ShowBannerView(int yAxis, int xAxis, const std::string& placement) override;
    void HideBannerView() override { ++hideBannerViewCount; }
    double GetPredictedEcpm(int adType) const override;

    // ---- recorded ----
    struct InitializeCall {
        std::string appKey;
        int adTypes = 0;
        bool withListener = false;
    };
    struct ShowCall {
        int showStyle = 0;
        std::string placement;
    };
    struct BannerViewCall {
        int yAxis = 0;
        int xAxis = 0;
        std::string placement;
    };
    std::optional<MediationLogLevel> logLevel;
    std::optional<bool> smartBanners;
    std::optional<bool> tabletBanners;
    /// The last consent given (empty: never).
    std::optional<bool> consent;
    std::vector<InitializeCall> initializations;
    std::vector<int> cacheRequests;
    std::vector<ShowCall> shows;
    std::vector<int> hides;
    std::vector<int> destroys;
    std::vector<BannerViewCall> bannerViews;
    int hideBannerViewCount = 0;

    // ---- scripted ----
    /// `Initialize` posts its outcome (no errors) at once; false keeps it for
    /// `FinishInitialization`.
    bool completeInitializationAutomatically = true;
    void FinishInitialization(std::vector<std::string> errors = {});
    /// What `IsLoaded` and `IsPrecache` answer; a loaded type can be shown unless `SetCanShow`
    /// says otherwise.
    void SetLoaded(int adType, bool loaded, bool precache = false);
    /// Overrides what `CanShow` answers for `adType`; empty: whether it is loaded.
    void SetCanShow(int adType, std::optional<bool> canShow);
    std::map<int, double> ecpm;

    /// Runs `raise` on `callbacks` at the next drain of the main-thread queue.
    void Raise(std::function<void(MediationCallbacks&)> raise);
    /// Raises shown, finished (when `finished`) and closed of a rewarded video, in that order.
    void PlayRewardedVideo(bool finished, double amount = 10, std::string currency = "coins");
    /// Raises shown and closed of an interstitial.
    void PlayInterstitial();

private:
    // What is posted runs only while the fake lives.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<int, bool> autoCache_;
    std::map<int, bool> loaded_;
    std::map<int, bool> precache_;
    std::map<int, bool> canShow_;
    int initializedTypes_ = 0;
    std::vector<InitListener> listeners_;
    int pendingTypes_ = 0;
};

}  // namespace engine::ads
