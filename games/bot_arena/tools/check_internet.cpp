/*
 * Counts down frame time and, when it runs out, starts an asynchronous page request whose answer
 * decides a single online flag. The request handle is the shared state: it blocks a second request
 * while one runs, and it is aborted on destruction.
 */
#include "games/bot_arena/tools/check_internet.h"

#include <utility>

#include "engine/object/world.h"
#include "engine/platform/service_settings.h"
#include "engine/platform/web_request.h"

namespace Minigames::Skarnvale::Scripts::Other {

void CheckInternet::Update() {
    timer -= world().time().deltaTime;
    if (timer < 0) {
        timer = 50;
        Probe();
    }
}

void CheckInternet::Probe() {
    const std::string address = engine::ServiceSettings::Get(kProbeUrlSetting, "");
    if (address.empty()) {
        InternetStatus = false;
        return;
    }
    GetHtmlFromUri(address, [this](const std::string& page) { InternetStatus = !page.empty(); });
}

bool CheckInternet::GetHtmlFromUri(const std::string& resource,
                                   std::function<void(const std::string&)> done) {
    if (probing()) return false;
    engine::WebRequestOptions options;
    options.timeoutSeconds = probeTimeout;
    options.maxReadBytes = kPageStartBytes;
    request_ = engine::WebRequest::Get(resource, options);
    // The callback built by `Probe` holds a plain `this`, so this checkable reference is tested
    // before `done` is called.
    engine::Ref<engine::Component> self(this);
    request_->OnDone([self, done = std::move(done)](const engine::WebRequest& request) {
        // Delivered by the main-thread queue; a component destroyed meanwhile aborted it.
        if (!self) return;
        done(PageStart(request.result()));
    });
    return true;
}

std::string CheckInternet::PageStart(const engine::WebRequestResult& result) {
    if (result.connectionError || result.status < 200 || result.status > 298) return {};
    std::string page = result.body.substr(0, kPageStartBytes);
    // Padding turns a successful answer with an empty body into 80 NULs instead of an empty
    // string, so `Probe` counts it as online.
    page.resize(kPageStartBytes, '\0');
    return page;
}

bool CheckInternet::probing() const {
    return request_ && !request_->isDone();
}

void CheckInternet::OnDestroy() {
    if (request_) request_->Abort();
    request_.reset();
}

}  // namespace Minigames::Skarnvale::Scripts::Other
