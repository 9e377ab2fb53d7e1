#pragma once

#include <string_view>
#include <vector>

#include "engine/analytics/analytics.h"

namespace engine::analytics {

/// Records every event for tests.
class FakeAnalyticsClient final : public AnalyticsClient {
public:
    void Record(const AnalyticsEvent& event) override { events.push_back(event); }

    /// Events named `name`.
    int Count(std::string_view name) const;
    /// The newest event named `name`, or nullptr.
    const AnalyticsEvent* Last(std::string_view name) const;

    std::vector<AnalyticsEvent> events;
};

}  // namespace engine::analytics
