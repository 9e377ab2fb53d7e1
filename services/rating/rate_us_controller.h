#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/service_settings.h"

namespace services {

/// The five-star rate-us panel: tapping a star lights the stars up to it and offers the rate
/// button; rating with the fourth or fifth star stores "Rated" = 1 and opens the store page.
/// Its operations are bound to the panel's buttons.
class RateUsController : public engine::Component {
public:
    static constexpr const char* kRatedKey = "Rated";
    static constexpr const char* kRateStartTimeKey = "RateStartTime";
    /// Ratings above this star number (0-based) count as good.
    static constexpr int kGoodAbove = 2;

    /// The star images in order; star number n is at position n.
    std::vector<engine::Ref<engine::GameObject>> _stars;
    /// Carries the rate button.
    engine::Ref<engine::GameObject> _rateBtn;
    engine::Ref<engine::GameObject> _rateUsPanel;
    /// The star last tapped (0-based).
    int _starsCount = 0;
    std::string storePageUrl = engine::ServiceSettings::Get(engine::ServiceSettings::kStorePageUrl);

    /// Records `starNumber`, shows the rate button and lights stars 0 to `starNumber`. A number
    /// outside the stars is logged and ignored.
    void ClickOnStar(int starNumber);
    /// Stores a good rating and opens the store page; hides the panel in every case.
    void Rate();
    /// Stores "Rated" = 0 and "RateStartTime" = 0 and saves.
    void SetDefaultGameRate();
    void ResetButtonsAndProperties();

protected:
    void Awake() override;

private:
    void SetStar(std::size_t index, bool on);
};

}  // namespace services
