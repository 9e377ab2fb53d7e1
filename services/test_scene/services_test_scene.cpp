/*
 * Builds the scene entirely in code: first the service objects, then a canvas whose buttons call
 * them. The ad buttons look up the current manager when tapped, while the banner and rating
 * buttons hold on to the components created here. Rewards travel as callbacks that add to the
 * wallet, and the coins label hears of the change through the wallet's event, so no button touches
 * the label itself.
 */
#include "services/test_scene/services_test_scene.h"

#include <string>

#include <fmt/format.h>

#include "core/profile/wallet.h"
#include "engine/engine.h"
#include "services/ads/ad_manager.h"
#include "services/ads/baner.h"
#include "services/ads/gdpr.h"
#include "services/ads/unified_ads_manager.h"
#include "services/analytics/game_analytics.h"
#include "services/notify/notification_manager.h"
#include "services/rating/rate_us_controller.h"
#include "services/ui/ui_parts.h"

namespace services {

using namespace engine;

namespace {

// Shows the wallet balance and follows its changes.
class CoinsLabel : public Component {
public:
    Ref<Text> label;

protected:
    void OnEnable() override {
        // The event reports later changes only, so the current balance is also shown once by hand;
        // otherwise the label would keep its old text until the next change.
        subscription_ = core::Wallet::ChangetValue.Subscribe(this, [this](int v) { Show(v); });
        Show(core::Wallet::GetValue());
    }
    // The handler captures this component, so its subscription must not outlast the time the label
    // is enabled.
    void OnDisable() override { core::Wallet::ChangetValue.Unsubscribe(subscription_); }

private:
    void Show(int value) {
        if (Text* t = label.get()) t->text = fmt::format("Coins: {}", value);
    }
    int subscription_ = 0;
};

// Looked up afresh at each tap instead of being captured; the result can be null, so callers test
// it before use.
AdManager* Ads() {
    return AdManager::Instance.get();
}

Button* AddButton(Transform& parent, const std::string& name, const std::string& label, int row,
                  int column) {
    // Offsets are from the canvas centre. Column 0 lies at x = -330 and column 1 at 330, which
    // leaves 60 units between buttons 600 wide. Row 0 lies at y = 250 and row 4 at -270; the 130
    // step leaves 20 between buttons 110 high.
    const Vector2 position{-330.0f + 660.0f * static_cast<float>(column),
                           250.0f - 130.0f * static_cast<float>(row)};
    return ui::MakeButton(name, parent, {0.5f, 0.5f}, position, {600, 110}, label,
                          Color::FromRGB(70, 130, 220));
}

RateUsController* BuildRatePanel(Transform& canvas) {
    GameObject* panel = ui::MakeRect("RateUsPanel", canvas, {0.5f, 0.5f}, {0, 0}, {1100, 600});
    ui::AddImage(*panel, Color::FromRGB(250, 250, 255));
    Transform& p = panel->transform();
    ui::AddText(*ui::MakeRect("RateTitle", p, {0.5f, 1}, {0, -80}, {1000, 100}), "Rate us!", 64,
                Color::FromRGB(30, 30, 40));
    // On the canvas, so it wakes with the scene rather than at the panel's first opening.
    auto* rate = canvas.gameObject().AddComponent<RateUsController>();
    // The controller lives outside the panel it hides, so it needs this reference to reach it.
    rate->_rateUsPanel = panel;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Star" + std::to_string(i);
        // The centres run from -400 to 400 in steps of 200, so five stars 160 wide sit evenly with
        // gaps of 40. The caption counts from 1 while the controller counts from 0: the star
        // marked 4 reports 3.
        Button* star = ui::MakeButton(name, p, {0.5f, 0.5f}, {-400.0f + 200.0f * i, 20}, {160, 160},
                                      std::to_string(i + 1), Color::FromRGB(190, 190, 200));
        // The lit image over the star; `ClickOnStar` switches it.
        GameObject* lit = ui::MakeFill(name + "On", star->transform());
        // The lit image covers the whole button, so it must let pointer hits through or a lit star
        // could not be tapped again.
        ui::AddImage(*lit, Color::FromRGB(255, 200, 40))->raycastTarget = false;
        lit->SetActive(false);
        // Appended in loop order, which keeps star i at position i, the index that ClickOnStar(i)
        // relies on.
        rate->_stars.emplace_back(lit);
        star->onClick.Subscribe(rate, [rate, i] { rate->ClickOnStar(i); });
    }
    Button* rateButton = ui::MakeButton("RateBtn", p, {0.5f, 0}, {-200, 100}, {340, 100}, "Rate",
                                        Color::FromRGB(70, 160, 90));
    rateButton->onClick.Subscribe(rate, [rate] { rate->Rate(); });
    // Hidden until a star is tapped, so a rating cannot be sent before a star is chosen.
    rateButton->gameObject().SetActive(false);
    rate->_rateBtn = &rateButton->gameObject();
    Button* close = ui::MakeButton("CloseRate", p, {0.5f, 0}, {200, 100}, {340, 100}, "Later",
                                   Color::FromRGB(140, 140, 150));
    // Closing this way bypasses Rate, so nothing is stored and the store page stays closed.
    close->onClick.Subscribe(panel, [panel] { panel->SetActive(false); });
    panel->SetActive(false);
    return rate;
}

}  // namespace

