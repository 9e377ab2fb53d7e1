/*
 * Gives ad kinds and positions their display names, and holds the keyword and extra handling of
 * AdRequest and the text forms of responses and errors.
 */
#include "engine/ads/ad_types.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine::ads {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::RewardedInterstitial:
            return "rewarded interstitial";
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return "ad";
}

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top-left";
        case AdPosition::TopRight:
            return "top-right";
        case AdPosition::BottomLeft:
            return "bottom-left";
        case AdPosition::BottomRight:
            return "bottom-right";
        case AdPosition::Center:
            return "center";
    }
    return "unknown";
}

// Duplicates are kept, in the order added. Returning the request itself lets calls be chained.
AdRequest& AdRequest::AddKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
}

// The last value for a key wins: adding "a" with "1" and then with "2" leaves "2".
AdRequest& AdRequest::AddExtra(std::string key, std::string value) {
    extras.insert_or_assign(std::move(key), std::move(value));
    return *this;
}

// Matches the whole keyword and respects case, so "Game" does not find "game".
bool AdRequest::HasKeyword(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

// Returns a copy, and nullopt for a missing key, which keeps it distinct from a key stored with an
// empty value.
std::optional<std::string> AdRequest::Extra(std::string_view key) const {
    for (const auto& [k, v] : extras)
        if (k == key) return v;
    return std::nullopt;
}

std::string ResponseInfo::ToString() const {
    if (empty()) return "";
    return fmt::format("Response ID: {}, Adapter: {}", responseId, adapterName);
}

std::string AdError::ToString() const {
    return fmt::format("Code: {}, Message: {}, Domain: {}", code, message, domain);
}

}  // namespace engine::ads
