/*
 * Stands in for an ad network with two collections: loads that wait for an outcome, and one entry
 * per ad under its id. FillLoad or FailLoad takes a load out of the waiting list; a filled
 * full-screen load becomes a new entry, while a banner has its entry from CreateBanner on. The
 * event calls look the ad up through Live and post to the main-thread queue, so records change at
 * once but game code hears of it at a later drain. Entries outlive Destroy and stay readable
 * through FindAd.
 */
#include "engine/ads/fake_ad_network.h"

#include "engine/base/main_thread_queue.h"

namespace engine::ads {
namespace {

// A link whose ad is not a BannerView drops fn silently.
void PostToBanner(const detail::AdLinkPtr& link, std::function<void(BannerView&)> fn) {
    detail::PostToAd(link, [fn = std::move(fn)](AdObject& ad) {
        if (auto* banner = dynamic_cast<BannerView*>(&ad)) fn(*banner);
    });
}

}  // namespace

// Ads may outlive the network, so each link still held loses its backend pointer here; otherwise a
// later call through the ad would reach a dead object.
FakeAdNetwork::~FakeAdNetwork() {
    for (auto& [id, entry] : ads_)
        if (auto link = entry.link.lock()) link->backend = nullptr;
}

void FakeAdNetwork::Initialize(InitCallback onComplete) {
    ++initializeCount_;
    // Queued before the automatic completion below, which would otherwise miss this callback.
    if (onComplete) initWaiting_.push_back(std::move(onComplete));
    if (completeInitializationAutomatically) CompleteInitialization();
}

void FakeAdNetwork::CompleteInitialization(InitializationStatus status) {
    // Each post owns copies of the callback and the status, because the waiting list is emptied
    // before the queue drains. One completion answers every Initialize call made so far.
    for (auto& callback : initWaiting_)
        MainThreadQueue::Post([callback, status] { callback(status); });
    initWaiting_.clear();
}

void FakeAdNetwork::LoadAd(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                           LinkCallback onDone) {
    requests_.push_back(AdRequestRecord{kind, adUnitId, request});
    // bannerId stays 0 here. Ad ids start at 1, so erasing pending loads by a banner's id cannot
    // hit a full-screen load.
    pending_.push_back(PendingLoad{kind, adUnitId, std::move(onDone)});
}

detail::AdLinkPtr FakeAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                              AdPosition position) {
    auto link = detail::MakeLink(nextId_++, AdKind::Banner, adUnitId, this);
    link->size = size;
    link->position = position;
    Entry entry;
    entry.record.id = link->id;
    entry.record.kind = AdKind::Banner;
    entry.record.adUnitId = adUnitId;
    entry.record.size = size;
    entry.record.position = position;
    // Only a weak reference is kept, so the entry does not hold the ad's link alive by itself.
    entry.link = link;
    ads_[link->id] = std::move(entry);
    return link;
}

int FakeAdNetwork::PendingLoads(AdKind kind) const {
    int n = 0;
    for (const auto& load : pending_)
        if (load.kind == kind) ++n;
    return n;
}

std::uint64_t FakeAdNetwork::FillLoad(AdKind kind, ResponseInfo response) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->kind != kind) continue;
        // Moved out first because erase invalidates the iterator; every path below returns, so the
        // loop never advances it.
        PendingLoad load = std::move(*it);
        pending_.erase(it);
        if (kind == AdKind::Banner) {
            detail::AdLinkPtr link;
            Entry* entry = Live(load.bannerId, link);
            if (!entry) return 0;
            link->responseInfo = std::move(response);
            entry->record.ready = true;
            PostToBanner(link, [](BannerView& b) { b.OnBannerAdLoaded.Raise(); });
            return load.bannerId;
        }
        auto link = detail::MakeLink(nextId_++, kind, load.adUnitId, this);
        link->responseInfo = std::move(response);
        Entry entry;
        entry.record.id = link->id;
        entry.record.kind = kind;
        entry.record.adUnitId = load.adUnitId;
        entry.record.ready = true;
        entry.link = link;
        ads_[link->id] = std::move(entry);
        // The posted callback holds the link strongly until it has run. The entry's weak reference
        // therefore stays valid before the drain, and a test can already script the ad by the
        // returned id.
        MainThreadQueue::Post([onDone = std::move(load.onDone), link] {
            if (onDone) onDone(link, std::nullopt);
        });
        return link->id;
    }
    return 0;
}

bool FakeAdNetwork::FailLoad(AdKind kind, LoadAdError error) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        if (it->kind != kind) continue;
        PendingLoad load = std::move(*it);
        pending_.erase(it);
        if (kind == AdKind::Banner) {
            detail::AdLinkPtr link;
            Entry* entry = Live(load.bannerId, link);
            // True although no event is posted: the load was waiting and has been taken out.
            if (!entry) return true;
            entry->record.ready = false;
            PostToBanner(link, [error](BannerView& b) { b.OnBannerAdLoadFailed.Raise(error); });
            return true;
        }
        MainThreadQueue::Post([onDone = std::move(load.onDone), error] {
            if (onDone) onDone(nullptr, error);
        });
        return true;
    }
    return false;
}

const FakeAdNetwork::AdRecord* FakeAdNetwork::FindAd(std::uint64_t id) const {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second.record;
}

// The map iterates in ascending id order and ids only grow, so the last match is the newest. With
// interstitials 1 and 3 and banner 2, the interstitial answer is 3. Destroyed ads count too.
std::uint64_t FakeAdNetwork::LastAd(AdKind kind) const {
    std::uint64_t last = 0;
    for (const auto& [id, entry] : ads_)
        if (entry.record.kind == kind) last = id;
    return last;
}

