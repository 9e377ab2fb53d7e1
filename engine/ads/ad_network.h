#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/ads/ad_object.h"
#include "engine/ads/ad_types.h"
#include "engine/ads/banner_view.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/base/service_slot.h"

namespace engine::ads {

class LocalAdNetwork;

/// The ad network: initialisation, loads of full-screen ads and banners. Game code reaches it
/// through `Current()` and the ad classes (`InterstitialAd::Load`, `BannerView`, ...); the slot
/// serves the installed network, else a process-wide `LocalAdNetwork`.
///
/// Contract of every implementation: each completion, load callback and ad event reaches game
/// code on the main thread from `MainThreadQueue::Drain` (at the start of a frame), never inside
/// the call that caused it and never on another thread. This holds whatever
/// `SetRaiseAdEventsOnMainThread` says; the switch is only recorded. Main thread only.
/// Refused inside a callback (it runs within the frame): `World::Step`, its `Run...` loops,
/// `LoadSceneNow` and `SetBuildList` (logged, nothing done).
class AdNetwork : public ServiceSlot<AdNetwork, LocalAdNetwork> {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;
    /// Gets the new ad's link, or nullptr and an error.
    using LinkCallback =
        std::function<void(detail::AdLinkPtr link, std::optional<LoadAdError> error)>;

    AdNetwork() = default;
    virtual ~AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// Runs `work` on the main thread at the next drain of the main-thread queue.
    static void RunOnMainThread(std::function<void()> work);

    /// Starts the network (once; later calls only add completions). `onComplete` may be empty.
    virtual void Initialize(InitCallback onComplete) = 0;
    /// Loads a full-screen ad of `kind` for `adUnitId`. The ad classes' `Load` wrap this.
    virtual void LoadAd(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                        LinkCallback onDone) = 0;
    /// Registers a banner (`BannerView`'s constructor calls this).
    virtual detail::AdLinkPtr CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) = 0;

    /// The real network's switch for raising ad events on the main thread. Recorded only: here
    /// every event is raised there anyway.
    void SetRaiseAdEventsOnMainThread(bool value) { raiseAdEventsOnMainThread_ = value; }
    bool raiseAdEventsOnMainThread() const { return raiseAdEventsOnMainThread_; }

private:
    bool raiseAdEventsOnMainThread_ = false;
};

}  // namespace engine::ads
