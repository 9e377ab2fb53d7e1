#pragma once

#include "engine/ads/ad_types.h"

namespace engine::ads {

/// How the local ad stand-ins behave, as a real network does in its test mode. Every time is real
/// (unscaled) seconds counted by `ServicePump`. Read at each load and show, so a change applies to
/// the next one.
struct LocalAdSettings {
    /// From the first initialisation to its completion.
    double initializeLatency = 0.1;
    /// From a load to its outcome.
    double fillLatency = 0.5;
    /// Share of loads that fill, 0 to 1, drawn from `engine::Random` (so a seed repeats a run).
    double fillRate = 1.0;
    /// How long a full-screen ad plays.
    double adLength = 5.0;
    /// What a rewarded ad pays (the mediation service reports `type` as the currency).
    Reward reward{"coins", 10};
    /// Paid for each impression.
    AdValue impressionValue{2500, "USD", AdValuePrecision::Estimated};

    // The mediation service only.
    /// Share of loaded ads that are precache ads (cheap fill-ins).
    double precacheRate = 0.0;
    /// A loaded ad expires after this long; 0 never.
    double expirySeconds = 0.0;
    /// After a failed load, automatic caching tries again this much later.
    double autoCacheRetryDelay = 10.0;
    double interstitialEcpm = 2.5;
    double rewardedVideoEcpm = 8.0;
    double bannerEcpm = 0.4;
    int bannerHeight = 50;
};

}  // namespace engine::ads
