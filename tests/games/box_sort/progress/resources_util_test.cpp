/*
 * Tests how the player record is stored and how ResourcesUtil changes the amounts in it. An add or
 * subtract goes through the collection of its type to the record of the current GameManager, then
 * to eventChangeValue, which raises the gold event, and last to the secure store. InitResources
 * makes the collections, so it has to run before amounts can be read or changed. The manager lives
 * and dies with its scene, while the ResourcesUtil instance outlasts it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/store/player_prefs.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/progress/resources_util.h"
#include "games/box_sort/template/event_dispatcher.h"
#include "games/box_sort/template/utility_game.h"
#include "support/test_environment.h"

using namespace engine;
using namespace game_template;
using box_sort::GameManager;

namespace {

constexpr const char* kKey = UtilityGame::DataCreatePlayerObscured;

/// A scene with the puzzle's manager on an in-memory signed store, and a count of gold news.
class ResourcesTest : public testsupport::EnvironmentTest {
protected:
    ResourcesTest() {
        // Set before the scene is loaded, so that the manager made there already works on this
        // test's store.
        SecurePrefs::Use(&secure);
        world.SetBuildList({{"Play", [](Scene& s) {
                                 s.CreateObject("GameManager")->AddComponent<GameManager>();
                             }}});
        world.LoadSceneNow("Play");
        world.Step(kFrame);
        // Registered after the first frame, so goldNews leaves out anything announced while the
        // scene starts.
        EventDispatcher::Instance()->RegisterListener(
            EventID::ChangeGold, MakeListener([this](Component*, const std::any&) { ++goldNews; }));
    }

    std::vector<ItemResources>& Record() {
        // Looked up on each call. A reference kept across a scene load would point into the record
        // of the old manager.
        return GameManager::Instance()->dataCreatePlayer.inventoryNew.resources;
    }

    static constexpr double kFrame = 1.0 / 60;
    PreferenceStore secure;
    World world;
    int goldNews = 0;
};

TEST(PlayerRecordStore, RoundTripMissingAndUnreadable) {
    testsupport::TestEnvironment env;
    PreferenceStore secure;
    SecurePrefs::Use(&secure);
    // With no key stored, loading gives a default record: timestamp 0 and no resources.
    DataCreatePlayer fresh = UtilityGame::LoadDataCreatePlayer();
    EXPECT_EQ(fresh.createdTimestamp, 0);
    EXPECT_TRUE(fresh.inventoryNew.resources.empty());

    DataCreatePlayer record;
    record.createdTimestamp = 1700000000123;
    record.numberAds = 3;
    ItemResources gold;
    gold.type = TypeResources::Resources;
    gold.idItem = 0;
    // Too large for 32 bits, like the timestamp above, so a narrower type anywhere on the way
    // would change it.
    gold.value = 5000000000000;
    record.inventoryNew.resources.push_back(gold);
    UtilityGame::SaveUserData(record);
    const std::string stored = secure.GetString(kKey);
    EXPECT_NE(stored.find("5000000000000"), std::string::npos) << "plain numbers, not the mask";
    DataCreatePlayer back = UtilityGame::LoadDataCreatePlayer();
    EXPECT_EQ(back.createdTimestamp, 1700000000123);
    EXPECT_EQ(back.numberAds, 3);
    ASSERT_EQ(back.inventoryNew.resources.size(), 1u);
    EXPECT_EQ(back.inventoryNew.resources[0].Value(), 5000000000000);
    EXPECT_EQ(back.inventoryNew.resources[0].type, TypeResources::Resources);

    // Plain text, JSON of the wrong shape, JSON cut short and bytes that aren't UTF-8: all must
    // give an empty record and one logged error, and the stored text must not be overwritten.
    for (const char* bad : {"not a record", "[1,2]", "{\"numberAds\":", "\xff\xfe"}) {
        secure.SetString(kKey, bad);
        const std::string before = secure.GetString(kKey);
        // Without this the errors of earlier rounds would add up and the count of one would fail.
        env.log.Clear();
        DataCreatePlayer replaced = UtilityGame::LoadDataCreatePlayer();
        EXPECT_EQ(replaced.numberAds, 0) << bad;
        EXPECT_TRUE(replaced.inventoryNew.resources.empty()) << bad;
        EXPECT_EQ(env.log.Count(LogLevel::Error, "stored player record"), 1) << bad;
        EXPECT_EQ(secure.GetString(kKey), before) << "left alone";
    }
}

TEST_F(ResourcesTest, GoldAddsAndSubtractsOnTheRecordAndSaves) {
    auto* resources = ResourcesUtil::Instance();
    resources->InitResources();
    std::vector<std::int64_t> changes;
    auto* collection = resources->resourceDict.at(TypeResources::Resources).get();
    // The handler already in place raises the gold event, so the wrapper must pass the change on,
    // or goldNews would stay at 0.
    auto announce = collection->eventChangeValue;
    collection->eventChangeValue = [&](std::int32_t id, std::int64_t v) {
        changes.push_back(v);
        announce(id, v);
    };

    resources->AddResource(TypeResources::Resources, 0, 50);
    ASSERT_EQ(Record().size(), 1u);
    EXPECT_EQ(Record()[0].idItem, 0);
    EXPECT_EQ(Record()[0].Value(), 50);
    EXPECT_EQ(goldNews, 1);
    EXPECT_NE(secure.GetString(kKey).find("50"), std::string::npos);
    EXPECT_EQ(resources->GetResourceGold(), 50);

    // The text form names type, item and amount. Gold is the item with id 0, so this adds to the
    // same entry: 50 + 20 = 70.
    resources->AddResource(Item("Resources:Gold:20"));
    EXPECT_EQ(resources->GetResourceGold(), 70);
    EXPECT_EQ(goldNews, 2);
    resources->AddResource(std::vector<Item>{Item(TypeResources::Resources, 3, 4)});
    EXPECT_EQ(Record().size(), 2u);
    EXPECT_EQ(goldNews, 2) << "only gold is announced";
    EXPECT_EQ(resources->GetResource(TypeResourcesValue::Gold), 70);

    // The amount stops at 0, but the event carries -100 and not the 70 really taken, so a listener
    // that sums the changes won't match the record.
    resources->SubResource(TypeResources::Resources, 0, 100);
    EXPECT_EQ(resources->GetResourceGold(), 0);
    EXPECT_EQ(changes.back(), -100) << "the asked amount";
    EXPECT_EQ(goldNews, 3);

    // The key is removed so that its return proves a save. Item 9 has no entry: none is made and
    // no gold news goes out.
    secure.DeleteKey(kKey);
    resources->SubResource(TypeResources::Resources, 9, 5);
    EXPECT_EQ(Record().size(), 2u);
    EXPECT_EQ(goldNews, 3);
    EXPECT_TRUE(secure.HasKey(kKey)) << "still saved";

    // A cost of type None counts as met whatever the amount. For other types an equal amount is
    // enough: 4 held covers 4 but not 5.
    EXPECT_TRUE(resources->CheckResource(TypeResources::None, 42, 1000000));
    EXPECT_TRUE(resources->CheckResource(TypeResources::Resources, 3, 4));
    EXPECT_FALSE(resources->CheckResource(Item(TypeResources::Resources, 3, 5)));
    EXPECT_TRUE(resources->ContainStat(TypeResources::Resources));
    EXPECT_FALSE(resources->ContainStat(TypeResources::None));
}

TEST_F(ResourcesTest, ErrorsAreLoggedAndSkipTheSave) {
    auto* resources = ResourcesUtil::Instance();
    // Before InitResources there is nothing to read or subtract from.
    EXPECT_EQ(resources->GetResourceGold(), 0);
    EXPECT_FALSE(resources->CheckResource(TypeResources::Resources, 0, 1));
    // A subtract without a collection logs an error and skips the save, unlike the add below.
    resources->SubResource(TypeResources::Resources, 0, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "ResourcesUtil could not subtract"), 1);
    EXPECT_FALSE(secure.HasKey(kKey));
    resources->AddResource(TypeResources::Resources, 0, 1);  // no collection: nothing, but saved
    EXPECT_TRUE(Record().empty());
    EXPECT_TRUE(secure.HasKey(kKey));

    resources->InitResources();
    // The add above has saved, so the key must go before its absence can show that the next save
    // was skipped.
    secure.DeleteKey(kKey);
    resources->resourceDict.at(TypeResources::Resources)->eventChangeValue =
        [](std::int32_t, std::int64_t) { throw std::runtime_error("listener broke"); };
    // The exception is caught inside AddResource. The save comes after the event, so a throwing
    // listener prevents it.
    resources->AddResource(TypeResources::Resources, 0, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "listener broke"), 1);
    EXPECT_FALSE(secure.HasKey(kKey));
}

TEST_F(ResourcesTest, SceneReloadedBetweenTwoAdds) {
    auto* resources = ResourcesUtil::Instance();
    resources->InitResources();
    resources->AddResource(TypeResources::Resources, 0, 5);
    world.LoadSceneNow("Play");
    world.Step(kFrame);
    ASSERT_EQ(ResourcesUtil::Instance(), resources) << "the resources survive the scene";
    // The old manager and its record are gone; the add goes to the new manager's record.
    resources->AddResource(TypeResources::Resources, 0, 7);
    // 7 and not 12: the 5 belonged to the old manager's record, and the new one starts without it.
    // Collections that kept hold of the old record would fail here.
    ASSERT_EQ(Record().size(), 1u);
    EXPECT_EQ(Record()[0].Value(), 7);
    EXPECT_EQ(resources->GetResourceGold(), 7);
    EXPECT_NE(secure.GetString(kKey).find("\"value\":7"), std::string::npos)
        << secure.GetString(kKey);
}

}  // namespace
