/*
 * Keeps two process-wide states behind static functions: a map of set values laid over fixed
 * defaults, and a pump that calls ticks. `Attach` hooks the pump into the current world's input
 * phase; each hooked frame is turned into elapsed real seconds, which `Advance` hands to the
 * ticks. Adding a tick attaches too, but without a current world the tick waits for a later
 * `Attach`. Neither state has a lock, so the calls must stay on one thread.
 */
#include "engine/platform/service_settings.h"

#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/log.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"

namespace engine {
namespace {

// Test-mode values: the local stand-ins accept any identifier, and nothing here reaches a real
// service.
const std::map<std::string, std::string, std::less<>>& Defaults() {
    // `std::less<>` lets a `string_view` be looked up without building a `std::string` first.
    static const std::map<std::string, std::string, std::less<>> defaults = {
        {ServiceSettings::kAdRequestKeyword, "game"},
        {ServiceSettings::kBannerUnit, "local-test/banner"},
        {ServiceSettings::kInterstitialUnit, "local-test/interstitial"},
        {ServiceSettings::kRewardedUnit, "local-test/rewarded"},
        {ServiceSettings::kRewardedInterstitialUnit, "local-test/rewarded-interstitial"},
        {ServiceSettings::kMediationAppKey, "7c6317557bc60ef1850565006d29b3186d07cdcc3fca2829"},
        {ServiceSettings::kStorePageUrl,
         "https://play.google.com/store/apps/details?id=com.crewgames.app"},
        {ServiceSettings::kPrivacyPolicyUrl, "https://crewgames.example.com/privacy-policy"},
        {ServiceSettings::kMessagingToken, "local-registration-token"},
        {ServiceSettings::kStoreSigningKey, "crew-games-secure-prefs-v1"},
        {"arena.nickname_code", "31928846"},
    };
    return defaults;
}

std::map<std::string, std::string, std::less<>>& Overrides() {
    static std::map<std::string, std::string, std::less<>> overrides;
    return overrides;
}

std::optional<std::string> FromEnvironment(std::string_view key) {
    const char* value = std::getenv(ServiceSettings::EnvironmentVariableFor(key).c_str());
    // A variable that is set but empty counts as unset, so the fallback applies.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

}  // namespace

std::string ServiceSettings::Get(std::string_view key) {
    auto fallback = BuiltInDefault(key);
    return Get(key, fallback ? *fallback : std::string());
}

std::string ServiceSettings::Get(std::string_view key, std::string_view fallback) {
    auto& overrides = Overrides();
    // Presence decides here, not content: after `Set(key, "")` the result is "", and neither the
    // environment nor the fallback is asked.
    if (auto it = overrides.find(key); it != overrides.end()) return it->second;
    if (auto value = FromEnvironment(key)) return *value;
    return std::string(fallback);
}

void ServiceSettings::Set(std::string_view key, std::string value) {
    Overrides().insert_or_assign(std::string(key), std::move(value));
}

void ServiceSettings::Reset(std::string_view key) {
    auto& overrides = Overrides();
    if (auto it = overrides.find(key); it != overrides.end()) overrides.erase(it);
}

void ServiceSettings::ResetAll() {
    Overrides().clear();
}

std::optional<std::string> ServiceSettings::BuiltInDefault(std::string_view key) {
    const auto& defaults = Defaults();
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return std::nullopt;
}

std::string ServiceSettings::EnvironmentVariableFor(std::string_view key) {
    std::string name = kEnvironmentPrefix;
    // The letter ranges are plain ASCII, so the locale plays no part. Different keys can share a
    // variable: "a.b" and "a_b" both give "CREW_A_B".
    for (char c : key) {
        if (c >= 'a' && c <= 'z')
            name += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            name += c;
        else
            name += '_';
    }
    return name;
}

// ---- pump ----------------------------------------------------------------------------------

namespace {

// Held by shared pointer, so a running tick's entry stays alive when the list grows. `removed`
// silences an entry at once, even while its erasure has to wait.
struct TickEntry {
    int id;
    ServicePump::Tick tick;
    bool removed = false;
};

struct PumpState {
    std::vector<std::shared_ptr<TickEntry>> entries;
    int nextId = 1;
    World* world = nullptr;
    // The persistent scene dies with its world, so this tells a live world from a new one that
    // happens to reuse the address.
    WorldRef worldToken;
    int hookId = 0;
    double lastUnscaled = 0;
    // The last running frame's length, kept in double: the world keeps its frame length as a
    // float, which would drift over the hundreds of frames of an ad.
    double lastFrame = 0;
    std::function<double()> source;
    std::optional<double> lastSource;
    // Depth of nested `Advance` calls; entries are erased only at depth 0, because the loops walk
    // the list by index.
    int advancing = 0;
};

PumpState& Pump() {
    static PumpState state;
    return state;
}

// Works out the real seconds since the previous frame and advances the ticks by them, even when
// that is 0.
void OnFrame(World* world) {
    PumpState& s = Pump();
    if (s.world != world || !s.worldToken) return;
    double elapsed = 0;
    if (s.source) {
        double now = s.source();
        // The first reading only sets the baseline, and a reading that goes backwards counts as 0.
        // Readings of 10.0, 10.5 and 10.4 give 0, 0.5 and 0.
        if (s.lastSource && now > *s.lastSource) elapsed = now - *s.lastSource;
        s.lastSource = now;
    } else {
        const TimeState& t = world->time();
        // Growth of the clock is tested before the pause, so a frame that moved the clock counts
        // its true length and becomes the pace for paused frames after it.
        if (t.unscaledTime > s.lastUnscaled) {
            elapsed = t.unscaledTime - s.lastUnscaled;
            s.lastFrame = elapsed;
        } else if (world->applicationPaused()) {
            // A paused world does not move its clocks; its frames still come at the last pace.
            elapsed = s.lastFrame > 0           ? s.lastFrame
                      : t.unscaledDeltaTime > 0 ? static_cast<double>(t.unscaledDeltaTime)
                                                : ServicePump::kPausedFrameSeconds;
        }
        s.lastUnscaled = t.unscaledTime;
    }
    ServicePump::Advance(elapsed);
}

}  // namespace

int ServicePump::Add(Tick tick) {
    PumpState& s = Pump();
    int id = s.nextId++;
    s.entries.push_back(std::make_shared<TickEntry>(TickEntry{id, std::move(tick)}));
    Attach();
    return id;
}

void ServicePump::Remove(int id) {
    PumpState& s = Pump();
    // Marking comes first, so a tick removed by an earlier one in the same round is skipped. An
    // unknown id changes nothing.
    for (auto& e : s.entries)
        if (e->id == id) e->removed = true;
    if (s.advancing == 0)
        std::erase_if(s.entries, [](const std::shared_ptr<TickEntry>& e) { return e->removed; });
}

void ServicePump::Attach() {
    PumpState& s = Pump();
    World* world = World::CurrentOrNull();
    if (!world) return;
    if (s.world == world && s.worldToken) return;
    // The old hook is taken out only while its world lives; after that the pointer dangles and
    // must not be followed.
    if (s.world && s.worldToken) s.world->RemovePhaseHook(s.hookId);
    s.world = world;
    s.worldToken = WorldRef(*world);
    s.hookId = world->AddPhaseHook(Phase::Input, [world] { OnFrame(world); });
    // Starting from the new world's present clock keeps its earlier running time from reaching the
    // ticks as one large step.
    s.lastUnscaled = world->time().unscaledTime;
    s.lastFrame = 0;
    s.lastSource.reset();
}

World* ServicePump::AttachedWorld() {
    PumpState& s = Pump();
    return s.worldToken ? s.world : nullptr;
}

void ServicePump::Advance(double realSeconds) {
    PumpState& s = Pump();
    ++s.advancing;
    // The count is fixed before the loop, so entries appended by a tick wait for the next round.
    const std::size_t n = s.entries.size();
    for (std::size_t i = 0; i < n && i < s.entries.size(); ++i) {
        // This copy keeps the callable alive while it runs, even if the tick adds others and the
        // vector reallocates.
        std::shared_ptr<TickEntry> e = s.entries[i];
        if (e->removed) continue;
        try {
            e->tick(realSeconds);
        } catch (const std::exception& ex) {
            Log::Error(std::string("Exception in a service tick: ") + ex.what());
        } catch (...) {
            Log::Error("Unknown exception in a service tick");
        }
    }
    --s.advancing;
    if (s.advancing == 0)
        std::erase_if(s.entries, [](const std::shared_ptr<TickEntry>& e) { return e->removed; });
}

void ServicePump::SetRealTimeSource(std::function<double()> source) {
    PumpState& s = Pump();
    s.source = std::move(source);
    s.lastSource.reset();
    // The frame clock is not followed while a source is in use. Taking its present value here
    // keeps that stretch from being counted when the frames take over again.
    if (s.worldToken) s.lastUnscaled = s.world->time().unscaledTime;
}

}  // namespace engine
