/*
 * Plays ads out on countdowns instead of fetching them. A load goes into pending_, Tick counts it
 * down, and Complete decides the outcome, creates the link of a full-screen ad or updates the
 * banner's entry, and posts the result. Showing hands AdPanel a request whose handlers post the
 * ad's events. The maps hold weak links only, so an ad lasts as long as a callback or holder keeps
 * its link.
 */
#include "engine/ads/local_ad_network.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ads/ad_panel.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/random.h"
#include "engine/platform/service_settings.h"

namespace engine::ads {
namespace {

// Subtracting frame times leaves rounding residue: 0.5 less five steps of 0.1 ends slightly above
// 0. Without the tolerance that load would wait one more frame.
constexpr double kDueTolerance = 1e-9;
constexpr const char* kAdapterName = "LocalAdNetwork";
constexpr const char* kDomain = "local";

void PostToBanner(const detail::AdLinkPtr& link, std::function<void(BannerView&)> fn) {
    detail::PostToAd(link, [fn = std::move(fn)](AdObject& ad) {
        if (auto* banner = dynamic_cast<BannerView*>(&ad)) fn(*banner);
    });
}

LoadAdError NoFill() {
    LoadAdError error;
    error.code = error_code::NoFill;
    error.message = "No fill.";
    error.domain = kDomain;
    return error;
}

std::string TitleOf(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "Test ad: interstitial";
        case AdKind::Rewarded:
            return "Test ad: rewarded";
        case AdKind::RewardedInterstitial:
            return "Test ad: rewarded interstitial";
        case AdKind::Banner:
            break;
    }
    return "Test ad";
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings) : settings(std::move(settings)) {
    tickId_ = ServicePump::Add([this](double seconds) { Tick(seconds); });
}

LocalAdNetwork::~LocalAdNetwork() {
    ServicePump::Remove(tickId_);
    // Links can outlive the network and carry a raw pointer to it as their backend. Clearing it
    // keeps a surviving ad from calling into a destroyed object; expired links need nothing.
    for (auto& [id, entry] : ads_)
        if (auto link = entry.link.lock()) link->backend = nullptr;
    for (auto& [id, entry] : banners_)
        if (auto link = entry.link.lock()) link->backend = nullptr;
}

void LocalAdNetwork::Initialize(InitCallback onComplete) {
    ServicePump::Attach();
    // Once started, a later call waits for no countdown and reports latency 0, yet its callback is
    // still posted rather than run inside the call.
    if (initialized_) {
        if (onComplete) {
            InitializationStatus status;
            status.adapters[kAdapterName] = AdapterStatus{true, "Ready", 0};
            MainThreadQueue::Post([onComplete, status] { onComplete(status); });
        }
        return;
    }
    // Calls made during the countdown join the list and share its end; only the first one sets the
    // time, so repeated calls cannot delay completion.
    if (onComplete) initWaiting_.push_back(std::move(onComplete));
    if (!initializing_) {
        initializing_ = true;
        initializeLeft_ = settings.initializeLatency;
    }
}

void LocalAdNetwork::LoadAd(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                            LinkCallback onDone) {
    ServicePump::Attach();
    requests_.push_back(AdRequestRecord{kind, adUnitId, request});
    // bannerId stays 0 here. Link ids start at 1, so the erasures by banner id in LoadBanner and
    // Destroy do not match a full-screen load.
    pending_.push_back(PendingLoad{kind, adUnitId, settings.fillLatency, std::move(onDone)});
}

detail::AdLinkPtr LocalAdNetwork::CreateBanner(const std::string& adUnitId, AdSize size,
                                               AdPosition position) {
    ServicePump::Attach();
    // Banners and full-screen ads draw from one counter, so an id is found in at most one map and
    // Destroy can erase from both.
    auto link = detail::MakeLink(nextId_++, AdKind::Banner, adUnitId, this);
    link->size = size;
    link->position = position;
    banners_[link->id] = BannerEntry{link};
    return link;
}

std::vector<LocalAdNetwork::BannerState> LocalAdNetwork::Banners() const {
    std::vector<BannerState> out;
    for (const auto& [id, entry] : banners_) {
        auto link = entry.link.lock();
        if (!link || !link->ad) continue;
        out.push_back(
            BannerState{link->adUnitId, link->size, link->position, entry.loaded, entry.visible});
    }
    return out;
}

bool LocalAdNetwork::CanShow(std::uint64_t id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && !it->second.shown;
}

void LocalAdNetwork::Show(std::uint64_t id, std::function<void(Reward)> onReward) {
    ServicePump::Attach();
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    detail::AdLinkPtr link = it->second.link.lock();
    if (!link) return;
    // An ad plays once. A second attempt is answered with a failure event, while an unknown id or
    // expired link above returns with no event at all.
    if (it->second.shown) {
        detail::PostToFullScreenAd(link, [](FullScreenAd& ad) {
            ad.OnAdFullScreenContentFailed.Raise(
                AdError{error_code::AdAlreadyUsed, "The ad has already been shown.", kDomain});
        });
        return;
    }
    // Set before the panel opens, so an ad whose panel fails counts as used too and CanShow stays
    // false.
    it->second.shown = true;

    AdPanel::Request request;
    request.kind = link->kind;
    request.title = TitleOf(link->kind);
    request.adUnitId = link->adUnitId;
    request.length = settings.adLength;
    request.rewarded = link->kind != AdKind::Interstitial;
    // One post per event: a handler may destroy the ad, and the next event must then find none.
    request.onOpened = [link, value = settings.impressionValue] {
        detail::PostToAd(link, [](AdObject& ad) { ad.OnAdFullScreenContentOpened.Raise(); });
        detail::PostToAd(link, [](AdObject& ad) { ad.OnAdImpressionRecorded.Raise(); });
        detail::PostToAd(link, [value](AdObject& ad) { ad.OnAdPaid.Raise(value); });
    };
    // The reward is copied at the moment of showing, so later settings changes do not alter it.
    // The link's ad is tested when the post runs: an ad destroyed in between pays nothing.
    request.onEarned = [link, onReward = std::move(onReward), reward = settings.reward] {
        if (!onReward) return;
        MainThreadQueue::Post([link, onReward, reward] {
            if (link->ad) onReward(reward);
        });
    };
    request.onClosed = [link](bool) {
        detail::PostToAd(link, [](AdObject& ad) { ad.OnAdFullScreenContentClosed.Raise(); });
    };
    request.onClicked = [link] {
        detail::PostToAd(link, [](AdObject& ad) { ad.OnAdClicked.Raise(); });
    };
    request.onFailed = [link](const AdError& error) {
        detail::PostToFullScreenAd(
            link, [error](FullScreenAd& ad) { ad.OnAdFullScreenContentFailed.Raise(error); });
    };
    AdPanel::Open(std::move(request));
}

void LocalAdNetwork::LoadBanner(std::uint64_t id, const AdRequest& request) {
    ServicePump::Attach();
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    auto link = it->second.link.lock();
    if (!link) return;
    requests_.push_back(AdRequestRecord{AdKind::Banner, link->adUnitId, request});
    // A reload replaces the load still under way.
    std::erase_if(pending_, [id](const PendingLoad& p) { return p.bannerId == id; });
    // The wait starts over: a reload 0.3 s into a 0.5 s load completes about 0.8 s after the first
    // request, and the replaced load raises nothing. requests_ keeps both.
    pending_.push_back(
        PendingLoad{AdKind::Banner, link->adUnitId, settings.fillLatency, nullptr, id});
}

void LocalAdNetwork::SetBannerVisible(std::uint64_t id, bool visible) {
    if (auto it = banners_.find(id); it != banners_.end()) it->second.visible = visible;
}

void LocalAdNetwork::Destroy(std::uint64_t id) {
    ads_.erase(id);
    banners_.erase(id);
    std::erase_if(pending_, [id](const PendingLoad& p) { return p.bannerId == id; });
}

bool LocalAdNetwork::Fills() const {
    if (settings.fillRate >= 1) return true;
    if (settings.fillRate <= 0) return false;
    // Reached only for a rate between 0 and 1, so certain outcomes take nothing from the random
    // sequence. At 0.25 a draw of 0.1 fills and 0.6 does not.
    return Random::value() < settings.fillRate;
}

void LocalAdNetwork::Tick(double realSeconds) {
    if (initializing_) {
        initializeLeft_ -= realSeconds;
        if (initializeLeft_ <= kDueTolerance) {
            initializing_ = false;
            initialized_ = true;
            InitializationStatus status;
            // The reported latency is the configured one in milliseconds, not a measured time: 0.1
            // s gives 100.
            status.adapters[kAdapterName] = AdapterStatus{
                true, "Ready", static_cast<int>(std::lround(settings.initializeLatency * 1000))};
            for (auto& callback : initWaiting_)
                MainThreadQueue::Post([callback, status] { callback(status); });
            initWaiting_.clear();
        }
    }

    // Due loads are taken out in request order and completed afterwards, so results falling in one
    // tick are posted in the order they were asked for.
    std::vector<PendingLoad> due;
    for (auto& load : pending_) load.secondsLeft -= realSeconds;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->secondsLeft <= kDueTolerance) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : due) Complete(std::move(load));

    // Ads whose load callback was dropped with the queue have no holder left.
    std::erase_if(ads_, [](const auto& entry) { return entry.second.link.expired(); });
}

