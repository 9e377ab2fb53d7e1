#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

enum class AdKind { Banner, Interstitial, Rewarded, RewardedInterstitial };

const char* AdKindName(AdKind kind);

/// What a load asks the network for: keywords and network extras. The extra "npa" = "1" asks for
/// non-personalised ads, "0" for personalised ones.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;

    AdRequest& AddKeyword(std::string keyword);
    AdRequest& AddExtra(std::string key, std::string value);
    bool HasKeyword(std::string_view keyword) const;
    std::optional<std::string> Extra(std::string_view key) const;
};

/// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;

    /// The network's standard banner, 320 x 50.
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    static AdSize Leaderboard() { return {728, 90}; }

    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

const char* AdPositionName(AdPosition position);

enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };

/// What one impression earned: `value` in millionths of the currency.
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
    AdValuePrecision precision = AdValuePrecision::Unknown;
};

/// Which response served an ad; empty when there was none.
struct ResponseInfo {
    std::string responseId;
    std::string adapterName;

    bool empty() const { return responseId.empty() && adapterName.empty(); }
    /// "" when empty.
    std::string ToString() const;
};

/// Why showing an ad failed.
struct AdError {
    int code = 0;
    std::string message;
    std::string domain;

    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
    /// "Code: 3, Message: No fill., Domain: local".
    std::string ToString() const;
};

/// Why a load failed.
struct LoadAdError : AdError {
    ResponseInfo responseInfo;
};

/// Error codes of the local stand-ins.
namespace error_code {
inline constexpr int InternalError = 0;
inline constexpr int InvalidRequest = 1;
inline constexpr int NetworkError = 2;
inline constexpr int NoFill = 3;
inline constexpr int AdAlreadyUsed = 19;
inline constexpr int AdNotReady = 20;
inline constexpr int AnotherAdShowing = 21;
}  // namespace error_code

/// What a rewarded ad pays when it has been watched to the end.
struct Reward {
    std::string type;
    double amount = 0;
};

struct AdapterStatus {
    bool ready = false;
    std::string description;
    int latencyMillis = 0;
};

/// The outcome of initialising the network, one entry per adapter.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

/// One load asked of a network, as the stand-ins record it.
struct AdRequestRecord {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    AdRequest request;
};

}  // namespace engine::ads
