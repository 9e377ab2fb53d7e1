/*
 * Gives the three full-screen ad kinds one shared way to load and one to show. Each Load goes
 * through LoadKind, which wraps the caller's callback so that the link the network delivers
 * becomes an ad object of the right class. Each Show goes through ShowWith, which hands the reward
 * callback to the backend.
 */
#include "engine/ads/full_screen_ad.h"

#include "engine/ads/ad_network.h"
#include "engine/base/log.h"

namespace engine::ads {
namespace {

template <class Ad>
void LoadKind(AdKind kind, const std::string& adUnitId, const AdRequest& request,
              LoadCallback<Ad> onLoaded, const Object* owner) {
    // Holds the owner's life token rather than the owner pointer, so the check below stays valid
    // after the owner is destroyed. Without an owner the token is null and that check is skipped.
    std::shared_ptr<LifeToken> life = owner ? owner->Life() : nullptr;
    AdNetwork::Current().LoadAd(kind, adUnitId, request,
                                [onLoaded = std::move(onLoaded), life](
                                    detail::AdLinkPtr link, std::optional<LoadAdError> error) {
                                    if (life && !life->alive) {
                                        // The asker is gone: release the ad so the network does not
                                        // keep it.
                                        if (link && link->backend) link->backend->Destroy(link->id);
                                        return;
                                    }
                                    if (!onLoaded) return;
                                    // The ad object is created only at this point and passes to
                                    // the callback as its sole owner; a null link means failure.
                                    if (link)
                                        onLoaded(std::make_unique<Ad>(std::move(link)),
                                                 std::move(error));
                                    else
                                        onLoaded(nullptr, std::move(error));
                                });
}

}  // namespace

bool FullScreenAd::CanShowAd() const {
    const detail::AdBackend* network = backend();
    return network && network->CanShow(id());
}

// Without a backend the callback is dropped and does not run.
void FullScreenAd::ShowWith(RewardCallback onReward) {
    if (auto* network = backend())
        network->Show(id(), std::move(onReward));
    else
        Log::Warning("A destroyed ad cannot be shown");
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> onLoaded, const Object* owner) {
    LoadKind<InterstitialAd>(AdKind::Interstitial, adUnitId, request, std::move(onLoaded), owner);
}

void InterstitialAd::Show() {
    // An interstitial pays nothing, so the backend receives an empty callback and must test it
    // before calling.
    ShowWith({});
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request,
                      LoadCallback<RewardedAd> onLoaded, const Object* owner) {
    LoadKind<RewardedAd>(AdKind::Rewarded, adUnitId, request, std::move(onLoaded), owner);
}

void RewardedAd::Show(RewardCallback onUserEarnedReward) {
    ShowWith(std::move(onUserEarnedReward));
}

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<RewardedInterstitialAd> onLoaded,
                                  const Object* owner) {
    LoadKind<RewardedInterstitialAd>(AdKind::RewardedInterstitial, adUnitId, request,
                                     std::move(onLoaded), owner);
}

void RewardedInterstitialAd::Show(RewardCallback onUserEarnedReward) {
    ShowWith(std::move(onUserEarnedReward));
}

namespace detail {

void PostToFullScreenAd(const AdLinkPtr& link, std::function<void(FullScreenAd&)> fn) {
    // fn moves into the closure because it runs after this function has returned. An ad of another
    // class, such as a banner, is skipped.
    PostToAd(link, [fn = std::move(fn)](AdObject& ad) {
        if (auto* fullScreen = dynamic_cast<FullScreenAd*>(&ad)) fn(*fullScreen);
    });
}

}  // namespace detail

}  // namespace engine::ads
