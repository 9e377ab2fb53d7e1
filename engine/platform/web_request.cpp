#include "engine/platform/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"

namespace engine {

namespace detail {

struct WebTransfer {
    std::atomic<bool> abort{false};
    std::atomic<float> progress{0.0f};
};

}  // namespace detail

namespace {

constexpr const char* kAborted = "Request aborted";

WebRequestResult Failure(std::string error) {
    WebRequestResult result;
    result.connectionError = true;
    result.error = std::move(error);
    return result;
}

// Every worker that was started and not yet joined. A worker moves its own thread to `finished`
// as its last step; whoever waits next joins it.
class Workers {
public:
    Workers() {
        curlReady_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        // Workers post to the queue until their last moment; constructing its statics first makes
        // them outlive this registry, which joins the workers when it is destroyed.
        MainThreadQueue::Empty();
    }

    ~Workers() {
        AbortAndJoin();
        if (curlReady_) curl_global_cleanup();
    }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    bool curlReady() const { return curlReady_; }

    // Runs `body` on a new thread; false if the thread could not be made.
    bool Start(std::shared_ptr<detail::WebTransfer> transfer, std::function<void()> body) {
        Reap();
        std::lock_guard lock(mutex_);
        std::uint64_t id = nextId_++;
        auto& entry = running_[id];
        entry.transfer = std::move(transfer);
        try {
            // Holding the lock keeps the worker from finishing before its entry is filled in.
            entry.thread = std::thread([this, id, body = std::move(body)] {
                body();
                Finish(id);
            });
        } catch (const std::system_error&) {
            running_.erase(id);
            return false;
        }
        return true;
    }

    bool WaitAll(std::chrono::milliseconds timeout) {
        bool all;
        {
            std::unique_lock lock(mutex_);
            all = idle_.wait_for(lock, timeout, [this] { return running_.empty(); });
        }
        Reap();
        return all;
    }

    int ActiveCount() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(running_.size());
    }

    void AbortAndJoin() {
        {
            std::unique_lock lock(mutex_);
            for (auto& [id, entry] : running_) entry.transfer->abort = true;
            idle_.wait(lock, [this] { return running_.empty(); });
        }
        Reap();
    }

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<detail::WebTransfer> transfer;
    };

    void Finish(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        auto it = running_.find(id);
        finished_.push_back(std::move(it->second.thread));
        running_.erase(it);
        idle_.notify_all();
    }

    void Reap() {
        std::vector<std::thread> done;
        {
            std::lock_guard lock(mutex_);
            done.swap(finished_);
        }
        for (auto& thread : done) thread.join();
    }

    bool curlReady_ = false;
    std::mutex mutex_;
    std::condition_variable idle_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, Entry> running_;
    std::vector<std::thread> finished_;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

// Refuses anything but http and https before a transfer is made, so no other protocol handler
// of libcurl ever sees the URL.
std::optional<WebRequestResult> RefuseUrl(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed) return Failure("Out of memory");
    CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0);
    if (code != CURLUE_OK) return Failure(std::string("Bad URL: ") + curl_url_strerror(code));
    char* part = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &part, 0) != CURLUE_OK || !part)
        return Failure("Bad URL: no scheme");
    std::string scheme = part;
    curl_free(part);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https")
        return Failure("Scheme not allowed: " + scheme + " (only http and https)");
    return std::nullopt;
}

struct BodySink {
    std::size_t limit;      // a larger body fails (0: none)
    std::size_t readLimit;  // receiving stops here (0: none)
    std::string body;
    bool overLimit = false;
    bool cut = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    size_t bytes = size * count;
    if (sink.readLimit != 0 && sink.body.size() + bytes >= sink.readLimit) {
        sink.body.append(data, sink.readLimit - sink.body.size());
        sink.cut = true;
        // Refusing the rest ends the transfer; the answer so far is the result.
        return CURL_WRITEFUNC_ERROR;
    }
    if (sink.limit != 0 && sink.body.size() + bytes > sink.limit) {
        sink.overLimit = true;
        return CURL_WRITEFUNC_ERROR;
    }
    sink.body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t,
               curl_off_t) {
    auto& transfer = *static_cast<detail::WebTransfer*>(user);
    // The total is unknown (0) without a Content-Length; it also starts over on each redirect.
    float progress = 0.0f;
    if (downloadTotal > 0)
        progress = std::clamp(static_cast<float>(static_cast<double>(downloadNow) /
                                                 static_cast<double>(downloadTotal)),
                              0.0f, 1.0f);
    transfer.progress = progress;
    return transfer.abort ? 1 : 0;
}

