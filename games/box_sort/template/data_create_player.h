/*
 * Holds plain state that the JSON layer reaches through each type's static `Fields`, which ties a
 * stored key to a member. `DataCreatePlayer` nests an `Inventory`, so one record carries the
 * resource list inside it. The accessors pass values through without range checks.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/store/json_record.h"
#include "games/box_sort/template/item_inventory.h"

namespace game_template {

/// The player's resources.
struct Inventory {
    std::vector<ItemResources> resources;

    static constexpr const char* JsonType = "Inventory";
    static void Fields(engine::json::Fields<Inventory>& f) {
        f("resources", &Inventory::resources);
    }
};

/// The puzzle's stored player record: a creation stamp, two advertising counters and the
/// inventory. A new record has every number 0 and an empty inventory.
struct DataCreatePlayer {
    std::int64_t createdTimestamp = 0;
    std::int32_t interstitialAds = 0;
    std::int32_t numberAds = 0;
    Inventory inventoryNew;

    // Returned by reference, so edits go straight into this record; the reference must not outlive
    // it.
    Inventory& GetInventory() { return inventoryNew; }
    std::int64_t CreatedTimestamp() const { return createdTimestamp; }
    void SetCreatedTimestamp(std::int64_t value) { createdTimestamp = value; }
    std::int32_t NumberAds() const { return numberAds; }
    void SetNumberAds(std::int32_t value) { numberAds = value; }
    std::int32_t InterstititialAdsCount() const { return interstitialAds; }
    void SetInterstititialAdsCount(std::int32_t value) { interstitialAds = value; }

    static constexpr const char* JsonType = "DataCreatePlayer";
    static void Fields(engine::json::Fields<DataCreatePlayer>& f) {
        // The quoted keys name the stored values, so changing one cuts the tie to records already
        // written, while a member can be renamed freely.
        f("createdTimestamp", &DataCreatePlayer::createdTimestamp);
        f("interstitialAds", &DataCreatePlayer::interstitialAds);
        f("numberAds", &DataCreatePlayer::numberAds);
        f("inventoryNew", &DataCreatePlayer::inventoryNew);
    }
};

}  // namespace game_template
