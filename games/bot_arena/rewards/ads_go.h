#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "games/bot_arena/rewards/reward_record.h"

namespace Minigames::Skarnvale::Scripts {

/// The one holder that applies the arena's rewards; it lives across scene changes. A second one
/// (a later visit to the menu) destroys its object when it wakes while the first still lives.
///
/// `ShowRewardedAd` applies a record by its kind: "200coins" adds 200 to the wallet and to the
/// stored "Gold" and refreshes the menu's gold label; "claim_x3" is the round's claim
/// (`GameManager::ReceiveClaim` of the object "GameManager" in a round; dropped without one);
/// "speed_up" and "weapon_start" store "SpeedStart" or "WeaponStart" 1 and start the next game
/// through the menu's `ButtonNoThx` (only the stored part without the menu). Other kinds do
/// nothing. Called from the ad manager's reward callback on the main thread.
class ads_go : public engine::Component {
public:
    /// The live holder, or empty.
    static engine::Ref<ads_go> Instance;

    void ShowRewardedAd(const RewardRecord& reward);

protected:
    void Awake() override;
};

/// Asks the ad manager for a rewarded ad whose reward reaches `ads_go::Instance` with `reward`.
void RequestReward(RewardRecord reward);

}  // namespace Minigames::Skarnvale::Scripts
