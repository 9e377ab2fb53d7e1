#pragma once

#include <string>

#include "engine/ads/ad_object.h"

namespace engine::ads {

/// A banner of the current ad network at a fixed place on the screen. It shows once loaded and
/// until hidden or destroyed. Events as for every `AdObject`, plus the load outcome.
class BannerView final : public AdObject {
public:
    /// Registers the banner with `AdNetwork::Current()`; nothing loads until `LoadAd`.
    BannerView(std::string adUnitId, AdSize size, AdPosition position);

    /// Loads (or reloads) the banner; the outcome arrives as `OnBannerAdLoaded` or
    /// `OnBannerAdLoadFailed`.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    Event<> OnBannerAdLoaded;
    Event<LoadAdError> OnBannerAdLoadFailed;

private:
    AdSize size_;
    AdPosition position_;
};

}  // namespace engine::ads
