#pragma once

// A loopback HTTP server for tests that talk to the network: 127.0.0.1 only.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

inline std::string Http(int status, std::string_view reason, std::string_view body,
                        std::string_view extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
           std::string(extraHeaders) + "\r\n" + std::string(body);
}

// No Content-Length, so the client cannot know the size before the end.
inline std::string Chunked(std::string_view body) {
    std::string raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    auto half = body.size() / 2;
    for (auto part : {body.substr(0, half), body.substr(half)}) {
        if (part.empty()) continue;
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", part.size());
        raw += size;
        raw += part;
        raw += "\r\n";
    }
    return raw + "0\r\n\r\n";
}

// A one-connection-at-a-time HTTP server on 127.0.0.1 with an ephemeral port. It answers each
// request path with a canned reply; a silent route keeps the connection open and never answers.
// A greeting, when set, is sent on accept before reading anything (to talk nonsense to a TLS
// client). Everything it waits on also watches a stop pipe, so it never blocks its destructor.
class LoopbackServer {
public:
    struct Reply {
        std::string raw;
        bool silent = false;
    };

    explicit LoopbackServer(std::map<std::string, Reply> routes, std::string greeting = "",
                            int maxConnections = 8)
        : routes_(std::move(routes)), greeting_(std::move(greeting)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        bool ok = listen_ >= 0 &&
                  bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                  listen(listen_, 8) == 0 && pipe(stop_) == 0;
        socklen_t len = sizeof addr;
        if (ok) ok = getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
        if (!ok) {
            ADD_FAILURE() << "loopback server could not start";
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, maxConnections] { Run(maxConnections); });
    }

    ~LoopbackServer() {
        if (thread_.joinable()) {
            char byte = 1;
            (void)!write(stop_[1], &byte, 1);
            thread_.join();
        }
        for (int fd : {listen_, stop_[0], stop_[1]})
            if (fd >= 0) close(fd);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(std::string_view path, std::string_view scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }
    int port() const { return port_; }
    int connections() const { return connections_; }

    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

    /// True once `count` requests have arrived (waits up to `timeout`).
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return paths_.size() >= count; });
    }

    /// True once some client has closed its end of a connection (waits up to `timeout`).
    bool WaitForClientClose(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return clientClosed_; });
    }

private:
    void Run(int maxConnections) {
        for (int served = 0; served < maxConnections;) {
            if (!WaitReadable(listen_)) return;
            int client = accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            ++served;
            ++connections_;
            bool keepGoing = Serve(client);
            close(client);
            if (!keepGoing) return;
        }
    }

    // False once the server is asked to stop.
    bool Serve(int client) {
        if (!greeting_.empty()) {
            Send(client, greeting_);
            shutdown(client, SHUT_WR);
            return WaitUntilClosed(client);
        }
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos) {
            if (!WaitReadable(client)) return false;
            char buffer[1024];
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return true;
            request.append(buffer, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1"
        auto start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        {
            std::lock_guard lock(mutex_);
            paths_.push_back(path);
        }
        changed_.notify_all();
        auto route = routes_.find(path);
        if (route == routes_.end()) {
            Send(client, Http(404, "Not Found", "no route"));
        } else if (route->second.silent) {
            return WaitUntilClosed(client);
        } else {
            Send(client, route->second.raw);
        }
        shutdown(client, SHUT_WR);
        return WaitUntilClosed(client);
    }

    // Reading to the client's end before closing avoids resetting a connection with unread data.
    bool WaitUntilClosed(int client) {
        for (;;) {
            if (!WaitReadable(client)) return false;
            char buffer[1024];
            if (recv(client, buffer, sizeof buffer, 0) <= 0) break;
        }
        {
            std::lock_guard lock(mutex_);
            clientClosed_ = true;
        }
        changed_.notify_all();
        return true;
    }

    // Blocks until `fd` is readable; false when the stop pipe fired first.
    bool WaitReadable(int fd) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        for (;;) {
            if (poll(fds, 2, -1) < 0) continue;
            if (fds[1].revents) return false;
            if (fds[0].revents) return true;
        }
    }

    static void Send(int client, std::string_view data) {
        while (!data.empty()) {
            ssize_t n = send(client, data.data(), data.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            data.remove_prefix(static_cast<size_t>(n));
        }
    }

    std::map<std::string, Reply> routes_;
    std::string greeting_;
    int listen_ = -1;
    int stop_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool clientClosed_ = false;
    std::vector<std::string> paths_;
    std::thread thread_;
};

}  // namespace testsupport
