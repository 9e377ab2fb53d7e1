#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Hands an address to something outside the game (a browser, a store app).
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    /// True when the address was handed on.
    virtual bool Open(const std::string& url) = 0;
};

/// Opens http and https addresses with the desktop's opener program, started directly (no shell)
/// with the address as its one argument, so nothing in the address is ever interpreted. Any other
/// scheme, and any address with spaces or control characters, is refused and logged.
class SystemLinkOpener final : public LinkOpener {
public:
    explicit SystemLinkOpener(std::string program = "xdg-open");
    /// Collects children that have finished; the others are left to run.
    ~SystemLinkOpener() override;

    bool Open(const std::string& url) override;

    /// Waits for every child started so far and returns their exit statuses (-1 for one that did
    /// not exit normally), in start order.
    std::vector<int> WaitForChildren();

    /// "http://" or "https://" (any case) followed by a host, with no spaces or control
    /// characters anywhere.
    static bool IsWebAddress(std::string_view url);

private:
    void Reap();

    std::string program_;
    std::vector<int> children_;
};

/// Opening an external link. Every address is recorded and logged; it reaches the system only
/// through an opener, and there is none by default (tests and headless runs open nothing; the
/// desktop player installs a `SystemLinkOpener`). Main thread only.
class Links {
public:
    static void OpenURL(std::string_view url);
    /// Every address asked for since the last `ClearRecord`, oldest first.
    static std::vector<std::string> Opened();
    static void ClearRecord();
    /// nullptr: record only.
    static void SetOpener(std::unique_ptr<LinkOpener> opener);
    static LinkOpener* opener();
};

}  // namespace engine
