/*
 * Runs the internet probe against a loopback server and checks its status, the text it judges by
 * and its timing. A frame starts the request, the transfer runs on in real time, and the answer
 * waits until the start of a later frame delivers it, which is why tests call Answer before
 * reading a result. The probe's address, the running requests and the main thread queue outlive a
 * single test, so the Probe fixture resets them on both sides.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "arena_fixture.h"
#include "engine/base/main_thread_queue.h"
#include "engine/platform/service_settings.h"
#include "engine/platform/web_request.h"
#include "games/bot_arena/tools/check_internet.h"
#include "support/loopback_server.h"

namespace {

using namespace arenatest;
using namespace std::chrono_literals;
using Minigames::Skarnvale::Scripts::Other::CheckInternet;
using testsupport::Chunked;
using testsupport::Http;
using testsupport::LoopbackServer;

// An address on which nobody listens: a port just bound and let go.
std::string RefusedUrl() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Reads back the port that was picked. This has to happen before the socket is closed.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
}

class Probe : public ArenaTest {
protected:
    Probe() {
        // Long frames keep the runs short: 120 seconds take 240 steps, and 0.5 adds up without
        // rounding.
        dt = 0.5;
        MainThreadQueue::Clear();
        ServiceSettings::Reset(CheckInternet::kProbeUrlSetting);
    }
    ~Probe() override {
        ServiceSettings::Reset(CheckInternet::kProbeUrlSetting);
        // Requests are shut down before the queue is cleared, so an answer queued by a transfer
        // that was still running is thrown away too.
        WebRequest::Shutdown();
        MainThreadQueue::Clear();
    }
    CheckInternet* MakeProbe(const std::string& url, float timeout = 5) {
        if (!url.empty()) ServiceSettings::Set(CheckInternet::kProbeUrlSetting, url);
        return Object("CheckInternet")->AddComponentWith<CheckInternet>([&](CheckInternet& c) {
            c.probeTimeout = timeout;
        });
    }
    // Lets the running transfers end, then steps the frame whose start delivers their answers.
    void Answer() {
        // Waits in real time while game time stands still. A failure here leaves only this helper,
        // and the calling test goes on.
        ASSERT_TRUE(WebRequest::WaitAll(10s));
        world.Step(dt);
    }
};

struct ProbeCase {
    const char* name;
    const char* path;  // on the server; "" for a refused address
    float timeout;
    bool reachable;
    std::size_t bodyBytes;  // of the page's first 80 characters, the rest NUL
};

class Probes : public Probe, public ::testing::WithParamInterface<ProbeCase> {};

const std::string kPage(5000, 'h');

TEST_P(Probes, TheStatusComesInALaterFrameFromTheFirstEightyBytes) {
    const ProbeCase& c = GetParam();
    LoopbackServer server({{"/page", {Http(200, "OK", "<html>hello</html>")}},
                           {"/empty", {Http(200, "OK", "")}},
                           {"/298", {Http(298, "Odd", "fine")}},
                           {"/299", {Http(299, "Odd", "not fine")}},
                           {"/404", {Http(404, "Not Found", "gone")}},
                           {"/large", {Chunked(kPage)}},
                           {"/silent", {"", true}}});
    // An empty path picks the refused address, where no server answers at all.
    const std::string url = *c.path ? server.Url(c.path) : RefusedUrl();
    CheckInternet* probe = MakeProbe(url, c.timeout);

    world.Step(dt);  // the first frame starts the probe and goes on without it
    EXPECT_TRUE(probe->probing());
    EXPECT_FALSE(probe->InternetStatus);
    // The count to the next probe starts with the request, not with its answer.
    EXPECT_EQ(probe->timer, 50.0f);
    Answer();
    EXPECT_FALSE(probe->probing());
    EXPECT_EQ(probe->InternetStatus, c.reachable);

    // The text itself: what the probe judged by.
    std::string page = "unset";
    // The start value "unset" tells a callback that ran with an empty text from one that never
    // ran.
    ASSERT_TRUE(probe->GetHtmlFromUri(url, [&](const std::string& p) { page = p; }));
    EXPECT_FALSE(probe->GetHtmlFromUri(url, [](const std::string&) { FAIL(); }))
        << "one request at a time";
    Answer();
    // A failed request gives an empty string, while an empty page gives 80 NULs. That difference
    // is how a reachable but blank page still counts as reachable.
    if (!c.reachable) {
        EXPECT_EQ(page, "");
        return;
    }
    ASSERT_EQ(page.size(), 80u);
    const std::string body = std::string(c.path) == "/large"  ? kPage.substr(0, 80)
                             : std::string(c.path) == "/page" ? "<html>hello</html>"
                             : std::string(c.path) == "/298"  ? "fine"
                                                              : "";
    EXPECT_EQ(body.size(), c.bodyBytes);
    // For "/298" this is "fine" followed by 76 NULs. The count is needed because a literal would
    // end at its first NUL.
    EXPECT_EQ(page, body + std::string(80 - body.size(), '\0'));
}

// The rows for 298 and 299 stand on either side of the highest status that counts as reachable,
// and the large page shows 5000 characters cut to 80.
INSTANTIATE_TEST_SUITE_P(Table, Probes,
                         ::testing::Values(ProbeCase{"Page", "/page", 5, true, 18},
                                           ProbeCase{"EmptyPage", "/empty", 5, true, 0},
                                           ProbeCase{"Status298", "/298", 5, true, 4},
                                           ProbeCase{"Status299", "/299", 5, false, 0},
                                           ProbeCase{"NotFound", "/404", 5, false, 0},
                                           ProbeCase{"LargePage", "/large", 5, true, 80},
                                           ProbeCase{"Refused", "", 5, false, 0},
                                           ProbeCase{"Timeout", "/silent", 0.3f, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Probe, OnTheFirstFrameThenEveryFiftySeconds) {
    LoopbackServer server({{"/page", {Http(200, "OK", "up")}}}, "", 16);
    CheckInternet* probe = MakeProbe(server.Url("/page"));
    // Waits for the transfers before counting, so a request still on its way to the server is not
    // missed.
    auto requests = [&] {
        EXPECT_TRUE(WebRequest::WaitAll(10s));
        return server.paths().size();
    };
    world.Step(dt);
    EXPECT_EQ(requests(), 1u);
    // Stops at the frame of 50.0, where the count is exactly 0 and no probe is due yet. The 101st
    // frame takes it below 0, so probes start at 0, 50.5 and 101.
    RunTo(49.9);
    EXPECT_TRUE(probe->InternetStatus);
    EXPECT_EQ(requests(), 1u);
    // 50 s after the first, counted down frame by frame: due once the count goes below 0.
    RunTo(50.6);
    EXPECT_EQ(requests(), 2u);
    RunTo(100.6);
    EXPECT_EQ(requests(), 2u);
    RunTo(101.1);
    EXPECT_EQ(requests(), 3u);
}

TEST_F(Probe, ARunningProbeIsNeverDoubledAndNeverHoldsUpTheFrames) {
    LoopbackServer server({{"/silent", {"", true}}});
    CheckInternet* probe = MakeProbe(server.Url("/silent"));
    world.Step(dt);
    // Frames run far faster than real time, so the request must have reached the server before
    // they do.
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
    // Two more probes fall due while the first still waits for its answer.
    RunTo(120);
    EXPECT_TRUE(probe->probing());
    EXPECT_FALSE(probe->InternetStatus);
    EXPECT_EQ(WebRequest::ActiveCount(), 1);
    EXPECT_EQ(server.paths().size(), 1u);
}

TEST_F(Probe, WithoutAnAddressNoRequestIsMadeAndTheStatusIsFalse) {
    CheckInternet* probe = MakeProbe("");
    // Set to true so that the false below has to be written by the probe and cannot be the start
    // value.
    probe->InternetStatus = true;
    RunTo(60);
    EXPECT_FALSE(probe->probing());
    EXPECT_FALSE(probe->InternetStatus);
    EXPECT_EQ(WebRequest::ActiveCount(), 0);
    EXPECT_EQ(ServiceSettings::Get(CheckInternet::kProbeUrlSetting), "");
}

TEST_F(Probe, DestroyingTheProbeDropsItsAnswer) {
    LoopbackServer server({{"/page", {Http(200, "OK", "up")}}});
    CheckInternet* probe = MakeProbe(server.Url("/page"));
    world.Step(dt);
    // Gone at once, with its request already started. The pointer must not be used after this.
    world.DestroyImmediate(&probe->gameObject());
    Answer();  // nothing is delivered to the gone component
    SUCCEED();
}

}  // namespace
