#pragma once

#include "engine/object/scene.h"

namespace services {

inline constexpr const char* kServicesTestScene = "ServicesTest";
/// Coins the test scene's rewarded ad pays into the wallet.
inline constexpr int kServicesTestReward = 50;

/// A scene to try the services by hand or from a script: the general ad manager on "ADS" (with
/// the consent template), the analytics component, the notification manager, a top-right banner
/// unit, and a canvas with the buttons "InterstitialButton", "RewardedButton" (pays
/// `kServicesTestReward` coins into the wallet), "BannerButton", "HideBannerButton",
/// "ConsentButton", "UnifiedInterstitialButton", "UnifiedRewardedButton", "RateButton" (opens the
/// rate-us panel with "Star0" to "Star4", "RateBtn" and "CloseRate") and "BackButton" (build
/// position 1), beside a "Coins" label that follows the wallet.
void BuildServicesTestScene(engine::Scene& scene);

}  // namespace services
