/*
 * Checks WebRequest against small servers on the loopback address, so no test needs an outside
 * network. A transfer runs on a worker thread, and its completion is queued for MainThreadQueue;
 * the result and callbacks become visible when the test's thread drains that queue. Most tests
 * therefore follow the same order: start a request, wait for the workers, drain, then look. The
 * helpers below do this in two ways, and tests about timing or aborting take the steps apart. The
 * last tests cover stopping workers at Shutdown and at process exit.
 */
#include "engine/platform/web_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "support/loopback_server.h"
#include "support/test_environment.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

using testsupport::Chunked;
using testsupport::Http;
using testsupport::LoopbackServer;

// Drains the queue until `request` is done, waiting on the workers in between; false after an
// overall 10 s safety deadline.
bool DrainUntilDone(const WebRequest& request) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        // Draining comes before the check, because a finished worker does not mark the request as
        // done; its queued completion does.
        MainThreadQueue::Drain();
        if (request.isDone()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        // The result is ignored on purpose: after 20 ms with a worker still busy, the loop simply
        // drains and checks the deadline again.
        WebRequest::WaitAll(20ms);
    }
}

// Runs the workers to their end, then delivers their completions on this thread.
void FinishAll() {
    // A failed ASSERT leaves only this helper, not the test that called it, which is why several
    // callers still assert isDone before reading the result.
    ASSERT_TRUE(WebRequest::WaitAll(10s));
    MainThreadQueue::Drain();
}

class WebRequestTest : public testsupport::EnvironmentTest {};

TEST_F(WebRequestTest, ResultArrivesOnlyThroughTheDrainingThread) {
    LoopbackServer server({{"/hello", {Http(200, "OK", "hello crew")}}});
    auto request = WebRequest::Get(server.Url("/hello"));
    int calls = 0;
    std::thread::id callbackThread;
    request->OnDone([&](const WebRequest& done) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(&done, request.get());
        EXPECT_TRUE(done.isDone());
        EXPECT_EQ(done.result().body, "hello crew");
    });

    // The worker is finished and its completion waits in the queue: nothing is visible yet.
    ASSERT_TRUE(WebRequest::WaitAll(10s));
    // Finished workers no longer count as active, even though their completions have not been
    // delivered yet.
    EXPECT_EQ(WebRequest::ActiveCount(), 0);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result().status, 0);
    EXPECT_TRUE(request->result().body.empty());
    EXPECT_EQ(calls, 0);

    // Drain returns how many queued tasks it ran: one completion for the one request.
    EXPECT_EQ(MainThreadQueue::Drain(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    ASSERT_TRUE(request->isDone());
    const auto& result = request->result();
    EXPECT_FALSE(result.connectionError);
    EXPECT_TRUE(result.error.empty());
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "hello crew");
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/hello"});

    // A further drain must not repeat the callback; each registration runs once.
    MainThreadQueue::Drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, ErrorStatusIsAnAnswerNotAConnectionError) {
    const std::string page = "<html><body><h1>Not here</h1></body></html>";
    LoopbackServer server(
        {{"/missing", {Http(404, "Not Found", page, "Content-Type: text/html\r\n")}},
         {"/broken", {Http(500, "Internal Server Error", "oops")}}});
    auto missing = WebRequest::Get(server.Url("/missing"));
    FinishAll();
    ASSERT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->result().connectionError);
    EXPECT_TRUE(missing->result().error.empty());
    EXPECT_EQ(missing->result().status, 404);
    EXPECT_EQ(missing->result().body, page);
    // Succeeded asks for more than a working connection: a 404 arrives without a connection error
    // and with its body, yet does not count as success.
    EXPECT_FALSE(missing->result().Succeeded());

    auto broken = WebRequest::Get(server.Url("/broken"));
    FinishAll();
    EXPECT_FALSE(broken->result().connectionError);
    EXPECT_EQ(broken->result().status, 500);
    EXPECT_EQ(broken->result().body, "oops");
}

TEST_F(WebRequestTest, RefusedPortIsAConnectionErrorWithText) {
    // A port that was just bound and closed has nobody listening.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // The zeroed port asks the system to choose a free one, and getsockname then reads back which
    // it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    // The socket was never put into listening state and is closed before the request starts, so
    // the connection is refused at once instead of waiting.
    close(fd);

    auto request =
        WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    ASSERT_TRUE(DrainUntilDone(*request));
    EXPECT_TRUE(request->result().connectionError);
    EXPECT_FALSE(request->result().error.empty());
    EXPECT_EQ(request->result().status, 0);
    EXPECT_FALSE(request->result().Succeeded());
}

