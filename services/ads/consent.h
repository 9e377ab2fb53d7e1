#pragma once

#include <string>

#include "engine/ads/ad_types.h"

namespace services {

/// The player's answer to the consent question, kept in the preference store under "npa".
/// Every ad request of the game carries it, so an answer given once holds for every unit.
struct Consent {
    static constexpr const char* kKey = "npa";
    static constexpr int kNotAnswered = -1;
    static constexpr int kAccepted = 0;
    static constexpr int kRefused = 1;

    /// The stored answer; `kNotAnswered` when none is stored.
    static int Answer();
    static void Store(int answer);
    /// The request extra: "0" (personalised) only for a stored `kAccepted`; "1" otherwise, also
    /// before the player has answered and after the answer was reset.
    static std::string NpaValue();
};

/// A request of the ad-unit pattern: the fixed keyword (a service setting) and the consent extra.
engine::ads::AdRequest MakeAdRequest();

}  // namespace services
