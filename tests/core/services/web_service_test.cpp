/*
 * Checks how a timestamp body becomes a date, then runs the web service against loopback
 * addresses: first a port where nothing listens, then a local server with prepared answers.
 * Requests finish outside the frame loop, so the tests wait for them with WaitAll and then run
 * frames before looking at results. The timestamp host is shared by the whole process; it is set
 * before the service is made, because the service asks for the time on its first frame, and put
 * back at the end.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/services/web_service.h"
#include "engine/platform/web_request.h"
#include "engine/time/clock.h"
#include "support/test_environment.h"

using namespace engine;
using core::WebService;

namespace {

TEST(WebServiceTimestamp, BodiesTable) {
    struct Row {
        const char* body;
        int offset;
        const char* expected;  // nullptr: no time
    };
    // The body is a count of milliseconds from the start of year 1 and the offset adds whole days:
    // 86400000 is one day, and offset 1 makes it 3 January. Fractions round to the nearest
    // millisecond, so 1500.4 gives 1.5 s and 1500.6 gives 1.501 s. Surrounding blanks are
    // accepted; negative, huge and non-numeric bodies give no time.
    const Row rows[] = {
        {"0", 1, "0001-01-02T00:00:00"},
        {"86400000", 1, "0001-01-03T00:00:00"},
        {" 1500.4\n", 0, "0001-01-01T00:00:01.5"},
        {"1500.6", 0, "0001-01-01T00:00:01.501"},
        {"1e3", 0, "0001-01-01T00:00:01"},
        {"-1", 1, nullptr},
        {"1,5", 0, nullptr},  // the invariant format: a comma is not a decimal point
        {"<html>Not Found</html>", 1, nullptr},
        {"", 1, nullptr},
        {"1e30", 0, nullptr},
        {"nan", 0, nullptr},
    };
    for (const auto& row : rows) {
        auto time = WebService::ParseTimestamp(row.body, row.offset);
        if (!row.expected) {
            EXPECT_FALSE(time.has_value()) << row.body;
        } else {
            ASSERT_TRUE(time.has_value()) << row.body;
            EXPECT_EQ(time->ToIso8601(), row.expected) << row.body;
        }
    }
}

int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which makes bind choose a free one.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    // bind does not write the chosen port back into addr, so it has to be read from the socket.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // Nothing listens once the socket is closed, so a connection to this port is refused.
    close(fd);
    return ntohs(addr.sin_port);
}

TEST(WebServiceClock, WithoutNetworkItLogsAndKeepsItsConstructionTime) {
    testsupport::TestEnvironment env;
    ManualClock clock;
    ScopedClock scoped(clock);
    World world;
    world.SetBuildList({{"Hub", {}}});
    world.LoadSceneNow("Hub");
    std::string previousHost = WebService::TimestampHost();
    WebService::SetTimestampHost("http://127.0.0.1:" + std::to_string(ClosedPort()));
    LogCapture log;
    WebService* service = WebService::GetInstance();
    // Taken before any request is made, so the comparison at the end shows that neither the
    // failures nor three seconds of frames moved it.
    DateTime constructed = service->webTime;
    world.Step(0.02);  // it starts and asks for the time itself
    bool called = false;
    WebService::GetServerTime([&](DateTime) { called = true; });
    ASSERT_TRUE(WebRequest::WaitAll(std::chrono::seconds(20)));
    world.RunFor(3);
    EXPECT_EQ(log.Count("timestamp: Error: "), 2) << "the service's own request and ours";
    EXPECT_FALSE(called);
    EXPECT_EQ(service->webTime, constructed) << "the clock does not start";
    WebService::SetTimestampHost(previousHost);
    WebRequest::WaitAll(std::chrono::seconds(10));
}

}  // namespace

#include "support/loopback_server.h"

namespace {

TEST(WebServiceRequests, OnlyA2xxAnswerIsHandedOnAndTheTimeArrives) {
    testsupport::TestEnvironment env;
    World world;
    world.SetBuildList({{"Hub", {}}});
    world.LoadSceneNow("Hub");
    testsupport::LoopbackServer server({
        {"/page", {testsupport::Http(200, "OK", "hello")}},
        {"/missing", {testsupport::Http(404, "Not Found", "<html>Not Found</html>")}},
        {"/timestamp", {testsupport::Http(200, "OK", "86400000")}},
    });
    std::string previousHost = WebService::TimestampHost();
    WebService::SetTimestampHost("http://127.0.0.1:" + std::to_string(server.port()));
    LogCapture log;
    WebService* service = WebService::GetInstance();
    world.Step(0.02);  // starts: asks /timestamp itself
    std::vector<std::string> bodies;
    WebService::GetRequest(server.Url("/page"), [&](const std::string& b) { bodies.push_back(b); });
    // Both callbacks add to the same list, so a single "hello" proves that the 404 page was not
    // handed on.
    WebService::GetRequest(server.Url("/missing"),
                           [&](const std::string& b) { bodies.push_back(b); });
    ASSERT_TRUE(WebRequest::WaitAll(std::chrono::seconds(20)));
    world.RunFor(0.1);
    EXPECT_EQ(bodies, std::vector<std::string>{"hello"});
    EXPECT_TRUE(log.Has(LogLevel::Info, "missing: Error: HTTP 404"));
    // The answer is one day in milliseconds, and the service's own offset adds the second day.
    EXPECT_EQ(service->webTime.ToIso8601(), "0001-01-03T00:00:00");
    // The clock moves in whole seconds: with the 0.1 s run earlier, 2.1 s have passed and it shows
    // 2.
    world.RunFor(2.0, 0.1);
    EXPECT_EQ(service->webTime.ToIso8601(), "0001-01-03T00:00:02") << "a second per real second";
    WebService::SetTimestampHost(previousHost);
}

}  // namespace
