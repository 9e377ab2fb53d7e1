#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/base/event.h"

namespace engine::ads {

class AdObject;

namespace detail {

/// What an ad object asks of the network that made it; the networks implement it.
class AdBackend {
public:
    virtual ~AdBackend() = default;
    virtual bool CanShow(std::uint64_t id) const = 0;
    /// `onReward` is empty for an interstitial.
    virtual void Show(std::uint64_t id, std::function<void(Reward)> onReward) = 0;
    virtual void LoadBanner(std::uint64_t id, const AdRequest& request) = 0;
    virtual void SetBannerVisible(std::uint64_t id, bool visible) = 0;
    /// The ad object is going away: forget the ad and whatever it still waits for.
    virtual void Destroy(std::uint64_t id) = 0;
};

/// Shared by an ad object and the network that made it. Each side clears its pointer when it goes,
/// so a late callback of the network finds no ad and an ad that outlives its network finds no
/// network. Main thread only.
struct AdLink {
    std::uint64_t id = 0;
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    ResponseInfo responseInfo;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    AdObject* ad = nullptr;
    AdBackend* backend = nullptr;
};

using AdLinkPtr = std::shared_ptr<AdLink>;

AdLinkPtr MakeLink(std::uint64_t id, AdKind kind, std::string adUnitId, AdBackend* backend);

/// Runs `fn` on the ad from the main-thread queue, if the ad still lives then.
void PostToAd(const AdLinkPtr& link, std::function<void(AdObject&)> fn);

}  // namespace detail

/// An ad of the ad network that game code holds (a banner view or a full-screen ad). Events are
/// raised on the main thread from the main-thread queue, never inside a call of the game; a
/// handler subscribed with an owner is dropped when the owner is destroyed. After `Destroy` (or
/// the destructor) the ad shows nothing and raises nothing more. Refused inside a handler (it runs
/// within the frame): `World::Step`, its `Run...` loops, `LoadSceneNow` and `SetBuildList` (logged,
/// nothing done).
class AdObject {
public:
    virtual ~AdObject();
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    AdKind kind() const { return link_->kind; }
    const std::string& adUnitId() const { return link_->adUnitId; }
    ResponseInfo GetResponseInfo() const { return link_->responseInfo; }

    /// Releases the ad at the network. Holders call it before they drop or replace the ad.
    void Destroy();
    bool destroyed() const { return destroyed_; }

    /// An impression earned money (`AdValue::value` in millionths of the currency).
    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;

protected:
    explicit AdObject(detail::AdLinkPtr link);
    /// nullptr once destroyed or once the network has gone.
    detail::AdBackend* backend() const { return link_->backend; }
    std::uint64_t id() const { return link_->id; }

private:
    detail::AdLinkPtr link_;
    bool destroyed_ = false;
};

}  // namespace engine::ads
