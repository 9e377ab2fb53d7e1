/*
 * Carries a rewarded offer from the request to its effect: RequestReward hands the ad manager a
 * callback, and the callback passes the record to the one persistent holder. The holder then finds
 * the menu or the round by name in whatever scene is loaded at that moment.
 */
#include "games/bot_arena/rewards/ads_go.h"

#include "core/profile/wallet.h"
#include "engine/object/world.h"
#include "engine/store/player_prefs.h"
#include "games/bot_arena/menu/menu.h"
#include "games/bot_arena/round/game_manager.h"
#include "services/ads/unified_ads_manager.h"

namespace Minigames::Skarnvale::Scripts {

using engine::GameObject;
using engine::PlayerPrefs;

engine::Ref<ads_go> ads_go::Instance;

void ads_go::Awake() {
    if (ads_go* live = Instance.get(); live && live != this) {
        // The newcomer leaves before touching Instance, so callbacks keep reaching the first
        // holder.
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
}

namespace {

Menu* FindMenu(engine::World& w) {
    GameObject* go = w.Find("MenuManager");
    return go ? go->GetComponent<Menu>() : nullptr;
}

}  // namespace

void ads_go::ShowRewardedAd(const RewardRecord& reward) {
    engine::World& w = world();
    if (reward.kind == "200coins") {
        core::Wallet::Add(200);
        PlayerPrefs::SetInt("Gold", PlayerPrefs::GetInt("Gold") + 200);
        if (Menu* menu = FindMenu(w)) menu->RefreshGold();
    } else if (reward.kind == "claim_x3") {
        GameObject* go = w.Find("GameManager");
        GameManager* round = go ? go->GetComponent<GameManager>() : nullptr;
        if (round && !round->inMenu) round->ReceiveClaim();
    } else if (reward.kind == "speed_up" || reward.kind == "weapon_start") {
        // Stored before the next game starts, because the new round reads the flag.
        PlayerPrefs::SetInt(reward.kind == "speed_up" ? "SpeedStart" : "WeaponStart", 1);
        if (Menu* menu = FindMenu(w)) menu->ButtonNoThx();
    }
}

void RequestReward(RewardRecord reward) {
    services::UnifiedAdsManager* ads = services::UnifiedAdsManager::Instance();
    if (!ads) return;
    ads->ShowRewardedAd(
        [reward] {
            // The record is captured by value and the holder is looked up when the reward comes,
            // so neither depends on the button's scene still being loaded.
            if (ads_go* holder = ads_go::Instance.get()) holder->ShowRewardedAd(reward);
        },
        nullptr);
}

}  // namespace Minigames::Skarnvale::Scripts
