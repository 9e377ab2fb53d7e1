/*
 * Turns each event into a line of JSON and appends it to a file opened by the first event
 * recorded. The first failure to open or write sets a flag that makes later calls return at once.
 */
#include "engine/analytics/local_analytics.h"

#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/time/clock.h"

namespace engine::analytics {

LocalAnalyticsClient::LocalAnalyticsClient(std::filesystem::path directory) {
    if (!directory.empty()) file_ = directory / kFileName;
}

LocalAnalyticsClient::~LocalAnalyticsClient() = default;

void LocalAnalyticsClient::Record(const AnalyticsEvent& event) {
    if (file_.empty() || failed_) return;
    nlohmann::ordered_json line;
    line["time"] = Clock::UtcNow().ToIso8601();
    line["name"] = event.name;
    // Starts as an object so that an event without parameters writes {} and not null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& p : event.parameters) {
        if (p.isText())
            parameters[p.name] = p.text();
        else
            parameters[p.name] = p.number();
    }
    line["parameters"] = std::move(parameters);
    // Indent -1 keeps the output on one line, and line breaks inside text are escaped, so one
    // event stays one line.
    std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    if (!out_) {
        std::error_code ec;
        // An error here is ignored because the open below then fails and reports it.
        std::filesystem::create_directories(file_.parent_path(), ec);
        out_.reset(std::fopen(file_.c_str(), "ab"));
        if (!out_) {
            failed_ = true;
            Log::Error(
                fmt::format("Analytics: cannot open {}; events are dropped", file_.string()));
            return;
        }
    }
    if (std::fwrite(text.data(), 1, text.size(), out_.get()) != text.size() ||
        std::fflush(out_.get()) != 0) {
        failed_ = true;
        out_.reset();
        Log::Error(fmt::format("Analytics: cannot write {}; events are dropped", file_.string()));
        return;
    }
    ++written_;
}

}  // namespace engine::analytics
