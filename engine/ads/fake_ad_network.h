#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"

namespace engine::ads {

/// A scriptable ad network for tests. It records every initialisation and request and decides
/// nothing by itself: a test fills or fails each load and drives each ad through its events.
/// Whatever a test triggers reaches game code from the main-thread queue, as from a real network,
/// so it shows after the next frame's drain. Main thread only.
class FakeAdNetwork final : public AdNetwork, private detail::AdBackend {
public:
    FakeAdNetwork() = default;
    ~FakeAdNetwork() override;

    void Initialize(InitCallback onComplete) override;
    void LoadAd(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                LinkCallback onDone) override;
    detail::AdLinkPtr CreateBanner(const std::string& adUnitId, AdSize size,
                                   AdPosition position) override;

    // ---- initialisation ----
    /// Completions are posted at once; false keeps them until `CompleteInitialization`.
    bool completeInitializationAutomatically = true;
    int initializeCount() const { return initializeCount_; }
    void CompleteInitialization(InitializationStatus status = {});

    // ---- loads ----
    /// Every load asked for, banners included, oldest first.
    const std::vector<AdRequestRecord>& requests() const { return requests_; }
    int PendingLoads(AdKind kind) const;
    /// Completes the oldest pending load of `kind` with an ad ready to show (for a banner: loads
    /// it). Returns the ad's id, 0 when no load of that kind waits.
    std::uint64_t FillLoad(AdKind kind, ResponseInfo response = {});
    /// Fails the oldest pending load of `kind`; false when none waits.
    bool FailLoad(AdKind kind, LoadAdError error);

    // ---- ads ----
    struct AdRecord {
        std::uint64_t id = 0;
        AdKind kind = AdKind::Interstitial;
        std::string adUnitId;
        /// What `CanShowAd` answers.
        bool ready = false;
        int showCount = 0;
        bool destroyed = false;
        /// Banners only.
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        bool visible = true;
    };
    /// nullptr for an unknown id.
    const AdRecord* FindAd(std::uint64_t id) const;
    /// The newest ad of `kind`, 0 when none.
    std::uint64_t LastAd(AdKind kind) const;

    /// A shown ad stops being ready; a show of an ad that is not ready raises
    /// `OnAdFullScreenContentFailed` (`error_code::AdNotReady`) instead.
    void SetReady(std::uint64_t id, bool ready);
    // Each returns false for an unknown or destroyed ad; `Reward` also for one never shown.
    bool Open(std::uint64_t id);
    bool Close(std::uint64_t id);
    /// Runs the reward callback of the ad's last show.
    bool Reward(std::uint64_t id, ads::Reward reward);
    bool FailToOpen(std::uint64_t id, AdError error);
    bool Pay(std::uint64_t id, AdValue value);
    bool RecordImpression(std::uint64_t id);
    bool Click(std::uint64_t id);

private:
    struct Entry {
        AdRecord record;
        std::weak_ptr<detail::AdLink> link;
        std::function<void(ads::Reward)> onReward;
    };
    struct PendingLoad {
        AdKind kind;
        std::string adUnitId;
        LinkCallback onDone;
        std::uint64_t bannerId = 0;
    };

    bool CanShow(std::uint64_t id) const override;
    void Show(std::uint64_t id, std::function<void(ads::Reward)> onReward) override;
    void LoadBanner(std::uint64_t id, const AdRequest& request) override;
    void SetBannerVisible(std::uint64_t id, bool visible) override;
    void Destroy(std::uint64_t id) override;

    /// The entry of a live ad and its link, or nullptr.
    Entry* Live(std::uint64_t id, detail::AdLinkPtr& link);

    int initializeCount_ = 0;
    std::vector<InitCallback> initWaiting_;
    std::uint64_t nextId_ = 1;
    std::vector<AdRequestRecord> requests_;
    std::vector<PendingLoad> pending_;
    std::map<std::uint64_t, Entry> ads_;
};

}  // namespace engine::ads
