/*
 * Ties an ad object to its network through a shared AdLink, whose pointers tell each side whether
 * the other still exists.
 */
#include "engine/ads/ad_object.h"

#include "engine/base/main_thread_queue.h"

namespace engine::ads {

namespace detail {

AdLinkPtr MakeLink(std::uint64_t id, AdKind kind, std::string adUnitId, AdBackend* backend) {
    auto link = std::make_shared<AdLink>();
    link->id = id;
    link->kind = kind;
    link->adUnitId = std::move(adUnitId);
    link->backend = backend;
    return link;
}

// The lambda holds the link, not the ad, and tests link->ad only when the queue drains.
void PostToAd(const AdLinkPtr& link, std::function<void(AdObject&)> fn) {
    MainThreadQueue::Post([link, fn = std::move(fn)] {
        if (link->ad) fn(*link->ad);
    });
}

}  // namespace detail

AdObject::AdObject(detail::AdLinkPtr link) : link_(std::move(link)) {
    link_->ad = this;
}

AdObject::~AdObject() {
    Destroy();
}

// Both pointers are cleared before the backend is called, so work already queued finds no ad.
void AdObject::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    detail::AdBackend* network = link_->backend;
    link_->ad = nullptr;
    link_->backend = nullptr;
    if (network) network->Destroy(link_->id);
}

}  // namespace engine::ads