void LocalAdNetwork::Complete(PendingLoad load) {
    const bool fills = Fills();
    if (load.kind == AdKind::Banner) {
        auto it = banners_.find(load.bannerId);
        if (it == banners_.end()) return;
        auto link = it->second.link.lock();
        if (!link) return;
        it->second.loaded = fills;
        if (!fills) {
            LoadAdError error = NoFill();
            PostToBanner(link, [error](BannerView& b) { b.OnBannerAdLoadFailed.Raise(error); });
            return;
        }
        link->responseInfo = ResponseInfo{fmt::format("local-{}", link->id), kAdapterName};
        PostToBanner(link, [](BannerView& b) { b.OnBannerAdLoaded.Raise(); });
        // A banner hidden at this moment records no impression and no payment, and making it
        // visible later does not make up for it.
        if (it->second.visible) {
            detail::PostToAd(link, [](AdObject& ad) { ad.OnAdImpressionRecorded.Raise(); });
            detail::PostToAd(link, [value = settings.impressionValue](AdObject& ad) {
                ad.OnAdPaid.Raise(value);
            });
        }
        return;
    }
    if (!fills) {
        MainThreadQueue::Post([onDone = std::move(load.onDone)] {
            if (onDone) onDone(nullptr, NoFill());
        });
        return;
    }
    auto link = detail::MakeLink(nextId_++, load.kind, load.adUnitId, this);
    link->responseInfo = ResponseInfo{fmt::format("local-{}", link->id), kAdapterName};
    // Only a weak reference is stored. The closure posted below keeps the link alive until onDone
    // receives it; if nobody takes it, the sweep in Tick removes the entry.
    ads_[link->id] = FullScreenEntry{link};
    MainThreadQueue::Post([onDone = std::move(load.onDone), link] {
        if (onDone) onDone(link, std::nullopt);
    });
}

}  // namespace engine::ads
