/*
 * Moves profile state between the stored record and the running game. Loading pushes the balance
 * into the wallet and the skins into the shared asset; a refresh before saving pulls both back,
 * together with the fills of the registered need bars. Bars are tied to items by list index, so an
 * item has to exist before its bar is registered.
 */
#include "core/profile/user_data.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/profile/data_json.h"
#include "core/profile/wallet.h"
#include "engine/base/log.h"
#include "engine/time/clock.h"

namespace core {

UserData::UserData() : DateTime(engine::Clock::Now()) {}

ProgressItem& UserData::GetProgressItem(TypePopup typePopup) {
    // Entries can be null, so each one is tested before it is read.
    for (auto& item : ProgressItems)
        if (item && item->TypePopup == typePopup) return *item;
    auto item = std::make_shared<ProgressItem>();
    item->TypePopup = typePopup;
    ProgressItems.push_back(item);
    // The list holds pointers, so this reference stays valid when later items make the vector
    // grow.
    return *item;
}

void UserData::AddToDictionary(TypePopup typePopup, const INeedBar* bar,
                               const engine::Object* life) {
    if (!bar || !life) return;
    // With no item of that need in the list nothing is registered, so `GetProgressItem` has to run
    // first.
    for (std::size_t i = 0; i < ProgressItems.size(); ++i)
        if (ProgressItems[i] && ProgressItems[i]->TypePopup == typePopup)
            _progressBars[static_cast<int>(i)] = {bar, life->Life()};
}

void UserData::RefreshValue(const PlayerSkin* playerSkin) {
    DateTime = engine::Clock::Now();
    Money = Wallet::GetValue();
    for (std::size_t i = 0; i < ProgressItems.size(); ++i) {
        auto& item = ProgressItems[i];
        if (!item) continue;
        auto found = _progressBars.find(static_cast<int>(i));
        // The token is checked before `bar` is touched, because `bar` is a raw pointer that
        // dangles once its object is gone.
        if (found != _progressBars.end() && found->second.life->alive) {
            float fill = found->second.bar->NeedFill();
            // A bar reading exactly 0 leaves the record alone: an item stored at 0.4 stays at 0.4.
            if (fill != 0) item->Fill = fill;
        }
        engine::Log::Info(fmt::format("{}", item->Fill));
    }
    // Saves that pass no skin, such as the wallet's, keep the skins already in the record.
    if (playerSkin) {
        SkinInfo = {};
        SkinInfo.AvaliableMaterials = playerSkin->AvaliableMaterials;
        SkinInfo.AvaliableHats = playerSkin->AvaliableHats;
        SkinInfo.CurrentMaterial = playerSkin->CurrentMaterial;
        SkinInfo.CurrentHat = playerSkin->CurrentHat;
    }
}

void UserData::ChangeProgressValue(float Procent) {
    for (auto& item : ProgressItems) {
        if (!item || item->TypePopup != TypePopup::eat) continue;
        float result = item->Fill - Procent;
        // A fill of 0.3 lowered by 0.5 gives -0.2 and is stored as 0.01; a result of exactly 0
        // stays 0.
        item->Fill = result < 0 ? 0.01f : result;
        engine::Log::Info(fmt::format("{}", item->Fill));
        DataJSON::Save(nullptr);
        return;
    }
}

void UserData::DataLoaded(PlayerSkin* playerSkin) {
    Wallet::LoadValue(Money);
    if (!playerSkin) return;
    // Clearing comes first because `LoadSkins` appends; a second load would otherwise list the
    // owned indices twice.
    ClearSkinData(*playerSkin);
    LoadSkins(*playerSkin);
}

void UserData::ClearSkinData(PlayerSkin& playerSkin) {
    playerSkin.AvaliableMaterials.clear();
    playerSkin.AvaliableHats.clear();
    playerSkin.CurrentMaterial = 0;
    playerSkin.CurrentHat = 0;
}

void UserData::LoadSkins(PlayerSkin& playerSkin) const {
    // The free look is owned whatever the stored lists say (one that failed to read is empty).
    auto withFree = [](std::vector<int>& owned, int free) {
        if (std::find(owned.begin(), owned.end(), free) == owned.end())
            owned.insert(owned.begin(), free);
    };
    for (int m : SkinInfo.AvaliableMaterials) playerSkin.AvaliableMaterials.push_back(m);
    for (int h : SkinInfo.AvaliableHats) playerSkin.AvaliableHats.push_back(h);
    // Stored {2, 5} becomes {0, 2, 5}; a list that already holds 0 keeps its order.
    withFree(playerSkin.AvaliableMaterials, kFreeMaterial);
    withFree(playerSkin.AvaliableHats, kFreeHat);
    playerSkin.CurrentMaterial = SkinInfo.CurrentMaterial;
    playerSkin.CurrentHat = SkinInfo.CurrentHat;
}

}  // namespace core
