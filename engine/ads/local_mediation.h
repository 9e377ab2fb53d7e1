#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/local_ad_settings.h"
#include "engine/ads/mediation.h"

namespace engine::ads {

/// The mediation service as it behaves in its test mode. Initialisation completes after
/// `initializeLatency` (with an error for an application key that is not 48 hexadecimal digits);
/// each type then caches automatically unless switched off, a load filling after `fillLatency` at
/// `fillRate`. Interstitials and rewarded videos show on `AdPanel` (the world pauses while they
/// are up): shown when it opens, finished with the reward when watched to the end, closed with
/// the finished flag. A failed automatic load is tried again after `autoCacheRetryDelay`; a
/// loaded ad expires after `expirySeconds` when set.
///
/// Times are counted by `ServicePump` from the world's frames; every callback is posted to the
/// main-thread queue. Main thread only.
class LocalMediationService final : public MediationService {
public:
    explicit LocalMediationService(LocalAdSettings settings = {});
    ~LocalMediationService() override;

    void SetLogLevel(MediationLogLevel level) override { logLevel_ = level; }
    void SetSmartBanners(bool enabled) override { smartBanners_ = enabled; }
    void SetTabletBanners(bool enabled) override { tabletBanners_ = enabled; }
    void UpdateConsent(bool personalised) override { personalised_ = personalised; }
    bool personalised() const { return personalised_; }
    void SetAutoCache(int adTypes, bool enabled) override;
    bool IsAutoCacheEnabled(int adType) const override;
    void Initialize(const std::string& appKey, int adTypes, InitListener listener) override;
    bool IsInitialized(int adType) const override;
    bool IsLoaded(int adType) const override;
    bool CanShow(int adType, const std::string& placement) const override;
    bool IsPrecache(int adType) const override;
    bool Show(int showStyle, const std::string& placement) override;
    void Cache(int adTypes) override;
    void Hide(int adTypes) override;
    void Destroy(int adTypes) override;
    void ShowBannerView(int yAxis, int xAxis, const std::string& placement) override;
    void HideBannerView() override;
    double GetPredictedEcpm(int adType) const override;

    LocalAdSettings settings;

    MediationLogLevel logLevel() const { return logLevel_; }
    bool smartBanners() const { return smartBanners_; }
    bool tabletBanners() const { return tabletBanners_; }
    const std::string& appKey() const { return appKey_; }

    /// The banner as a drawing layer reads it.
    struct BannerState {
        bool loaded = false;
        bool visible = false;
        /// Shown through `ShowBannerView` (at `yAxis`, `xAxis`) rather than `Show`.
        bool isView = false;
        int showStyle = 0;
        int yAxis = 0;
        int xAxis = 0;
        std::string placement;
    };
    const BannerState& banner() const { return banner_; }

private:
    struct Slot {
        int type = 0;
        bool autoCache = true;
        bool wanted = false;
        bool loading = false;
        double loadLeft = 0;
        bool loaded = false;
        bool precache = false;
        double expiresLeft = 0;
        bool showing = false;
        /// Seconds until automatic caching tries again; < 0 when it does not.
        double retryLeft = -1;
    };

    Slot* SlotOf(int adType);
    const Slot* SlotOf(int adType) const;
    void StartLoad(Slot& slot);
    void FinishLoad(Slot& slot);
    void Tick(double realSeconds);
    bool ShowFullScreen(Slot& slot, const std::string& placement);
    void ShowBanner(int showStyle, bool isView, int yAxis, int xAxis, const std::string& placement);
    /// Posts `raise` to run on `callbacks` at the next drain, unless this service is gone by then.
    void Post(std::function<void(MediationCallbacks&)> raise);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int tickId_ = 0;
    MediationLogLevel logLevel_ = MediationLogLevel::None;
    bool smartBanners_ = true;
    bool tabletBanners_ = false;
    bool personalised_ = false;
    std::string appKey_;
    int adTypes_ = 0;
    bool initialized_ = false;
    bool initializing_ = false;
    double initializeLeft_ = 0;
    std::vector<std::string> initErrors_;
    std::vector<InitListener> listeners_;
    Slot interstitial_{MediationAdType::Interstitial};
    Slot rewarded_{MediationAdType::RewardedVideo};
    Slot bannerSlot_{MediationAdType::Banner};
    BannerState banner_;
};

}  // namespace engine::ads