TEST_F(WebRequestTest, SilentServerHitsTheTimeout) {
    // The true flag makes the server accept the request and then keep the connection open without
    // answering.
    LoopbackServer server({{"/silent", {"", true}}});
    WebRequestOptions options;
    options.timeoutSeconds = 1;
    auto request = WebRequest::Get(server.Url("/silent"), options);
    int calls = 0;
    request->OnDone([&](const WebRequest&) { ++calls; });

    ASSERT_TRUE(DrainUntilDone(*request));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request->result().connectionError);
    EXPECT_NE(request->result().error.find("timed out"), std::string::npos)
        << request->result().error;
    EXPECT_TRUE(request->result().body.empty());
    // The server saw the request, so the time ran out while waiting for an answer and not while
    // connecting.
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/silent"});
}

TEST_F(WebRequestTest, ProgressFollowsTheAnnouncedSize) {
    const std::string body(4000, 'x');
    LoopbackServer server({{"/sized", {Http(200, "OK", body)}}, {"/chunked", {Chunked(body)}}});
    struct Case {
        const char* path;
        float beforeDrain;  // once the transfer is over, before its completion runs
    };
    // A plain reply announces its length, so progress reaches 1 when the transfer ends. A chunked
    // one announces none, so progress stays at 0 until the completion runs and sets it to 1.
    for (const Case& c : {Case{"/sized", 1.0f}, Case{"/chunked", 0.0f}}) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(server.Url(c.path));
        ASSERT_TRUE(WebRequest::WaitAll(10s));
        EXPECT_FALSE(request->isDone());
        EXPECT_FLOAT_EQ(request->downloadProgress(), c.beforeDrain);
        MainThreadQueue::Drain();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->result().body, body);
        EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
    }
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsSchemesAreAllowed) {
    LoopbackServer server({{"/hello", {Http(200, "OK", "hi")}}});
    // The refused network schemes point at a server that really listens, so a transfer started by
    // mistake would show up in its connection count.
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"ftp://" + hostPort + "/hello", false},
        {"gopher://" + hostPort + "/hello", false},
        {"telnet://" + hostPort, false},
        {"file:///etc/hostname", false},
        {hostPort + "/hello", false},  // no scheme: never guessed
        {"", false},
        {"HTTP://" + hostPort + "/hello", true},
    };
    WebRequestOptions options;
    options.timeoutSeconds = 5;  // so a wrongly started transfer fails instead of hanging
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The count grows over the whole loop, so each row compares with the value from just
        // before its own request.
        int before = server.connections();
        auto request = WebRequest::Get(c.url, options);
        if (!c.allowed) {
            EXPECT_EQ(WebRequest::ActiveCount(), 0);  // refused before any worker starts
        }
        // A refused address still finishes like any other request, with a connection error and a
        // text, so callers need no separate path for it.
        ASSERT_TRUE(DrainUntilDone(*request));
        ASSERT_TRUE(WebRequest::WaitAll(10s));
        EXPECT_EQ(request->result().connectionError, !c.allowed) << request->result().error;
        if (c.allowed) {
            EXPECT_EQ(request->result().body, "hi");
            EXPECT_EQ(server.connections(), before + 1);
        } else {
            EXPECT_FALSE(request->result().error.empty());
            EXPECT_EQ(server.connections(), before);
        }
    }
}