void BuildServicesTestScene(Scene& scene) {
    GameObject* ads = scene.CreateObject("ADS");
    ads->AddComponentWith<AdManager>([](AdManager& m) { m.canvasGDPR = CanvasGDPRPrefab(); });
    scene.CreateObject("GameAnalytics")->AddComponent<Analytics::GameAnalytics>();
    scene.CreateObject("NotificationManager")->AddComponent<NotificationManager>();
    auto* banner = scene.CreateObject("Banner")->AddComponent<Baner>();

    GameObject* canvas = scene.CreateObject("ServicesCanvas");
    ui::MakeCanvas(*canvas, 0);
    Transform& c = canvas->transform();
    ui::AddImage(*ui::MakeFill("Background", c), Color::FromRGB(30, 40, 70));
    ui::AddText(*ui::MakeRect("Title", c, {0.5f, 1}, {0, -90}, {1400, 120}), "Services", 80);
    GameObject* coins = ui::MakeRect("Coins", c, {0.5f, 1}, {0, -200}, {800, 90});
    Text* coinsText = ui::AddText(*coins, "Coins: 0", 56, Color::FromRGB(255, 214, 64));
    coins->AddComponentWith<CoinsLabel>([&](CoinsLabel& l) { l.label = coinsText; });

    AddButton(c, "InterstitialButton", "Interstitial", 0, 0)->onClick.Subscribe([] {
        if (AdManager* m = Ads()) m->ShowInterstitialAd();
    });
    AddButton(c, "RewardedButton", "Rewarded: +50 coins", 0, 1)->onClick.Subscribe([] {
        AdManager* m = Ads();
        if (!m) return;
        // The reward has to be in place before the ad is shown, since ShowRewardAd takes no
        // callback of its own.
        m->RewardAction = [] { core::Wallet::Add(kServicesTestReward); };
        m->ShowRewardAd();
    });
    AddButton(c, "BannerButton", "Banner", 1, 0)->onClick.Subscribe(banner, [banner] {
        banner->LoadAd();
    });
    AddButton(c, "HideBannerButton", "Remove banner", 1, 1)->onClick.Subscribe(banner, [banner] {
        banner->DestroyAd();
    });
    AddButton(c, "UnifiedInterstitialButton", "Any network: interstitial", 2, 0)
        ->onClick.Subscribe([] { UnifiedAdsManager::Instance()->ShowInterstitialAd(); });
    AddButton(c, "UnifiedRewardedButton", "Any network: +50 coins", 2, 1)->onClick.Subscribe([] {
        // Here the reward is passed with the call itself, unlike the manager's RewardAction above;
        // the second argument is left empty.
        UnifiedAdsManager::Instance()->ShowRewardedAd(
            [] { core::Wallet::Add(kServicesTestReward); }, {});
    });
    AddButton(c, "ConsentButton", "Consent", 3, 0)->onClick.Subscribe([] {
        if (AdManager* m = Ads()) m->ClickAD();
    });
    Button* rateButton = AddButton(c, "RateButton", "Rate us", 3, 1);
    AddButton(c, "BackButton", "Back", 4, 0)->onClick.Subscribe([] { AdManager::LoadLevel(1); });

    RateUsController* rate = BuildRatePanel(c);
    // Each opening starts afresh. The reset clears the recorded star and the lit images but leaves
    // the rate button alone, so that button is hidden separately before the panel appears.
    rateButton->onClick.Subscribe(rate, [rate] {
        rate->ResetButtonsAndProperties();
        if (GameObject* button = rate->_rateBtn.get()) button->SetActive(false);
        if (GameObject* panel = rate->_rateUsPanel.get()) panel->SetActive(true);
    });
}

}  // namespace services
