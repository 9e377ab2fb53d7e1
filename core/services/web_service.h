#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/base/service.h"
#include "engine/platform/asset_bundle.h"
#include "engine/platform/web_request.h"
#include "engine/time/date_time.h"

namespace core {

/// Web requests for callers, and a clock that starts from the time-stamp web service's answer
/// and then advances one second per second of real time.
class WebService : public Service<WebService> {
public:
    /// Days added to every time read from the time-stamp web service.
    int DaysOffset = 1;
    /// The service's clock: the local time of construction until the server's time arrives.
    engine::DateTime webTime;

    /// Where the time stamp is read ("https://host"); the path "/timestamp" is appended.
    /// Configurable by `CREW_TIMESTAMP_HOST`.
    static std::string TimestampHost();
    static void SetTimestampHost(std::string host);
    /// Seconds before a request gives up (0: no limit). Configurable by `CREW_WEB_TIMEOUT`.
    static double RequestTimeout();
    static void SetRequestTimeout(double seconds);

    WebService();

    /// Calls back with the server's time plus `DaysOffset` days; no call when the request fails
    /// or the body is not a usable count of milliseconds.
    static void GetServerTime(std::function<void(engine::DateTime)> onServerTime);
    /// Calls back with the body of a 2xx answer; other answers and connection errors are logged
    /// as "<last part of uri>: Error: <why>" and not called back.
    static void GetRequest(std::string uri, std::function<void(const std::string&)> onResponse);
    /// Reports progress each frame, then, after a successful download, opens the bytes as a
    /// bundle and hands it over (and the bytes, when `onResponseData` is given).
    static void AssetBundleRequest(
        std::string uri, std::function<void(float)> onProgress,
        std::function<void(std::shared_ptr<engine::AssetBundle>)> onResponse,
        std::function<void(const std::string&)> onResponseData = nullptr);

    /// A body read as a time stamp (exposed for tests): milliseconds since 0001-01-01 plus
    /// `daysOffset` days, in the invariant number format; empty when unusable.
    static std::optional<engine::DateTime> ParseTimestamp(const std::string& body, int daysOffset);

    void Execute() override;

private:
    engine::Routine RequestRoutine(std::string uri,
                                   std::function<void(const std::string&)> onResponse);
    engine::Routine BundleRoutine(
        std::string uri, std::function<void(float)> onProgress,
        std::function<void(std::shared_ptr<engine::AssetBundle>)> onResponse,
        std::function<void(const std::string&)> onResponseData);
    engine::Routine ClockRoutine();
};

}  // namespace core
