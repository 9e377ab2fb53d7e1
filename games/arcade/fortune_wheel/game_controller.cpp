/*
 * Runs a turn of the wheel from payment to prize. TurnWheel reloads the totals, charges the
 * wallet, fixes the slice and its final angle, and starts Spin. When the time is up, Spin hands
 * over to GiveAwardByAngle, which reads the slice back from the rest angle, marks a prize as
 * pending and schedules the popup. ClaimReward pays that prize, directly or by way of
 * DoubleReward, and clears the mark. CountUp moves the labels from the previous values to the
 * totals and then makes the two sets equal.
 */
#include "games/arcade/fortune_wheel/game_controller.h"

#include <algorithm>
#include <cmath>

#include "core/profile/wallet.h"
#include "engine/base/log.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/time.h"
#include "engine/render/particle_system.h"
#include "engine/store/player_prefs.h"
#include "games/arcade/fortune_wheel/piece_object.h"
#include "services/ads/rewarded_ads_for_minigames.h"
#include "services/analytics/game_analytics.h"

namespace FortuneWheel {

using namespace engine;

namespace {

constexpr const char* kNoReward = "There is no reward for this angle, please check angles";
constexpr float kPopupDelay = 0.1f;
constexpr float kCountUpSeconds = 0.5f;

void Show(const Ref<Text>& label, std::int32_t value) {
    if (label) label->text = std::to_string(value);
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

void GameController::Awake() {
    if (!ins) ins = this;
    previousGem1 = totalGem1;
    Show(totalGoldText, totalGold);
    Show(turnCostText, turnCost);
    GetPlayerProgress();
    CreateWheel();
}

void GameController::OnEnable() {
    // The callback captures `this`, so the id is kept for OnDisable to withdraw it.
    wheelX2Subscription_ =
        services::Rewarded_Ads_For_Minigames::Wheel_x2.Subscribe(this, [this] { DoubleReward(); });
    Analytics::GameAnalytics::LogEvent("wheel_started");
}

void GameController::OnDisable() {
    services::Rewarded_Ads_For_Minigames::Wheel_x2.Unsubscribe(wheelX2Subscription_);
    wheelX2Subscription_ = -1;
}

void GameController::OnDestroy() {
    // A second controller did not take `ins` in Awake, so its destruction must leave the first one
    // registered.
    if (ins.get() == this) ins = nullptr;
}

// ---- the wheel ------------------------------------------------------------------------------

void GameController::CreateWheel() {
    if (!wheelParent || !piecePrefab.build) return;
    for (int i = 0; i < static_cast<int>(PiecesOfWheel.size()); ++i) {
        GameObject* piece = Instantiate(piecePrefab, &wheelParent->transform());
        piece->SetName("Piece " + std::to_string(i + 1));
        piece->transform().localPosition = {0, 0, 0};
        // Slices stand 45 degrees apart, so slice 2 is turned by 90 and eight of them fill the
        // circle.
        piece->transform().SetRotation(Quaternion::Euler(0, 0, 45.0f * static_cast<float>(i)) *
                                       piece->transform().rotation());
        // SetValues finds the wheel through `ins`, so Awake has to set `ins` before it calls
        // CreateWheel.
        if (auto* object = piece->GetComponent<PieceObject>()) object->SetValues(i);
    }
}

// ---- totals ---------------------------------------------------------------------------------

std::int32_t* GameController::TotalOf(RewardEnum category) {
    // Hands out the member itself so that ClaimReward can add to it; null means there is nothing
    // to pay into.
    switch (category) {
        case RewardEnum::Gold:
            return &totalGold;
        case RewardEnum::Life:
            return &totalLife;
        case RewardEnum::Energy:
            return &totalEnergy;
        case RewardEnum::Gem1:
            return &totalGem1;
        case RewardEnum::Gem2:
            return &totalGem2;
        case RewardEnum::Gem3:
            return &totalGem3;
        case RewardEnum::Gem4:
            return &totalGem4;
        case RewardEnum::Money:
            return &totalMoney;
        case RewardEnum::None:
            break;
    }
    return nullptr;
}

const std::string* GameController::KeyOf(RewardEnum category) const {
    switch (category) {
        case RewardEnum::Gold:
            // With the default keys, Gold is stored under "Money" and Money under "totalMoney";
            // swapping them would mix up the saved totals.
            return &goldString;
        case RewardEnum::Life:
            return &lifeString;
        case RewardEnum::Energy:
            return &energyString;
        case RewardEnum::Gem2:
            return &gem2String;
        case RewardEnum::Gem3:
            return &gem3String;
        case RewardEnum::Gem4:
            return &gem4String;
        case RewardEnum::Money:
            return &moneyString;
        case RewardEnum::Gem1:  // the wallet
        case RewardEnum::None:
            break;
    }
    return nullptr;
}

void GameController::GetPlayerProgress() {
    // Without a stored value gold keeps the amount it already has, while the six totals below are
    // set to 0 and stored.
    if (PlayerPrefs::HasKey(goldString)) totalGold = PlayerPrefs::GetInt(goldString);
    for (auto [total, key] : {std::pair{&totalEnergy, &energyString},
                              {&totalLife, &lifeString},
                              {&totalMoney, &moneyString},
                              {&totalGem2, &gem2String},
                              {&totalGem3, &gem3String},
                              {&totalGem4, &gem4String}}) {
        if (PlayerPrefs::HasKey(*key)) {
            *total = PlayerPrefs::GetInt(*key);
        } else {
            *total = 0;
            PlayerPrefs::SetInt(*key, 0);
        }
    }
    totalGem1 = core::Wallet::GetValue();
    PlayerPrefs::Save();
    StartRoutine(CountUp());
}

void GameController::SavePlayerProgress(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
    Log::Info(key + "+" + std::to_string(value));
    PlayerPrefs::Save();
}

void GameController::ShowTotals(float share) {
    // Rounds down to whole numbers: from 100 to 105 at a share of 0.5 the label reads 102.
    auto at = [share](std::int32_t from, std::int32_t to) {
        const float v = Mathf::Lerp(static_cast<float>(from), static_cast<float>(to), share);
        return static_cast<std::int32_t>(std::floor(v));
    };
    Show(totalGoldText, at(previousGold, totalGold));
    Show(totalLifeText, at(previousLife, totalLife));
    Show(totalEnergyText, at(previousEnergy, totalEnergy));
    Show(totalMoneyText, at(previousMoney, totalMoney));
    Show(totalGem1Text, at(previousGem1, totalGem1));
    Show(totalGem2Text, at(previousGem2, totalGem2));
    Show(totalGem3Text, at(previousGem3, totalGem3));
    Show(totalGem4Text, at(previousGem4, totalGem4));
}

Routine GameController::CountUp() {
    float elapsed = 0;
    while (elapsed < kCountUpSeconds) {
        // The factor 2 is 1 / kCountUpSeconds and must change with it: after 0.2 s the share is
        // 0.4.
        ShowTotals(2 * elapsed);
        elapsed += Time::deltaTime();
        co_await EndOfFrame();
    }
    // These move up only once the animation is over, so a count-up started in the meantime still
    // begins at the old values. With both ends equal, the ShowTotals call below prints the exact
    // totals.
    previousGold = totalGold;
    previousLife = totalLife;
    previousEnergy = totalEnergy;
    previousMoney = totalMoney;
    previousGem1 = totalGem1;
    previousGem2 = totalGem2;
    previousGem3 = totalGem3;
    previousGem4 = totalGem4;
    ShowTotals(1);
    // The totals were stored when they changed; the same values again, the wallet left alone.
    SavePlayerProgress(goldString, totalGold);
    SavePlayerProgress(energyString, totalEnergy);
    SavePlayerProgress(lifeString, totalLife);
    SavePlayerProgress(moneyString, totalMoney);
    SavePlayerProgress(gem2String, totalGem2);
    SavePlayerProgress(gem3String, totalGem3);
    SavePlayerProgress(gem4String, totalGem4);
}

// ---- a turn ---------------------------------------------------------------------------------

void GameController::TurnWheel() {
    // Reads the wallet again first, so the price check below sees gems gained or spent elsewhere
    // since the last turn.
    GetPlayerProgress();
    // The disabled button is what keeps a second turn from overlapping this one; ClaimReward
    // enables it again.
    if (turnButton) turnButton->interactable = false;
    if (totalGem1 < turnCost) {
        if (Gem_Shop) Gem_Shop->SetActive(true);
        // Refused: the button stays usable for when the wallet can pay.
        if (turnButton) turnButton->interactable = true;
        return;
    }
    Analytics::GameAnalytics::LogEvent("wheel_Turned");
    ClaimTurnCost();

    // Picks the easing for Eased: 0 slows down from a fast start, 1 and 2 share the curve that is
    // gentle at both ends.
    randomChange = draw(0, 2);
    currentLerpRotationTime = 0;
    if (firstSpin) {
        // Slice 6 rests at -360, the same pose as the starting angle 0, so it is the one under the
        // pointer before the first spin.
        if (PiecesOfWheel.size() > 6) {
            if (rewardImageHeader) {
                rewardImageHeader->sprite = PiecesOfWheel[6].rewardIcon;
                rewardImageHeader->gameObject().SetActive(true);
            }
            if (rewardTextHeader) {
                rewardTextHeader->text = std::to_string(PiecesOfWheel[6].rewardAmount);
                rewardTextHeader->gameObject().SetActive(true);
            }
        }
        firstSpin = false;
    }
    const int turns = draw(5, 7);
    const int slice = controlResultReward ? GetRewardIndex() : draw(0, 7);
    isStarted = true;
    // Whole turns lengthen the spin without changing where it rests: slice 1 with 5 turns ends at
    // -135 - 1800 = -1935. The clamp keeps the index inside the eight angles, since GetRewardIndex
    // can return any index of PiecesOfWheel.
    finalAngle = sectorsAngles[static_cast<std::size_t>(std::clamp(slice, 0, 7))] -
                 360.0f * static_cast<float>(turns);
    StartRoutine(Spin());
}

void GameController::ClaimTurnCost() {
    // Keeps the amount before payment as the starting point, so the gem label counts down, for
    // example from 200 to 150 at a cost of 50.
    previousGem1 = totalGem1;
    // Paid at once and saved with the profile.
    core::Wallet::TrySubtract(turnCost);
    // Taken from the wallet rather than computed, so the total matches it whatever the subtraction
    // did.
    totalGem1 = core::Wallet::GetValue();
    StartRoutine(CountUp());
}

// The first slice whose chance reaches the draw wins, so ascending chances act as cumulative
// limits. With 10, 40 and 99, a draw of 25 passes slice 0 and takes slice 1, which owns the draws
// 11 to 40. A chance of 0 still wins on a draw of 0. When no slice reaches the draw, the last
// selected index is returned, 0 at first.
int GameController::GetRewardIndex() {
    const int r = draw(0, 99);
    for (int i = 0; i < static_cast<int>(PiecesOfWheel.size()); ++i)
        if (PiecesOfWheel[static_cast<std::size_t>(i)].rewardChance >= r) {
            selectedRewardIndex = i;
            return i;
        }
    return selectedRewardIndex;
}

// Both curves run from 0 at t = 0 to 1 at t = 1; halfway, the first gives 0.5 and the second 0.75.
float GameController::Eased(int change, float t) {
    if (change == 1 || change == 2) return t * t * t * (t * (6 * t - 15) + 10);
    return 1 - (1 - t) * (1 - t);
}

Routine GameController::Spin() {
    while (isStarted) {
        const float t = currentLerpRotationTime / maxLerpRotationTime;
        const float e = std::clamp(Eased(randomChange, t), 0.0f, 1.0f);
        if (wheelParent)
            wheelParent->transform().SetRotation(
                Quaternion::Euler(0, 0, startAngle + (finalAngle - startAngle) * e));
        // The time step has to match the FixedStep wait below, or the spin would not last
        // maxLerpRotationTime.
        currentLerpRotationTime += Time::fixedDeltaTime();
        if (currentLerpRotationTime > maxLerpRotationTime) {
            currentLerpRotationTime = maxLerpRotationTime;
            isStarted = false;
            // Must come before GiveAwardByAngle, which reads it, and is also where the next spin
            // starts. fmod keeps the sign and drops whole turns: -1935 becomes -135, and slice 6
            // comes out as 0.
            startAngle = std::fmod(finalAngle, 360.0f);
            GiveAwardByAngle();
            co_return;
        }
        co_await FixedStep();
    }
}

void GameController::GiveAwardByAngle() {
    int slice = -1;
    // The inverse of the default sectorsAngles; a change to that table has to be repeated here,
    // because an angle without a case gives no prize.
    switch (static_cast<int>(startAngle)) {
        case -90:
            slice = 0;
            break;
        case -135:
            slice = 1;
            break;
        case -180:
            slice = 2;
            break;
        case -225:
            slice = 3;
            break;
        case -270:
            slice = 4;
            break;
        case -315:
            slice = 5;
            break;
        case -360:
        case 0:
            slice = 6;
            break;
        case -45:
            slice = 7;
            break;
        default:
            break;
    }
    // This check is what lets ShowPopup and ClaimReward index PiecesOfWheel by rewardIndex without
    // testing it again.
    if (slice < 0 || slice >= static_cast<int>(PiecesOfWheel.size())) {
        Log::Info(kNoReward);
        return;
    }
    rewardIndex = slice;
    // Set before the popup delay, so a claim is accepted from this moment on.
    prizePending_ = true;
    Invoke([this] { ShowPopup(); }, kPopupDelay);
}

void GameController::ShowPopup() {
    const PieceFeatures& piece = PiecesOfWheel[static_cast<std::size_t>(rewardIndex)];
    if (rewardImagePopup) rewardImagePopup->sprite = piece.rewardIcon;
    if (rewardTextPopup) rewardTextPopup->text = std::to_string(piece.rewardAmount);
    if (popupPanel) popupPanel->SetActive(true);
}

// ---- the prize ------------------------------------------------------------------------------

void GameController::CallRewardedAd() {
    // If the ad is not ready nothing changes, and the prize can still be claimed undoubled. The
    // doubling itself comes through the Wheel_x2 subscription.
    if (wheelAd && wheelAd->rewardedAd.Ready()) wheelAd->ShowWheelRewardedAd();
}

void GameController::DoubleReward() {
    // A reward that comes late, or twice, finds no prize waiting.
    if (!prizePending_) return;
    // Has to be set before ClaimReward, which multiplies by it and then resets it.
    rewardMultiplier = 2;
    Log::Info("Rewards multiplier setted as " + std::to_string(rewardMultiplier));
    ClaimReward();
}

void GameController::ClaimReward() {
    if (!prizePending_) return;
    // Cleared before anything is paid, so a repeated call stops at the check above.
    prizePending_ = false;
    Analytics::GameAnalytics::LogEvent("wheel_Button_X_" + std::to_string(rewardMultiplier));
    const PieceFeatures& piece = PiecesOfWheel[static_cast<std::size_t>(rewardIndex)];
    if (confetiEffect) {
        confetiEffect->material.mainTexture = piece.confetiIcon;
        confetiEffect->Play();
    }
    if (popupPanel) popupPanel->SetActive(false);
    const std::int32_t prize = piece.rewardAmount * rewardMultiplier;
    if (std::int32_t* total = TotalOf(piece.rewardCategory)) {
        *total += prize;
        // Kept at once: the wallet for Gem1, its key for the others.
        if (piece.rewardCategory == RewardEnum::Gem1) {
            core::Wallet::Add(prize);
            // The wallet's own value replaces the sum made above, so the two cannot drift apart.
            totalGem1 = core::Wallet::GetValue();
        } else if (const std::string* key = KeyOf(piece.rewardCategory)) {
            SavePlayerProgress(*key, *total);
        }
    } else {
        Log::Info(kNoReward);
    }
    // Back to 1, or the next plain claim would be doubled too.
    rewardMultiplier = 1;
    if (turnButton) turnButton->interactable = true;
    StartRoutine(CountUp());
}

}  // namespace FortuneWheel
