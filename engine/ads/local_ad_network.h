#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/ads/local_ad_settings.h"

namespace engine::ads {

/// The ad network as it behaves in its test mode, without a network: initialisation completes
/// after `initializeLatency`, a load fills after `fillLatency` at `fillRate` (else fails with
/// `error_code::NoFill`), and a full-screen ad shows on `AdPanel`, which pauses the world while it
/// is up. A shown ad raises opened, impression and paid when it opens, the reward when watched to
/// the end, and closed. Banners load the same way and are listed for a drawing layer.
///
/// Times are counted by `ServicePump` from the world's frames. Every callback is posted to the
/// main-thread queue. Main thread only.
class LocalAdNetwork final : public AdNetwork, private detail::AdBackend {
public:
    explicit LocalAdNetwork(LocalAdSettings settings = {});
    /// Ads it made stay valid objects but show nothing; pending loads never complete.
    ~LocalAdNetwork() override;

    void Initialize(InitCallback onComplete) override;
    void LoadAd(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                LinkCallback onDone) override;
    detail::AdLinkPtr CreateBanner(const std::string& adUnitId, AdSize size,
                                   AdPosition position) override;

    LocalAdSettings settings;

    bool initialized() const { return initialized_; }
    /// Every load asked for, banners included, oldest first.
    const std::vector<AdRequestRecord>& requests() const { return requests_; }
    /// Loads still waiting for their outcome.
    int pendingLoadCount() const { return static_cast<int>(pending_.size()); }

    /// A live banner as a drawing layer reads it.
    struct BannerState {
        std::string adUnitId;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        bool loaded = false;
        bool visible = true;
    };
    /// Banners whose views still exist, in creation order.
    std::vector<BannerState> Banners() const;

private:
    struct FullScreenEntry {
        std::weak_ptr<detail::AdLink> link;
        bool shown = false;
    };
    struct BannerEntry {
        std::weak_ptr<detail::AdLink> link;
        bool loaded = false;
        bool visible = true;
    };
    struct PendingLoad {
        AdKind kind;
        std::string adUnitId;
        double secondsLeft;
        LinkCallback onDone;
        std::uint64_t bannerId = 0;
    };

    bool CanShow(std::uint64_t id) const override;
    void Show(std::uint64_t id, std::function<void(Reward)> onReward) override;
    void LoadBanner(std::uint64_t id, const AdRequest& request) override;
    void SetBannerVisible(std::uint64_t id, bool visible) override;
    void Destroy(std::uint64_t id) override;

    void Tick(double realSeconds);
    void Complete(PendingLoad load);
    bool Fills() const;

    int tickId_ = 0;
    bool initialized_ = false;
    bool initializing_ = false;
    double initializeLeft_ = 0;
    std::vector<InitCallback> initWaiting_;
    std::uint64_t nextId_ = 1;
    std::vector<AdRequestRecord> requests_;
    std::vector<PendingLoad> pending_;
    std::map<std::uint64_t, FullScreenEntry> ads_;
    std::map<std::uint64_t, BannerEntry> banners_;
};

}  // namespace engine::ads
