/*
 * Sends web requests as routines on the service instance and keeps a clock that is set once from a
 * server's time stamp. GetRequest and AssetBundleRequest each start a routine that waits for the
 * request, logs a failure by the last part of the uri, and passes a good body on. GetServerTime
 * builds on GetRequest and ParseTimestamp, and Execute builds on GetServerTime: its answer sets
 * webTime and starts ClockRoutine. Host and timeout live in function-local statics, filled from
 * the environment on first use and replaceable through the setters.
 */
#include "core/services/web_service.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <fmt/format.h>

#include "engine/time/clock.h"

namespace core {
namespace {

std::string& HostSetting() {
    static std::string host = [] {
        const char* env = std::getenv("CREW_TIMESTAMP_HOST");
        // .invalid never resolves: nothing is asked of a real host unless one is configured.
        return std::string(env && *env ? env : "https://time.invalid");
    }();
    return host;
}

// The environment is read once, on the first call. from_chars leaves v untouched when it finds no
// number, so "abc" keeps 10 while "2.5" gives 2.5.
double& TimeoutSetting() {
    static double timeout = [] {
        const char* env = std::getenv("CREW_WEB_TIMEOUT");
        double v = 10;
        if (env && *env) std::from_chars(env, env + std::char_traits<char>::length(env), v);
        return v;
    }();
    return timeout;
}

std::string LastPart(const std::string& uri) {
    auto slash = uri.rfind('/');
    return slash == std::string::npos ? uri : uri.substr(slash + 1);
}

}  // namespace

std::string WebService::TimestampHost() {
    return HostSetting();
}
void WebService::SetTimestampHost(std::string host) {
    HostSetting() = std::move(host);
}
double WebService::RequestTimeout() {
    return TimeoutSetting();
}
void WebService::SetRequestTimeout(double seconds) {
    TimeoutSetting() = seconds;
}

WebService::WebService() : webTime(engine::Clock::Now()) {}

// Trims white space at both ends, then demands that the number fill the rest. With daysOffset 1,
// "86400000\n" is one day of milliseconds and gives 0001-01-03: day one, plus the day counted,
// plus the offset.
std::optional<engine::DateTime> WebService::ParseTimestamp(const std::string& body,
                                                           int daysOffset) {
    std::size_t begin = body.find_first_not_of(" \t\r\n");
    std::size_t end = body.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::nullopt;
    const char* first = body.data() + begin;
    const char* last = body.data() + end + 1;
    double ms = 0;
    auto [ptr, ec] = std::from_chars(first, last, ms);
    // from_chars also accepts "inf" and "nan", hence the finite test; the ptr test rejects
    // trailing text such as "12x".
    if (ec != std::errc() || ptr != last || !std::isfinite(ms)) return std::nullopt;
    double rounded = std::nearbyint(ms);
    constexpr double maxMs =
        static_cast<double>(engine::DateTime::MaxTicks / engine::DateTime::TicksPerMillisecond);
    // Must come before the cast below: converting a double outside the range of int64 is
    // undefined, and the bound also keeps the multiplication into ticks from overflowing.
    if (rounded < 0 || rounded > maxMs) return std::nullopt;
    try {
        auto ticks = static_cast<std::int64_t>(rounded) * engine::DateTime::TicksPerMillisecond;
        return engine::DateTime::FromTicks(ticks).AddDays(daysOffset);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// DaysOffset is read when the answer arrives, not when the request is sent, so a change made in
// between still counts.
void WebService::GetServerTime(std::function<void(engine::DateTime)> onServerTime) {
    GetRequest(TimestampHost() + "/timestamp",
               [onServerTime = std::move(onServerTime)](const std::string& body) {
                   WebService* service = GetInstance();
                   if (auto time = ParseTimestamp(body, service->DaysOffset))
                       onServerTime(*time);
                   else
                       engine::Log::Error("timestamp: the answer is not a time stamp: " + body);
               });
}

void WebService::GetRequest(std::string uri, std::function<void(const std::string&)> onResponse) {
    WebService* service = GetInstance();
    service->StartRoutine(service->RequestRoutine(std::move(uri), std::move(onResponse)));
}

// The parameters are taken by value because the routine goes on after GetRequest has returned;
// references to the caller's strings would dangle at the first co_await.
engine::Routine WebService::RequestRoutine(std::string uri,
                                           std::function<void(const std::string&)> onResponse) {
    auto request = engine::WebRequest::Get(uri, {.timeoutSeconds = RequestTimeout()});
    auto done = [request] { return request->isDone(); };
    co_await engine::Until(done);
    const auto& result = request->result();
    if (result.connectionError) {
        engine::Log::Info(fmt::format("{}: Error: {}", LastPart(uri), result.error));
    } else if (!result.Succeeded()) {
        engine::Log::Info(fmt::format("{}: Error: HTTP {}", LastPart(uri), result.status));
    } else {
        onResponse(result.body);
    }
}

void WebService::AssetBundleRequest(
    std::string uri, std::function<void(float)> onProgress,
    std::function<void(std::shared_ptr<engine::AssetBundle>)> onResponse,
    std::function<void(const std::string&)> onResponseData) {
    WebService* service = GetInstance();
    service->StartRoutine(service->BundleRoutine(std::move(uri), std::move(onProgress),
                                                 std::move(onResponse), std::move(onResponseData)));
}

// Progress is reported only while the request is unfinished, so a final value of 1 is not
// promised. onProgress and onResponse are called unchecked and must not be empty; only
// onResponseData may be.
engine::Routine WebService::BundleRoutine(
    std::string uri, std::function<void(float)> onProgress,
    std::function<void(std::shared_ptr<engine::AssetBundle>)> onResponse,
    std::function<void(const std::string&)> onResponseData) {
    auto request = engine::WebRequest::Get(uri, {.timeoutSeconds = RequestTimeout()});
    while (!request->isDone()) {
        onProgress(request->downloadProgress());
        co_await engine::NextFrame();
    }
    const auto& result = request->result();
    if (!result.Succeeded()) {
        engine::Log::Info(fmt::format(
            "{}: Error: {}", LastPart(uri),
            result.connectionError ? result.error : fmt::format("HTTP {}", result.status)));
        co_return;
    }
    onResponse(engine::AssetBundle::LoadFromMemory(result.body, LastPart(uri)));
    if (onResponseData) onResponseData(result.body);
}

// The answer comes later, so the callback holds a Ref and tests it instead of capturing this.
// Until a usable answer arrives webTime stands still at its construction value.
void WebService::Execute() {
    engine::Ref<WebService> self(this);
    GetServerTime([self](engine::DateTime time) {
        if (WebService* service = self.get()) {
            service->webTime = time;
            service->StartRoutine(service->ClockRoutine());
        }
    });
}

// Counts real seconds, so the clock does not follow scaled game time. Each running copy adds its
// own second, so only one may run per service.
engine::Routine WebService::ClockRoutine() {
    for (;;) {
        co_await engine::RealSeconds(1);
        webTime = webTime.AddSeconds(1);
    }
}

}  // namespace core
