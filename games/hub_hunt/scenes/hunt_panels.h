#pragma once

#include <functional>
#include <string>

#include "engine/base/math.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "games/hub_hunt/hunt/hunt_prefabs.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace hunt {
class InterstitialRewardedAd;
class InterstitialRewardedAdForTime;
class RewAds;
class RewAdsForTime;
class RewardedAdsToMultiply;
class ThisRoundMoney;
}  // namespace hunt

// The hunt round's panels: the HUD, the end screens, the continue offers and the vote. Called
// while the hunt scene is built.
namespace hub_hunt::hunt_panels {

inline const engine::Color kPanel = engine::Color::FromRGB(20, 24, 40, 225);
inline const engine::Color kKillRed = engine::Color::FromRGB(200, 40, 50);
inline const engine::Color kGold = engine::Color::FromRGB(255, 214, 64);

struct Hud {
    hunt::ImposterUi imposter;
    engine::Transform* canvas = nullptr;
};

/// The round's canvas "Canvas": the hint, the stick and the kill button with its cool-down.
Hud BuildHud(engine::Scene& scene);

/// The end screens on a canvas above everything else.
struct EndScreens {
    /// "WinPanel": the win, its coins (paid when it shows), the pet's food, Home and Play again.
    engine::GameObject* win = nullptr;
    /// "RoundMoneyPanel": the round's coins collected after time is up, Home and Play again.
    engine::GameObject* roundMoney = nullptr;
    /// "LostPanel": the defeat with the round's experience, Home and Play again.
    engine::GameObject* lost = nullptr;
    /// The panels' boxes, for the round's own buttons (the multiply offer at `kMultiplyCentre`
    /// of the win's and the time-up's, the collect at `kLostCollectCentre` of the lost one's;
    /// both anchored at the box's top centre).
    engine::Transform* winBox = nullptr;
    engine::Transform* roundMoneyBox = nullptr;
    engine::Transform* lostBox = nullptr;
    /// The notices over the win's and the time-up's panel that no multiply ad is ready.
    engine::GameObject* winAdError = nullptr;
    engine::GameObject* roundMoneyAdError = nullptr;
    engine::Transform* canvas = nullptr;
    /// The win panel's "MoneyText" (the coins it pays), its "HungerFill" and the lost panel's
    /// "LostXp" (the round's experience).
    engine::Text* winMoneyText = nullptr;
    engine::Image* hungerFill = nullptr;
    engine::Text* lostXp = nullptr;
};

/// The end screens; the win's and the time-up's completion rows pay `money`, the round's record.
EndScreens BuildEndScreens(engine::Scene& scene, float minusHunger, hunt::ThisRoundMoney* money);

inline constexpr engine::Vector2 kMultiplyCentre{0, -610};
inline constexpr engine::Vector2 kLostCollectCentre{0, -450};

/// An orange button under `parent` that runs `show` (an ad unit's show operation).
engine::Button* AdButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                         engine::Vector2 position, const std::string& label,
                         std::function<void()> show);

struct RoundUnits {
    hunt::InterstitialRewardedAd* interstitial = nullptr;
    hunt::InterstitialRewardedAdForTime* interstitialForTime = nullptr;
    hunt::RewAds* rew = nullptr;
    hunt::RewAdsForTime* rewForTime = nullptr;
    hunt::RewardedAdsToMultiply* multiply = nullptr;
};

/// The five rewarded-ad units of the round, on one object "RewardedUnits".
RoundUnits BuildRewardedUnits(engine::Scene& scene);

/// A continue offer: the free continue (`behaviour` "Decision" or "Time") and two ads.
struct ContinueOffer {
    std::string name;
    std::string title;
    std::string behaviour;
    std::function<void()> showAd;
    std::function<void()> showAdPlus;
};

/// A hidden full-screen panel `offer.name`: its countdown closes it; "<name>Free" continues for
/// free, "<name>Ad" and "<name>AdPlus" close the offer and show an ad whose reward continues.
engine::GameObject* BuildContinuePanel(engine::Transform& canvas, const ContinueOffer& offer);

/// The hidden decision panel "DecisionPanel": the vote plays out in its clips.
hunt::DecisionPanelParts BuildDecisionPanel(engine::Transform& canvas);

}  // namespace hub_hunt::hunt_panels
