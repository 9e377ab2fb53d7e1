#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/object/component.h"

namespace engine {
class WebRequest;
struct WebRequestResult;
}  // namespace engine

namespace Minigames::Skarnvale::Scripts::Other {

/// A connectivity probe: on the first frame and then every 50 s it asks for the first part of a
/// page and sets `InternetStatus` to whether a part came. Nothing in the games reads the status.
///
/// The page's address is the setting `links.connectivity_probe` (`kProbeUrlSetting`), read at
/// each probe; it is empty by default, and then no request is made and `InternetStatus` is
/// false. A probe never holds up a frame: `GetHtmlFromUri` starts a web request (at most
/// `probeTimeout` seconds, at most 80 body bytes read) and the answer sets the status in a later
/// frame, when the engine delivers it at the start of that frame. While a request runs, a probe
/// that falls due starts no second one. Destroying the component drops a running request.
///
/// Each frame `timer` falls by the frame time; below 0 it is set to 50 and the probe runs.
class CheckInternet : public engine::Component {
public:
    static constexpr const char* kProbeUrlSetting = "links.connectivity_probe";
    static constexpr std::size_t kPageStartBytes = 80;

    float timer = 0;
    bool InternetStatus = false;
    /// Seconds of real time a request may take before it fails.
    float probeTimeout = 5;

    /// Asks for `resource` and later calls `done` (on the main thread, at the start of a frame,
    /// only while this component lives) with the first part of the page: for a status from 200
    /// to 298, the first 80 bytes of the body padded with NUL to 80 characters; for any other
    /// status or a failed request, "". Returns false (and calls nothing) while a request runs.
    bool GetHtmlFromUri(const std::string& resource, std::function<void(const std::string&)> done);
    /// What `GetHtmlFromUri` hands on for a finished request.
    static std::string PageStart(const engine::WebRequestResult& result);
    /// A request is under way.
    bool probing() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Probe();

    std::shared_ptr<engine::WebRequest> request_;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
