#pragma once

#include "engine/engine.h"

namespace services {

/// Bound to a win screen's button; shows nothing.
class WinAds : public engine::Component {
public:
    void ShowSimpleAdsForWin() {}
};

}  // namespace services
