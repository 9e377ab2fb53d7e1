/*
 * Searches the recorded events by exact name, from the newest back when the last match is wanted.
 */
#include "engine/analytics/fake_analytics.h"

namespace engine::analytics {

int FakeAnalyticsClient::Count(std::string_view name) const {
    int n = 0;
    for (const auto& e : events)
        if (e.name == name) ++n;
    return n;
}

// The pointer refers into `events`, so a later Record may invalidate it.
const AnalyticsEvent* FakeAnalyticsClient::Last(std::string_view name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

}  // namespace engine::analytics