// Live means a known id, not destroyed, and a link somebody still holds. The out parameter keeps
// that link alive while the caller works. The returned pointer stays valid as entries are added,
// since map nodes do not move.
FakeAdNetwork::Entry* FakeAdNetwork::Live(std::uint64_t id, detail::AdLinkPtr& link) {
    auto it = ads_.find(id);
    if (it == ads_.end() || it->second.record.destroyed) return nullptr;
    link = it->second.link.lock();
    return link ? &it->second : nullptr;
}

void FakeAdNetwork::SetReady(std::uint64_t id, bool ready) {
    if (auto it = ads_.find(id); it != ads_.end()) it->second.record.ready = ready;
}

// Checks neither readiness nor an earlier Show; true says the event was posted, not that a handler
// ran.
bool FakeAdNetwork::Open(std::uint64_t id) {
    detail::AdLinkPtr link;
    if (!Live(id, link)) return false;
    detail::PostToAd(link, [](AdObject& ad) { ad.OnAdFullScreenContentOpened.Raise(); });
    return true;
}

bool FakeAdNetwork::Close(std::uint64_t id) {
    detail::AdLinkPtr link;
    if (!Live(id, link)) return false;
    detail::PostToAd(link, [](AdObject& ad) { ad.OnAdFullScreenContentClosed.Raise(); });
    return true;
}

bool FakeAdNetwork::Reward(std::uint64_t id, ads::Reward reward) {
    detail::AdLinkPtr link;
    Entry* entry = Live(id, link);
    if (!entry || entry->record.showCount == 0) return false;
    // Works on a copy, so a Destroy before the drain, which clears the entry's callback, leaves
    // the posted one intact; link->ad then decides whether it runs. An ad shown without a callback
    // still returns true.
    if (auto onReward = entry->onReward) {
        MainThreadQueue::Post([link, onReward, reward] {
            if (link->ad) onReward(reward);
        });
    }
    return true;
}

// For a live banner this returns true but raises nothing, since the event belongs to FullScreenAd.
bool FakeAdNetwork::FailToOpen(std::uint64_t id, AdError error) {
    detail::AdLinkPtr link;
    if (!Live(id, link)) return false;
    detail::PostToFullScreenAd(
        link, [error](FullScreenAd& ad) { ad.OnAdFullScreenContentFailed.Raise(error); });
    return true;
}

bool FakeAdNetwork::Pay(std::uint64_t id, AdValue value) {
    detail::AdLinkPtr link;
    if (!Live(id, link)) return false;
    detail::PostToAd(link, [value](AdObject& ad) { ad.OnAdPaid.Raise(value); });
    return true;
}

bool FakeAdNetwork::RecordImpression(std::uint64_t id) {
    detail::AdLinkPtr link;
    if (!Live(id, link)) return false;
    detail::PostToAd(link, [](AdObject& ad) { ad.OnAdImpressionRecorded.Raise(); });
    return true;
}

bool FakeAdNetwork::Click(std::uint64_t id) {
    detail::AdLinkPtr link;
    if (!Live(id, link)) return false;
    detail::PostToAd(link, [](AdObject& ad) { ad.OnAdClicked.Raise(); });
    return true;
}

// SetReady can turn ready back on for a destroyed ad, so the destroyed flag is tested separately.
bool FakeAdNetwork::CanShow(std::uint64_t id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && !it->second.record.destroyed && it->second.record.ready;
}

void FakeAdNetwork::Show(std::uint64_t id, std::function<void(ads::Reward)> onReward) {
    detail::AdLinkPtr link;
    Entry* entry = Live(id, link);
    if (!entry) return;
    if (!entry->record.ready) {
        detail::PostToFullScreenAd(link, [](FullScreenAd& ad) {
            ad.OnAdFullScreenContentFailed.Raise(
                AdError{error_code::AdNotReady, "The ad is not ready to be shown.", "fake"});
        });
        return;
    }
    // A show uses up the readiness, so a second one takes the failure path above, leaving
    // showCount and the stored reward callback as they were.
    entry->record.ready = false;
    ++entry->record.showCount;
    entry->onReward = std::move(onReward);
}

void FakeAdNetwork::LoadBanner(std::uint64_t id, const AdRequest& request) {
    detail::AdLinkPtr link;
    if (!Live(id, link)) return;
    requests_.push_back(AdRequestRecord{AdKind::Banner, link->adUnitId, request});
    // A reload replaces the banner's waiting load, so at most one waits per banner. Two calls in a
    // row leave two entries in requests_ but one in pending_.
    std::erase_if(pending_, [id](const PendingLoad& p) { return p.bannerId == id; });
    pending_.push_back(PendingLoad{AdKind::Banner, link->adUnitId, nullptr, id});
}

void FakeAdNetwork::SetBannerVisible(std::uint64_t id, bool visible) {
    if (auto it = ads_.find(id); it != ads_.end()) it->second.record.visible = visible;
}

void FakeAdNetwork::Destroy(std::uint64_t id) {
    if (auto it = ads_.find(id); it != ads_.end()) {
        it->second.record.destroyed = true;
        it->second.record.ready = false;
        // Frees whatever the reward callback captured, as the entry itself stays in the map.
        it->second.onReward = nullptr;
    }
    std::erase_if(pending_, [id](const PendingLoad& p) { return p.bannerId == id; });
}

}  // namespace engine::ads
