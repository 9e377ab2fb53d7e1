#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;

/// Identifiers and addresses of the outside services (ad units, the mediation key, the store page,
/// the privacy policy, ...), each with a built-in test-mode default. A value comes from, first:
/// `Set`, then the environment variable named after the key (`EnvironmentVariableFor`), then the
/// default. Game code reads its values here instead of writing them into its logic. Main thread.
class ServiceSettings {
public:
    static constexpr const char* kAdRequestKeyword = "ads.request_keyword";
    static constexpr const char* kBannerUnit = "ads.unit.banner";
    static constexpr const char* kInterstitialUnit = "ads.unit.interstitial";
    static constexpr const char* kRewardedUnit = "ads.unit.rewarded";
    static constexpr const char* kRewardedInterstitialUnit = "ads.unit.rewarded_interstitial";
    /// 48 hexadecimal digits.
    static constexpr const char* kMediationAppKey = "mediation.app_key";
    static constexpr const char* kStorePageUrl = "links.store_page";
    static constexpr const char* kPrivacyPolicyUrl = "links.privacy_policy";
    /// The registration token the local messaging service hands out.
    static constexpr const char* kMessagingToken = "messaging.local_token";
    /// The key the tamper-evident store signs its entries with. Its built-in value is in the
    /// program for all to read: the signatures deter hand edits of the file, nothing more.
    static constexpr const char* kStoreSigningKey = "store.signing_key";
    static constexpr const char* kEnvironmentPrefix = "CREW_";

    /// The value of `key`; "" for a key without a value or a default.
    static std::string Get(std::string_view key);
    /// As `Get`, with `fallback` when neither a set value nor the environment gives one (keys the
    /// game defines for itself, such as one ad unit per scene).
    static std::string Get(std::string_view key, std::string_view fallback);
    static void Set(std::string_view key, std::string value);
    /// Forgets what `Set` gave `key` (the environment and the default apply again).
    static void Reset(std::string_view key);
    static void ResetAll();
    static std::optional<std::string> BuiltInDefault(std::string_view key);
    /// "ads.unit.banner" reads "CREW_ADS_UNIT_BANNER": the prefix, then the key in capitals with
    /// every character other than a letter or digit as "_".
    static std::string EnvironmentVariableFor(std::string_view key);
};

/// Drives the local stand-ins of outside services from the frames of the current world. It runs
/// in the world's input phase, which also runs while the application is paused (a full-screen ad
/// is up), so the stand-ins' real-time clocks go on when game frames stop.
///
/// Each tick receives the real seconds since the previous one: the growth of the world's unscaled
/// time while it runs; while the world is paused (its clocks stand still) the length of its last
/// frame per paused frame. `SetRealTimeSource` replaces both with a monotonic source (the desktop
/// player's clock). Ticks run on the main thread in the order they were added; a tick may add or
/// remove ticks (an added one first runs at the next frame). An exception escaping a tick is
/// logged at error level.
class ServicePump {
public:
    using Tick = std::function<void(double realSeconds)>;

    /// Length of a paused frame when the world has not run a frame yet.
    static constexpr double kPausedFrameSeconds = 1.0 / 60.0;

    /// Returns an id for `Remove`. Also attaches to the current world.
    static int Add(Tick tick);
    static void Remove(int id);

    /// Hooks into the current world unless already hooked into it; a pump hooked into a world that
    /// has since been destroyed moves to the current one. Every stand-in calls this when it is
    /// used; the application calls it once after making its world. Nothing happens without a world.
    static void Attach();
    /// The live world the pump runs in, or nullptr.
    static World* AttachedWorld();

    /// Runs every tick now with `realSeconds` (the frame hook calls this; tools may too).
    static void Advance(double realSeconds);

    /// Real time in seconds from a monotonic `source` instead of the frames; empty restores the
    /// frames. The first reading after a change counts as no time passed.
    static void SetRealTimeSource(std::function<double()> source);
};

}  // namespace engine
