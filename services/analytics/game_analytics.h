#pragma once

#include <string>

#include "engine/engine.h"

namespace Analytics {

/// The one analytics component: forwards named events to the analytics client. The first one to
/// start becomes `gameAnalytics` and survives scene changes; a later one destroys its object.
class GameAnalytics : public engine::Component {
public:
    /// The registered instance (empty until the first start).
    static inline engine::Ref<GameAnalytics> gameAnalytics;
    /// Gate of the crew hunt's detailed round events; cleared at every start, set nowhere.
    static inline bool _canUseAnalytics = false;

    // The operations use no state, so they are static: callers reach them with or without a
    // registered instance, and an event is never lost to a missing component.
    static void LogEvent(const std::string& eventName);
    static void LevelUp(int eventName);
    static void InterstitialAd();
    static void RewardedAd();
    static void BannerAd();

protected:
    void Start() override;
};

}  // namespace Analytics