TEST_F(WebRequestTest, RedirectsFollowOnlyWhenAsked) {
    LoopbackServer server({{"/moved", {Http(302, "Found", "", "Location: /hello\r\n")}},
                           {"/hello", {Http(200, "OK", "arrived")}}});
    struct Case {
        bool follow;
        long status;
        std::string body;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {true, 200, "arrived", {"/moved", "/hello"}},
        {false, 302, "", {"/moved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.follow);
        // The server keeps the paths of both rows. The first row leaves 2 entries, so the second
        // compares from index 2 on and sees just its own request.
        auto seenBefore = server.paths().size();
        WebRequestOptions options;
        options.followRedirects = c.follow;
        auto request = WebRequest::Get(server.Url("/moved"), options);
        FinishAll();
        ASSERT_TRUE(request->isDone());
        // With following turned off, the 302 is itself the answer and not an error, like any other
        // status.
        EXPECT_FALSE(request->result().connectionError) << request->result().error;
        EXPECT_EQ(request->result().status, c.status);
        EXPECT_EQ(request->result().body, c.body);
        auto paths = server.paths();
        EXPECT_EQ(
            std::vector<std::string>(paths.begin() + static_cast<long>(seenBefore), paths.end()),
            c.paths);
    }
}

TEST_F(WebRequestTest, RedirectToAnotherSchemeIsRefused) {
    // This server has to exist before the redirecting one, whose Location header contains its
    // port.
    LoopbackServer server({});
    // The target is this same server, so a followed redirect would show up as a second path.
    LoopbackServer redirecting(
        {{"/to-ftp", {Http(301, "Moved", "", "Location: " + server.Url("/x", "ftp") + "\r\n")}}});
    WebRequestOptions options;
    options.timeoutSeconds = 5;
    auto request = WebRequest::Get(redirecting.Url("/to-ftp"), options);
    ASSERT_TRUE(DrainUntilDone(*request));
    EXPECT_TRUE(request->result().connectionError);
    EXPECT_FALSE(request->result().error.empty());
    // No connection at all means the redirect was refused before the client contacted its target.
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(WebRequestTest, BodyOverTheLimitFailsTheTransfer) {
    const std::string hundred(100, 'b');
    const std::string ten(10, 't');
    LoopbackServer server({{"/sized", {Http(200, "OK", hundred)}},
                           {"/chunked", {Chunked(hundred)}},
                           {"/ten", {Http(200, "OK", ten)}}});
    struct Case {
        const char* path;
        std::size_t limit;
        bool fails;
    };
    const Case cases[] = {
        {"/sized", 10, true},    // announced too large
        {"/chunked", 60, true},  // found too large after a first chunk fitted
        {"/ten", 10, false},     // exactly at the limit
        {"/sized", 0, false},    // no limit
        {"/chunked", 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
        WebRequestOptions options;
        // A limit of 0 switches the check off, and a body of exactly the limit passes: 10 bytes
        // with limit 10 are kept, 100 bytes with limit 10 fail.
        options.maxBodyBytes = c.limit;
        auto request = WebRequest::Get(server.Url(c.path), options);
        FinishAll();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->result().connectionError, c.fails) << request->result().error;
        if (c.fails) {
            EXPECT_NE(request->result().error.find("exceeds"), std::string::npos)
                << request->result().error;
            // A failed transfer hands out no partial body, even when a first chunk had already
            // been received.
            EXPECT_TRUE(request->result().body.empty());
        } else {
            // Wrapping one side in std::string compares the characters; comparing two const char
            // pointers would compare addresses.
            EXPECT_EQ(request->result().body.size(), c.path == std::string("/ten") ? 10u : 100u);
        }
    }
}

TEST_F(WebRequestTest, AReadLimitCutsTheBodyAndCompletesWithTheStatus) {
    const std::string page(5000, 'p');
    LoopbackServer server({{"/sized", {Http(200, "OK", page)}},
                           {"/chunked", {Chunked(page)}},
                           {"/short", {Http(298, "Fine", "tiny")}},
                           {"/missing", {Http(404, "Not Found", page)}},
                           {"/empty", {Http(200, "OK", "")}}});
    struct Case {
        const char* path;
        // The first number becomes maxReadBytes, which shortens the body and still completes
        // normally. The second becomes maxBodyBytes, which turns a body that is too large into an
        // error.
        std::size_t read, bodyLimit;
        long status;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"/sized", 80, 0, 200, 80},  {"/chunked", 80, 0, 200, 80},
        {"/sized", 80, 10, 200, 80},  // the cut body is never too large
        {"/short", 80, 0, 298, 4},   {"/missing", 80, 0, 404, 80},
        {"/empty", 80, 0, 200, 0},   {"/sized", 5000, 0, 200, 5000},  // exactly the whole page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " read " + std::to_string(c.read));
        WebRequestOptions options;
        options.maxReadBytes = c.read;
        options.maxBodyBytes = c.bodyLimit;
        auto request = WebRequest::Get(server.Url(c.path), options);
        FinishAll();
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->result().connectionError) << request->result().error;
        EXPECT_EQ(request->result().status, c.status);
        // Comparing with the start of the page shows that the cut keeps the first bytes: with a
        // read limit of 80, the first 80 of 5000.
        EXPECT_EQ(request->result().body,
                  c.path == std::string("/short") ? "tiny" : page.substr(0, c.bytes));
    }

    // A read limit above a body limit still fails a body over the body limit.
    WebRequestOptions options;
    options.maxReadBytes = 4000;
    options.maxBodyBytes = 100;
    auto request = WebRequest::Get(server.Url("/chunked"), options);
    FinishAll();
    EXPECT_TRUE(request->result().connectionError);
}

TEST_F(WebRequestTest, TlsHandshakeFailureIsAConnectionError) {
    // Plain HTTP bytes in answer to a TLS hello.
    LoopbackServer server({}, Http(200, "OK", "not tls"));
    // The https address makes the client open with a TLS handshake, which the plain reply cannot
    // complete. The timeout bounds the test should the client keep waiting.
    WebRequestOptions options;
    options.timeoutSeconds = 5;
    auto request = WebRequest::Get(server.Url("/", "https"), options);
    ASSERT_TRUE(DrainUntilDone(*request));
    EXPECT_TRUE(request->result().connectionError);
    EXPECT_FALSE(request->result().error.empty());
    EXPECT_TRUE(request->result().body.empty());
}

TEST_F(WebRequestTest, CallbacksOutliveTheOwnersPointer) {
    LoopbackServer server({{"/hello", {Http(200, "OK", "kept")}}});
    std::vector<std::string> seen;
    // Fire and forget: nobody keeps the request.
    WebRequest::Get(server.Url("/hello"))->OnDone([&](const WebRequest& r) {
        seen.push_back("forgotten " + r.result().body);
    });

    // A callback that drops the last outside pointer, followed by one that still reads it.
    auto holder = WebRequest::Get(server.Url("/hello"));
    // The lambda clears the test's own pointer while the request is still going through its
    // callbacks. The request must stay alive until the last of them returns, since the next one
    // reads its body.
    holder->OnDone([&](const WebRequest&) { holder.reset(); });
    holder->OnDone([&](const WebRequest& r) { seen.push_back("after reset " + r.result().body); });

    FinishAll();
    EXPECT_EQ(holder, nullptr);
    // Two workers may finish in either order, so the entries are sorted before they are compared.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"after reset kept", "forgotten kept"}));
}

TEST_F(WebRequestTest, CallbacksRunInOrderAndSurviveAThrowingNeighbour) {
    LoopbackServer server({{"/hello", {Http(200, "OK", "x")}}});
    LogCapture log;
    std::vector<int> order;
    auto request = WebRequest::Get(server.Url("/hello"));
    request->OnDone([&](const WebRequest&) { order.push_back(1); });
    // The exception must be caught around each callback and logged. If it escaped, the third
    // callback would be skipped and the drain would be cut short.
    request->OnDone([&](const WebRequest&) {
        order.push_back(2);
        throw std::runtime_error("handler broke");
    });
    request->OnDone([&](const WebRequest&) { order.push_back(3); });
    FinishAll();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "handler broke"));

    // Registered once done: waits for the next drain rather than running inside OnDone.
    request->OnDone([&](const WebRequest&) { order.push_back(4); });
    EXPECT_EQ(order.size(), 3u);
    MainThreadQueue::Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(WebRequestTest, AbortStopsAWaitingTransferAndDropsItsCallbacks) {
    LoopbackServer server({{"/silent", {"", true}}});
    auto request = WebRequest::Get(server.Url("/silent"));  // no timeout: only abort ends it
    int calls = 0;
    request->OnDone([&](const WebRequest&) { ++calls; });
    // Waiting until the server has the request makes sure that Abort meets a transfer that is
    // under way and not one that has yet to connect.
    ASSERT_TRUE(server.WaitForRequests(1, 10s));
    request->Abort();

    // Abort settles the request right away on the calling thread: it is done, with its error and
    // full progress, before any drain.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->result().connectionError);
    EXPECT_EQ(request->result().error, "Request aborted");
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);

    ASSERT_TRUE(WebRequest::WaitAll(10s));
    MainThreadQueue::Drain();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(request->result().error, "Request aborted");  // the late completion changes nothing
    // The closed connection shows that the worker really ended the transfer, rather than the
    // request merely being marked as aborted.
    EXPECT_TRUE(server.WaitForClientClose(10s));
}

