#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/engine.h"
#include "engine/object/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
class ParticleSystem;
}
namespace services {
class Rewarded_Ads_For_Minigames;
}

namespace FortuneWheel {

/// The prize wheel: a paid turn spins it for 5 s onto one of its eight slices, whose prize the
/// player claims as shown or doubled after a rewarded ad. Each slice pays into one of eight
/// totals: Gem1 is the wallet, the other seven are kept under their own keys in the store.
///
/// A turn is paid, and a claimed prize stored, at once; the count-up that follows only moves the
/// labels and, at its end, writes the seven keys again with the same values. So a turn right
/// after a claim, or leaving the scene during a count-up, loses nothing.
class GameController : public engine::Component {
public:
    enum class RewardEnum { None = 0, Gold, Life, Energy, Gem1, Gem2, Gem3, Gem4, Money };

    struct PieceFeatures {
        RewardEnum rewardCategory = RewardEnum::None;
        engine::Color backgroundColor = engine::Color::white();
        std::string backgroundSprite;
        /// Replaced by its category's icon when the wheel is built.
        std::string rewardIcon;
        std::int32_t rewardAmount = 0;
        /// Under result control: the slice is picked when this reaches a draw from 0 to 99.
        std::int32_t rewardChance = 0;
        /// The confetti's texture when this slice is claimed.
        std::string confetiIcon;
    };

    struct CategoryIcons {
        RewardEnum category = RewardEnum::None;
        std::string rewardIcon;
    };

    static inline engine::Ref<GameController> ins;

    // ---- set in the scene
    std::vector<PieceFeatures> PiecesOfWheel;
    /// The object that turns; the slices are made under it.
    engine::Ref<engine::GameObject> wheelParent;
    /// One slice, carrying a `PieceObject` and a trigger tagged "PinPoint" on a child.
    engine::Prefab piecePrefab;
    std::vector<std::string> CustomBackgrounds;
    bool useCustomBackgrounds = false;
    std::vector<CategoryIcons> categoryIcons;
    std::int32_t turnCost = 50;
    bool controlResultReward = false;
    engine::Ref<engine::GameObject> popupPanel;
    engine::Ref<engine::Button> turnButton;
    engine::Ref<engine::Image> rewardImageHeader;
    engine::Ref<engine::Text> rewardTextHeader;
    engine::Ref<engine::Image> rewardImagePopup;
    engine::Ref<engine::Text> rewardTextPopup;
    engine::Ref<engine::Text> turnCostText;
    engine::Ref<engine::Text> totalGoldText, totalEnergyText, totalLifeText, totalGem1Text,
        totalGem2Text, totalGem3Text, totalGem4Text, totalMoneyText;
    engine::Ref<engine::ParticleSystem> confetiEffect;
    /// Shown when the wallet cannot pay a turn.
    engine::Ref<engine::GameObject> Gem_Shop;
    /// The scene's wheel ad.
    engine::Ref<services::Rewarded_Ads_For_Minigames> wheelAd;

    // ---- defaults
    /// The rest angle of the wheel that brings each slice under the pointer, by slice.
    std::array<float, 8> sectorsAngles{-90, -135, -180, -225, -270, -315, -360, -45};
    float maxLerpRotationTime = 5;
    std::int32_t rewardMultiplier = 1;
    bool firstSpin = true;
    std::string goldString = "Money";
    std::string energyString = "totalEnergy";
    std::string lifeString = "totalLife";
    std::string moneyString = "totalMoney";
    std::string gem2String = "totalGem2";
    std::string gem3String = "totalGem3";
    std::string gem4String = "totalGem4";

    // ---- state
    std::int32_t totalGold = 0, totalEnergy = 0, totalLife = 0, totalGem1 = 0, totalGem2 = 0,
                 totalGem3 = 0, totalGem4 = 0, totalMoney = 0;
    std::int32_t previousGold = 0, previousEnergy = 0, previousLife = 0, previousGem1 = 0,
                 previousGem2 = 0, previousGem3 = 0, previousGem4 = 0, previousMoney = 0;
    float startAngle = 0;
    float finalAngle = 0;
    float currentLerpRotationTime = 0;
    int rewardIndex = 0;
    int randomChange = 0;
    int selectedRewardIndex = 0;
    bool isStarted = false;

    /// A whole number from `min` to `max`, both included; tests replace it to set the draws.
    std::function<int(int min, int max)> draw = [](int min, int max) {
        return engine::Random::Range(min, max + 1);
    };

    void TurnWheel();
    int GetRewardIndex();
    void CallRewardedAd();
    void DoubleReward();
    void ClaimReward();
    void CreateWheel();
    void GetPlayerProgress();
    void ClaimTurnCost();
    void GiveAwardByAngle();
    void SavePlayerProgress(const std::string& key, int value);

    /// A prize was awarded and not claimed yet.
    bool prizePending() const { return prizePending_; }
    /// The easing of a spin at `t` (0..1) for `randomChange`.
    static float Eased(int randomChange, float t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Spin();
    engine::Routine CountUp();
    void ShowPopup();
    void ShowTotals(float share);
    std::int32_t* TotalOf(RewardEnum category);
    const std::string* KeyOf(RewardEnum category) const;

    bool prizePending_ = false;
    int wheelX2Subscription_ = -1;
};

}  // namespace FortuneWheel
