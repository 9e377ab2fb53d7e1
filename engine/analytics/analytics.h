#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/service_slot.h"

namespace engine::analytics {

/// The client's own names for its predefined events and parameters.
inline constexpr const char* kEventLevelUp = "level_up";
inline constexpr const char* kParameterLevel = "level";
inline constexpr const char* kEventAdImpression = "ad_impression";

/// A named text or signed 64-bit integer value of an event.
struct Parameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;

    Parameter(std::string name, std::string text) : name(std::move(name)), value(std::move(text)) {}
    Parameter(std::string name, const char* text)
        : name(std::move(name)), value(std::string(text)) {}
    /// Any integer, widened with its sign (a literal 0 must not read as a null text).
    template <std::integral I>
    requires(!std::same_as<I, bool>) Parameter(std::string name, I number)
        : name(std::move(name)), value(static_cast<std::int64_t>(number)) {}

    bool isText() const { return std::holds_alternative<std::string>(value); }
    const std::string& text() const { return std::get<std::string>(value); }
    std::int64_t number() const { return std::get<std::int64_t>(value); }
};

struct AnalyticsEvent {
    std::string name;
    std::vector<Parameter> parameters;
};

class LocalAnalyticsClient;

/// The analytics client. Logging never waits on the service and reports nothing back: a failure
/// inside the client is the client's concern (logged, at most). The slot serves the installed
/// client, else a process-wide `LocalAnalyticsClient` that keeps no file. Main thread only.
class AnalyticsClient : public ServiceSlot<AnalyticsClient, LocalAnalyticsClient> {
public:
    AnalyticsClient() = default;
    virtual ~AnalyticsClient() = default;
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    virtual void Record(const AnalyticsEvent& event) = 0;
};

/// Game code's calls, on the current client.
class Analytics {
public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameter,
                         const std::string& value);
    static void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value);
    static void LogEvent(const std::string& name, std::vector<Parameter> parameters);
    /// The predefined level-up event with the level parameter.
    static void LogLevelUp(std::int64_t level);
    /// The predefined ad-impression event.
    static void LogAdImpression(std::vector<Parameter> parameters);
};

}  // namespace engine::analytics
