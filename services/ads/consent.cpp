/*
 * Keeps the consent answer in the player preferences and turns it into the extra that ad requests
 * carry.
 */
#include "services/ads/consent.h"

#include "engine/platform/service_settings.h"
#include "engine/store/player_prefs.h"

namespace services {

int Consent::Answer() {
    return engine::PlayerPrefs::GetInt(kKey, kNotAnswered);
}

void Consent::Store(int answer) {
    engine::PlayerPrefs::SetInt(kKey, answer);
}

std::string Consent::NpaValue() {
    return Answer() == kAccepted ? "0" : "1";
}

engine::ads::AdRequest MakeAdRequest() {
    engine::ads::AdRequest request;
    request.AddKeyword(engine::ServiceSettings::Get(engine::ServiceSettings::kAdRequestKeyword));
    // Read anew for each request, so a changed answer applies from the next one built.
    request.AddExtra(Consent::kKey, Consent::NpaValue());
    return request;
}

}  // namespace services
