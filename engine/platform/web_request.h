#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace detail {
struct WebTransfer;
}

struct WebRequestOptions {
    /// Limit for the whole transfer, connecting included; 0 waits as long as it takes.
    double timeoutSeconds = 0;
    bool followRedirects = true;
    /// Redirects followed before the transfer fails (only with `followRedirects`).
    int maxRedirects = 10;
    /// A body larger than this fails the transfer; 0 accepts any size.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    /// Stops receiving once the body has this many bytes and completes normally with the
    /// answer's status and the body cut there (for the first part of a page); 0 reads it all.
    /// A read limit at or below `maxBodyBytes` means no body is too large.
    std::size_t maxReadBytes = 0;
};

struct WebRequestResult {
    /// The transfer did not complete: no answer (bad address, DNS, refused, timeout, TLS
    /// failure), a refused scheme, a dropped connection, a body over `maxBodyBytes`, or an abort.
    /// A body cut at `maxReadBytes` is a completed transfer.
    /// An answer with any HTTP status is not a connection error; `status` tells what it was.
    bool connectionError = false;
    /// Why it failed, in curl's words; empty on success.
    std::string error;
    /// HTTP status of the last answer (after redirects); 0 when none came.
    long status = 0;
    /// The body of the last answer; empty on a connection error.
    std::string body;

    bool Succeeded() const { return !connectionError && status >= 200 && status < 300; }
};

/// An HTTP(S) GET that runs on its own worker thread. Every member is for the main thread (the
/// one that drains `MainThreadQueue`), except the statics, which any thread may call.
///
/// The outcome reaches the main thread through `MainThreadQueue`: `isDone()` and `result()` change
/// only inside the completion that the worker posts, so code that polls once a frame sees either
/// nothing or the whole result, and `OnDone` callbacks run from `MainThreadQueue::Drain`, never
/// on the worker and never inside `Get` or `OnDone`. A completion dropped by
/// `MainThreadQueue::Clear` leaves the request not done for good.
///
/// The worker keeps the request alive until its completion ran, so dropping every pointer to a
/// request is safe and its callbacks still run; `Abort` is the way to stop caring about one.
/// TLS peers and host names are always verified. Only http and https are allowed, for the first
/// URL and for redirects alike; any other scheme fails without touching the network.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    using Result = WebRequestResult;
    using DoneCallback = std::function<void(const WebRequest&)>;

    /// Starts the transfer at once on a new worker thread and returns without blocking.
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});

    /// Use `Get`.
    WebRequest(PassKey, std::string url, WebRequestOptions options);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    const WebRequestOptions& options() const { return options_; }

    bool isDone() const { return done_; }
    /// Share of the body received so far, 0..1, while the transfer runs; stays 0 when the size
    /// is not announced. 1 once done, whatever the outcome.
    float downloadProgress() const;
    /// Empty (status 0, no error) until done.
    const Result& result() const { return result_; }

    /// Runs `callback` on the main thread once the request is done, in registration order with
    /// the others. Registered after it is done, it runs at the next drain. A callback may start
    /// requests, register callbacks and drop the last pointer to this request; one that throws
    /// is logged at error level and the remaining callbacks still run.
    void OnDone(DoneCallback callback);

    /// Stops the transfer. If the request was not done yet it is done at once with a connection
    /// error "Request aborted" and the callbacks registered so far are dropped without running
    /// (one registered afterwards runs at the next drain, as on any done request). No effect once
    /// done.
    void Abort();

    /// Waits until every worker started so far has finished (their completions may still wait in
    /// the queue), up to `timeout`. Returns whether they all finished.
    static bool WaitAll(std::chrono::milliseconds timeout);
    /// Workers still running.
    static int ActiveCount();
    /// Aborts every running transfer and joins its worker. Also runs by itself at process exit,
    /// so nothing outlives `main`. Requests may be started again afterwards.
    static void Shutdown();

private:
    void Complete(Result result);

    std::string url_;
    WebRequestOptions options_;
    // Shared with the worker: the only state both threads touch.
    std::shared_ptr<detail::WebTransfer> transfer_;
    bool done_ = false;
    Result result_;
    std::vector<DoneCallback> callbacks_;
};

}  // namespace engine
