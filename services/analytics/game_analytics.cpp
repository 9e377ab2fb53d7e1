/*
 * Forwards game events to the analytics client through static methods, while Start keeps one
 * registered component across scenes.
 */
#include "services/analytics/game_analytics.h"

#include "engine/analytics/analytics.h"

namespace Analytics {

using engine::analytics::Analytics;

void GameAnalytics::Start() {
    // Runs before the duplicate test, so a copy about to be destroyed also clears this shared
    // flag.
    _canUseAnalytics = false;
    if (GameAnalytics* registered = gameAnalytics.get(); registered && registered != this) {
        // Destroys the whole object, including other components on it.
        engine::Destroy(&gameObject());
        return;
    }
    gameAnalytics = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameAnalytics::LogEvent(const std::string& eventName) {
    Analytics::LogEvent(eventName);
}

void GameAnalytics::LevelUp(int eventName) {
    Analytics::LogLevelUp(eventName);
}

void GameAnalytics::InterstitialAd() {
    Analytics::LogAdImpression({{"Ad_Type", "Interstitial_Ad"}});
}

void GameAnalytics::RewardedAd() {
    Analytics::LogAdImpression({{"Ad_Type", "Rewarded_Ad"}});
}

void GameAnalytics::BannerAd() {
    Analytics::LogAdImpression({{"Ad_Type", "Banner_Ad"}});
}

}  // namespace Analytics
