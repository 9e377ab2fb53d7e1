#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/service_slot.h"

namespace engine::ads {

/// Ad types of the mediation service, combinable as a mask.
struct MediationAdType {
    static constexpr int Interstitial = 1;
    static constexpr int Banner = 2;
    static constexpr int RewardedVideo = 4;
    static constexpr int Mrec = 8;
    static constexpr int All = Interstitial | Banner | RewardedVideo | Mrec;
};

/// How `MediationService::Show` shows an ad.
struct MediationShowStyle {
    static constexpr int Interstitial = 1;
    /// The banner at its usual place, the bottom of the screen.
    static constexpr int Banner = 2;
    static constexpr int BannerTop = 16;
    static constexpr int RewardedVideo = 32;
};

/// Positions of a banner view; values of 0 and above are pixel offsets.
struct MediationBannerPosition {
    static constexpr int HorizontalSmart = -1;
    static constexpr int HorizontalCenter = -2;
    static constexpr int HorizontalRight = -3;
    static constexpr int HorizontalLeft = -4;
    static constexpr int VerticalBottom = -1;
    static constexpr int VerticalCenter = -2;
    static constexpr int VerticalTop = -3;
};

enum class MediationLogLevel { None, Debug, Verbose };

inline constexpr const char* kDefaultPlacement = "default";

/// What the mediation service reports. Raised on the main thread from the main-thread queue,
/// never inside a call of the game. Subscribe with an owner (or unsubscribe) so a destroyed
/// manager is not reached.
/// Refused inside them (they run within the frame): `World::Step`, its `Run...` loops,
/// `LoadSceneNow` and `SetBuildList` (logged, nothing done).
struct MediationCallbacks {
    /// The errors of the initialisation (empty when none).
    Event<std::vector<std::string>> OnInitializationFinished;

    struct Banner {
        /// Height in pixels, precache.
        Event<int, bool> OnBannerLoaded;
        Event<> OnBannerFailedToLoad;
        Event<> OnBannerShown;
        Event<> OnBannerShowFailed;
        Event<> OnBannerClicked;
        Event<> OnBannerExpired;
    } banner;

    struct Interstitial {
        /// Precache.
        Event<bool> OnInterstitialLoaded;
        Event<> OnInterstitialFailedToLoad;
        Event<> OnInterstitialShown;
        Event<> OnInterstitialShowFailed;
        Event<> OnInterstitialClosed;
        Event<> OnInterstitialClicked;
        Event<> OnInterstitialExpired;
    } interstitial;

    struct RewardedVideo {
        /// Precache.
        Event<bool> OnRewardedVideoLoaded;
        Event<> OnRewardedVideoFailedToLoad;
        Event<> OnRewardedVideoShown;
        Event<> OnRewardedVideoShowFailed;
        /// Whether the video was watched to its end.
        Event<bool> OnRewardedVideoClosed;
        /// Watched to the end: the reward's amount and currency name. The only reward signal.
        Event<double, std::string> OnRewardedVideoFinished;
        Event<> OnRewardedVideoClicked;
        Event<> OnRewardedVideoExpired;
    } rewardedVideo;
};

class LocalMediationService;

/// The ad mediation service: one interstitial, one rewarded video and one banner at a time,
/// addressed by the codes above and a placement name. The slot serves the installed service, else
/// a process-wide `LocalMediationService`. Main thread only.
class MediationService : public ServiceSlot<MediationService, LocalMediationService> {
public:
    using InitListener = std::function<void(const std::vector<std::string>& errors)>;

    MediationService() = default;
    virtual ~MediationService() = default;
    MediationService(const MediationService&) = delete;
    MediationService& operator=(const MediationService&) = delete;

    MediationCallbacks callbacks;

    virtual void SetLogLevel(MediationLogLevel level) = 0;
    virtual void SetSmartBanners(bool enabled) = 0;
    virtual void SetTabletBanners(bool enabled) = 0;
    /// The player's consent to personalised ads, for everything the service asks for from now on.
    virtual void UpdateConsent(bool personalised) = 0;
    /// Automatic caching loads the next ad of each type in `adTypes` whenever there is none.
    /// On by default.
    virtual void SetAutoCache(int adTypes, bool enabled) = 0;
    virtual bool IsAutoCacheEnabled(int adType) const = 0;

    /// Starts the service for the types of `adTypes` with the application key. Completion is
    /// `OnInitializationFinished` (and `listener`, which may be empty).
    virtual void Initialize(const std::string& appKey, int adTypes, InitListener listener) = 0;
    virtual bool IsInitialized(int adType) const = 0;

    virtual bool IsLoaded(int adType) const = 0;
    virtual bool CanShow(int adType, const std::string& placement) const = 0;
    /// The loaded ad of `adType` is a precache ad.
    virtual bool IsPrecache(int adType) const = 0;
    /// Shows an ad in `showStyle`; false (and the show-failed callback) when none can be shown.
    virtual bool Show(int showStyle, const std::string& placement) = 0;
    /// Loads an ad of each type in `adTypes` that has none.
    virtual void Cache(int adTypes) = 0;
    /// Hides the banner when `adTypes` holds it.
    virtual void Hide(int adTypes) = 0;
    /// Removes the banner when `adTypes` holds it.
    virtual void Destroy(int adTypes) = 0;
    /// Shows the banner as a view at `yAxis`, `xAxis` (see MediationBannerPosition).
    virtual void ShowBannerView(int yAxis, int xAxis, const std::string& placement) = 0;
    virtual void HideBannerView() = 0;
    virtual double GetPredictedEcpm(int adType) const = 0;
};

}  // namespace engine::ads
