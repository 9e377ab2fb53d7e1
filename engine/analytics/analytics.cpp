/*
 * Turns each static logging call into one event and hands it to the client that is current at that
 * moment, so installing another client redirects the calls that follow.
 */
#include "engine/analytics/analytics.h"

#include "engine/analytics/local_analytics.h"
#include "engine/base/service_slot_local.h"

// Instantiated here, where LocalAnalyticsClient is a complete type; analytics.h only
// forward-declares it.
template class engine::ServiceSlot<engine::analytics::AnalyticsClient,
                                   engine::analytics::LocalAnalyticsClient>;

namespace engine::analytics {
void Analytics::LogEvent(const std::string& name) {
    AnalyticsClient::Current().Record({name, {}});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter,
                         const std::string& value) {
    AnalyticsClient::Current().Record({name, {Parameter(parameter, value)}});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter,
                         std::int64_t value) {
    AnalyticsClient::Current().Record({name, {Parameter(parameter, value)}});
}

void Analytics::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
    AnalyticsClient::Current().Record({name, std::move(parameters)});
}

void Analytics::LogLevelUp(std::int64_t level) {
    // LogLevelUp(5) records "level_up" with the single parameter "level" = 5, kept as an integer.
    AnalyticsClient::Current().Record({kEventLevelUp, {Parameter(kParameterLevel, level)}});
}

void Analytics::LogAdImpression(std::vector<Parameter> parameters) {
    AnalyticsClient::Current().Record({kEventAdImpression, std::move(parameters)});
}

}  // namespace engine::analytics
