/*
 * Gives a test a preference store it can write by hand, a fake analytics client and a world to
 * build objects in, so code that goes through the process-wide preferences works on data the test
 * owns. A test writes a profile record first, then creates the holder that reads it, acts in the
 * world, and parses the record back out of the store to check what was saved.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/profile/data_json.h"
#include "core/profile/player_skin.h"
#include "core/profile/wallet.h"
#include "engine/analytics/fake_analytics.h"
#include "engine/audio/sound_events.h"
#include "engine/engine.h"
#include "engine/platform/links.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/screen.h"
#include "support/test_environment.h"

namespace hubtest {

/// A world with an in-memory store and a fake analytics client. `LoadProfile` makes the profile
/// holder, which reads `skin` from the store.
class HubTest : public testsupport::EnvironmentTest {
protected:
    HubTest() {
        engine::PlayerPrefs::Use(&store);
        engine::analytics::AnalyticsClient::Use(&analytics);
    }

    core::DataJSON* LoadProfile() {
        return world.CreateObject("DataJSON")
            ->AddComponentWith<core::DataJSON>([&](core::DataJSON& d) { d._playerSkin = &skin; });
    }

    /// A stored profile with the given skins and balance, as an earlier session left it.
    void StoreProfile(int money, const std::vector<int>& materials, const std::vector<int>& hats,
                      int currentMaterial, int currentHat) {
        nlohmann::ordered_json list = {{"$type", "List<int>"},
                                       {"$values", nlohmann::json::array()}};
        // Both lists start from an explicit empty array, so a profile without skins is stored with
        // [] and not with null.
        nlohmann::ordered_json m = list, h = list;
        for (int v : materials) m["$values"].push_back(v);
        for (int v : hats) h["$values"].push_back(v);
        nlohmann::ordered_json record = {
            {"$type", "UserData"},
            {"DateTime", "2026-12-01T10:00:00+01:00"},
            {"ProgressItems",
             {{"$type", "List<ProgressItem>"}, {"$values", nlohmann::json::array()}}},
            {"Money", money},
            {"SkinInfo",
             {{"$type", "SkinInfo"},
              {"AvaliableMaterials", m},
              {"AvaliableHats", h},
              {"CurrentMaterial", currentMaterial},
              {"CurrentHat", currentHat}}}};
        store.SetString(core::DataJSON::Key, record.dump());
    }

    /// The skins as the store holds them now.
    nlohmann::json StoredSkins() {
        // The empty braces yield a JSON null, which tells a store without a profile from one with
        // empty skin lists.
        if (!store.HasKey(core::DataJSON::Key)) return {};
        return nlohmann::json::parse(store.GetString(core::DataJSON::Key))["SkinInfo"];
    }
    // The list is const, so the lookup cannot add a missing key: it must already hold "$values".
    static std::vector<int> Values(const nlohmann::json& list) {
        return list["$values"].get<std::vector<int>>();
    }

    // Members are destroyed in reverse order, so the world and its components go before the skin,
    // analytics and store they may still point to.
    engine::PreferenceStore store;
    engine::analytics::FakeAnalyticsClient analytics;
    core::PlayerSkin skin;
    engine::World world;
};

}  // namespace hubtest