TEST_F(WebRequestTest, AbortBeforeTheCompletionRunsWins) {
    LoopbackServer server({{"/hello", {Http(200, "OK", "too late")}}});
    auto request = WebRequest::Get(server.Url("/hello"));
    int calls = 0;
    request->OnDone([&](const WebRequest&) { ++calls; });
    ASSERT_TRUE(WebRequest::WaitAll(10s));  // the answer is in the queue already
    // The good answer is queued but not delivered, so the request is not done yet and Abort still
    // decides the outcome. The drain that follows must neither restore the body nor run the
    // callback.
    request->Abort();
    MainThreadQueue::Drain();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(request->result().connectionError);
    EXPECT_EQ(request->result().error, "Request aborted");
    EXPECT_TRUE(request->result().body.empty());
}

TEST_F(WebRequestTest, AbortAfterDoneKeepsTheResult) {
    LoopbackServer server({{"/hello", {Http(200, "OK", "done")}}});
    auto request = WebRequest::Get(server.Url("/hello"));
    FinishAll();
    // Once the completion has run, the outcome is final and Abort changes nothing.
    request->Abort();
    EXPECT_FALSE(request->result().connectionError);
    EXPECT_EQ(request->result().body, "done");
}

TEST_F(WebRequestTest, ShutdownAbortsAndJoinsRunningWorkers) {
    // Held by pointer so that the test can destroy the server early, which closes the connection
    // and frees a worker that Shutdown failed to stop.
    auto server = std::make_unique<LoopbackServer>(
        std::map<std::string, LoopbackServer::Reply>{{"/silent", {"", true}}});
    auto request = WebRequest::Get(server->Url("/silent"));  // no timeout: only abort ends it
    std::string error;
    request->OnDone([&](const WebRequest& r) { error = r.result().error; });
    ASSERT_TRUE(server->WaitForRequests(1, 10s));

    // On a helper thread, so a Shutdown that cannot stop the transfer fails here, not hangs.
    auto shutdown = std::async(std::launch::async, [] { WebRequest::Shutdown(); });
    bool returned = shutdown.wait_for(10s) == std::future_status::ready;
    EXPECT_TRUE(returned) << "Shutdown did not stop a waiting transfer";
    if (!returned) server.reset();  // hanging up lets the worker, and so Shutdown, end
    shutdown.get();
    EXPECT_EQ(WebRequest::ActiveCount(), 0);
    if (server) {
        EXPECT_TRUE(server->WaitForClientClose(10s));
    }

    EXPECT_FALSE(request->isDone());  // the outcome still comes through the queue
    // Shutdown differs from Abort on the request here: the request becomes done only at this
    // drain, and its callback does run and receives the abort error.
    MainThreadQueue::Drain();
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(request->result().connectionError);
    EXPECT_EQ(error, "Request aborted");
}

