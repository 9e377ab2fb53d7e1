/*
 * Passes a banner's load and visibility calls, keyed by its id, to the backend that AdObject
 * returns; once that is null, a load only logs a warning, and showing or hiding does nothing.
 */
#include "engine/ads/banner_view.h"

#include "engine/ads/ad_network.h"
#include "engine/base/log.h"

namespace engine::ads {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(AdNetwork::Current().CreateBanner(std::move(adUnitId), size, position)),
      size_(size),
      position_(position) {}

void BannerView::LoadAd(const AdRequest& request) {
    if (auto* network = backend())
        network->LoadBanner(id(), request);
    else
        Log::Warning("A destroyed banner view cannot load an ad");
}

void BannerView::Show() {
    if (auto* network = backend()) network->SetBannerVisible(id(), true);
}

void BannerView::Hide() {
    if (auto* network = backend()) network->SetBannerVisible(id(), false);
}

}  // namespace engine::ads
