#pragma once

#include <memory>
#include <string>

#include "engine/ads/banner_view.h"
#include "engine/engine.h"
#include "engine/platform/service_settings.h"

namespace services {

/// A scene's banner at the top-right corner. It loads nothing by itself; when its banner fails
/// to load, the mediation service's banner view takes its place, and `DestroyAd` removes both.
class Baner : public engine::Component {
public:
    std::string _adUnitId = engine::ServiceSettings::Get(engine::ServiceSettings::kBannerUnit);
    std::unique_ptr<engine::ads::BannerView> _bannerView;

    /// Makes the banner view (destroying the current one) and watches it.
    void CreateBannerView();
    /// Makes the view when missing and loads it.
    void LoadAd();
    /// Destroys the banner view (logging "Destroying banner ad.") and the mediation banner this
    /// unit put up in its place; nothing when there is neither.
    void DestroyAd();

    /// The mediation banner view stands in for a failed banner of this unit.
    bool mediationBannerShown() const { return _mediationBanner; }

protected:
    void OnDestroy() override;

private:
    bool _mediationBanner = false;
};

}  // namespace services