// Lives in the child of the exit test; read by its exit handler.
std::shared_ptr<LoopbackServer> exitServer;

// Runs in a child process, because the behaviour under test happens inside std::exit. Exit
// handlers and static destructors run in reverse order of registration, so the handler that checks
// the connection runs after the worker registry, created later, has been torn down. It ends the
// child with _exit, before the older exitServer would be destroyed.
TEST(WebRequestExitTest, ProcessExitStopsRunningWorkers) {
    // The child must start fresh so the worker registry is made after the handler below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 means the worker closed its connection, 3 that it did not within 10 s, and 4
    // that the request never reached the server. If the alarm fires, the child dies from a signal,
    // which ExitedWithCode does not accept either.
    EXPECT_EXIT(
        {
            alarm(60);  // a teardown that cannot stop the worker would hang the child for good
            exitServer = std::make_shared<LoopbackServer>(
                std::map<std::string, LoopbackServer::Reply>{{"/silent", {"", true}}});
            // Registered before the first request, so it runs after the registry's teardown:
            // by then the worker must have closed its connection.
            std::atexit([] { _exit(exitServer->WaitForClientClose(10s) ? 0 : 3); });
            auto request = WebRequest::Get(exitServer->Url("/silent"));
            if (!exitServer->WaitForRequests(1, 10s)) _exit(4);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