WebRequestResult RunTransfer(const std::string& url, const WebRequestOptions& options,
                             detail::WebTransfer& transfer) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy) return Failure("Could not create a transfer");
    CURL* h = easy.get();
    // Cut at the read limit, a body never grows past a body limit above it.
    const std::size_t limit =
        options.maxReadBytes != 0 && options.maxReadBytes <= options.maxBodyBytes
            ? 0
            : options.maxBodyBytes;
    BodySink sink{limit, options.maxReadBytes, {}};
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    // Signals are process-wide; a worker thread must not use them for its timeouts.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(std::max(options.maxRedirects, 0)));
    if (options.timeoutSeconds > 0) {
        long ms = std::max(1L, std::lround(options.timeoutSeconds * 1000.0));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, ms);
    }
    // An announced size over the limit fails before any byte is read, unless a read limit
    // below it will cut the body anyway.
    if (limit != 0 && options.maxReadBytes == 0)
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(h);

    WebRequestResult result;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.status);
    if (code == CURLE_OK || (sink.cut && code == CURLE_WRITE_ERROR && !transfer.abort)) {
        result.body = std::move(sink.body);
        return result;
    }
    result.connectionError = true;
    if (transfer.abort)
        result.error = kAborted;
    else if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED)
        result.error = "Response body exceeds " + std::to_string(options.maxBodyBytes) + " bytes";
    else
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    return result;
}

void RunCallback(const WebRequest::DoneCallback& callback, const WebRequest& request) {
    try {
        callback(request);
    } catch (const std::exception& e) {
        Log::Error("Exception in a web request callback (" + request.url() + "): " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in a web request callback (" + request.url() + ")");
    }
}

}  // namespace

WebRequest::WebRequest(PassKey, std::string url, WebRequestOptions options)
    : url_(std::move(url)), options_(options), transfer_(std::make_shared<detail::WebTransfer>()) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    auto& workers = TheWorkers();
    auto request = std::make_shared<WebRequest>(PassKey{}, std::move(url), options);
    auto finish = [request](Result result) mutable {
        MainThreadQueue::Post([request = std::move(request), result = std::move(result)]() mutable {
            request->Complete(std::move(result));
        });
    };

    if (!workers.curlReady()) {
        finish(Failure("libcurl could not be initialised"));
    } else if (auto refusal = RefuseUrl(request->url_)) {
        finish(std::move(*refusal));
    } else {
        // The worker owns the request only until it posts the completion, so the request is
        // released on the main thread, never on the worker.
        bool started = workers.Start(request->transfer_, [request, finish]() mutable {
            Result result = RunTransfer(request->url_, request->options_, *request->transfer_);
            request.reset();
            finish(std::move(result));
        });
        if (!started) finish(Failure("Could not start a worker thread"));
    }
    return request;
}

float WebRequest::downloadProgress() const {
    return done_ ? 1.0f : transfer_->progress.load();
}

void WebRequest::OnDone(DoneCallback callback) {
    if (!callback) return;
    if (!done_) {
        callbacks_.push_back(std::move(callback));
        return;
    }
    MainThreadQueue::Post([self = shared_from_this(), callback = std::move(callback)] {
        RunCallback(callback, *self);
    });
}

void WebRequest::Abort() {
    if (done_) return;
    transfer_->abort = true;
    callbacks_.clear();
    result_ = Failure(kAborted);
    done_ = true;
}

void WebRequest::Complete(Result result) {
    if (done_) return;  // aborted meanwhile
    result_ = std::move(result);
    done_ = true;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) RunCallback(callback, *this);
}

bool WebRequest::WaitAll(std::chrono::milliseconds timeout) {
    return TheWorkers().WaitAll(timeout);
}

int WebRequest::ActiveCount() {
    return TheWorkers().ActiveCount();
}

void WebRequest::Shutdown() {
    TheWorkers().AbortAndJoin();
}

}  // namespace engine
