/*
 * Records each requested link, logs it and passes it to the installed opener, if there is one. The
 * system opener checks the address, spawns its program without waiting and keeps the child's
 * process id. Finished children are collected at the next open, on destruction or by an explicit
 * blocking wait. The record and the opener share one process-wide state, but clearing the record
 * leaves the opener installed.
 */
#include "engine/platform/links.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "engine/base/log.h"

extern char** environ;

namespace engine {

SystemLinkOpener::SystemLinkOpener(std::string program) : program_(std::move(program)) {}

SystemLinkOpener::~SystemLinkOpener() {
    Reap();
}

bool SystemLinkOpener::IsWebAddress(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;  // a host must follow
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (lower(url[i]) != prefix[i]) return false;
        return url[prefix.size()] != '/';
    };
    return startsWith("http://") || startsWith("https://");
}

bool SystemLinkOpener::Open(const std::string& url) {
    Reap();
    if (!IsWebAddress(url)) {
        Log::Warning(
            fmt::format("Refused to open a link that is not an http or https address: {}", url));
        return false;
    }
    // argv needs writable char pointers, so both strings are copied into locals that outlive the
    // spawn call.
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns its error number instead of setting errno.
    if (rc != 0) {
        Log::Error(fmt::format("Could not start {} for a link: {}", program_, std::strerror(rc)));
        return false;
    }
    children_.push_back(static_cast<int>(pid));
    return true;
}

std::vector<int> SystemLinkOpener::WaitForChildren() {
    std::vector<int> statuses;
    for (int child : children_) {
        int status = 0;
        pid_t done;
        // A signal can interrupt the wait, so EINTR retries.
        do {
            done = waitpid(static_cast<pid_t>(child), &status, 0);
        } while (done < 0 && errno == EINTR);
        statuses.push_back(done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    children_.clear();
    return statuses;
}

void SystemLinkOpener::Reap() {
    // With WNOHANG, 0 means the child is still running and keeps it listed; its pid (now
    // collected) or -1 (an error) drops it.
    std::erase_if(children_, [](int child) {
        int status = 0;
        return waitpid(static_cast<pid_t>(child), &status, WNOHANG) != 0;
    });
}

namespace {

struct LinkState {
    std::vector<std::string> opened;
    std::unique_ptr<LinkOpener> opener;
};

LinkState& State() {
    static LinkState state;
    return state;
}

}  // namespace

void Links::OpenURL(std::string_view url) {
    LinkState& s = State();
    s.opened.emplace_back(url);
    Log::Info(fmt::format("Open link: {}", url));
    if (s.opener) s.opener->Open(std::string(url));
}

std::vector<std::string> Links::Opened() {
    return State().opened;
}

void Links::ClearRecord() {
    State().opened.clear();
}

void Links::SetOpener(std::unique_ptr<LinkOpener> opener) {
    State().opener = std::move(opener);
}

LinkOpener* Links::opener() {
    return State().opener.get();
}

}  // namespace engine
