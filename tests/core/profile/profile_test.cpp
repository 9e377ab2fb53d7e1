/*
 * Tests the player profile from stored text to wallet, skin and back. Creating a DataJSON holder
 * loads the record from PlayerPrefs, sets the wallet and fills the PlayerSkin; Save writes the
 * profile again. Wallet, its event and the current profile are static state, so the fixture
 * connects them to its own store and lists and lets go of the event at the end. Damaged records
 * are the main concern: what can be read is used, and the original text is kept under a second key
 * before a save can replace it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/json/json.h"
#include "core/profile/data_json.h"
#include "core/profile/wallet.h"
#include "engine/store/player_prefs.h"
#include "support/test_environment.h"

using namespace engine;
using namespace core;

namespace {

// Stands in for an on-screen bar: the profile asks it for its fill through INeedBar, and being a
// Component it can be destroyed with its object.
struct FakeBar : Component, INeedBar {
    float fill = 0;
    float NeedFill() const override { return fill; }
};

// Records the values raised by the wallet and starts with a skin that holds odd contents, so a
// load that failed to overwrite them would show.
class Profile : public testsupport::EnvironmentTest {
protected:
    void SetUp() override {
        PlayerPrefs::Use(&store);
        Wallet::ChangetValue.Subscribe([this](int v) { raised.push_back(v); });
        // Clearing after the subscription lets the tests count from an empty list.
        raised.clear();
        skin.AvaliableMaterials = {9, 9};
        skin.CurrentHat = 4;
    }
    // The handler writes into this fixture, which is gone before the environment's own reset.
    void TearDown() override { Wallet::ChangetValue.Clear(); }
    // The skin has to be set in the callback, since the tests find it filled as soon as this
    // returns. The holder uses the fixture's skin and does not own it.
    DataJSON* MakeHolder() {
        return world.CreateObject("Data")->AddComponentWith<DataJSON>(
            [&](DataJSON& d) { d._playerSkin = &skin; });
    }
    // The ordered type keeps members in the order of the text, which lets a test check that $type
    // comes first. It throws if nothing valid is stored.
    nlohmann::ordered_json Stored() {
        return nlohmann::ordered_json::parse(store.GetString(DataJSON::Key));
    }
    // Builds a complete tagged record. The materials are pasted in as a comma separated list, so
    // "0,3" gives two elements. The hats hold 2 but not 0, which shows whether the free hat is
    // added on loading.
    static std::string Record(int money, const std::string& materials) {
        return R"({"$type":"UserData","DateTime":"2026-12-01T10:00:00+01:00",)"
               R"("ProgressItems":{"$type":"List<ProgressItem>","$values":[]},"Money":)" +
               std::to_string(money) +
               R"(,"SkinInfo":{"$type":"SkinInfo","AvaliableMaterials":{"$type":"List<int>",)"
               R"("$values":[)" +
               materials +
               R"(]},"AvaliableHats":{"$type":"List<int>","$values":[2]},"CurrentMaterial":3,)"
               R"("CurrentHat":2}})";
    }

    PreferenceStore store;
    World world;
    PlayerSkin skin;
    std::vector<int> raised;
};

// Without a stored record the wallet starts at 100 and raises its event once, and the skin is
// reset. Its colour list is empty here, whereas a loaded record always leaves the free colour 0 in
// the checked cases.
TEST_F(Profile, FirstStartGivesAHundredAndStoresNothingUntilTheFirstSave) {
    MakeHolder();
    EXPECT_EQ(Wallet::GetValue(), 100);
    EXPECT_EQ(raised, std::vector<int>{100});
    EXPECT_TRUE(skin.AvaliableMaterials.empty());
    EXPECT_EQ(skin.CurrentHat, 0);
    EXPECT_FALSE(store.HasKey("UserData"));
    DataJSON::Save(nullptr);
    auto json = Stored();
    EXPECT_EQ(json.begin().key(), "$type");
    EXPECT_EQ(json["Money"], 100);
    EXPECT_EQ(json["ProgressItems"].begin().key(), "$type");
    EXPECT_TRUE(json["ProgressItems"]["$values"].is_array());
}

// Loading must not write: the stored text stays identical and the write count does not move, even
// though the skin gains a hat that the text lacks.
TEST_F(Profile, StoredRecordIsLoadedIntoWalletAndSkinWithoutSaving) {
    store.SetString("UserData", Record(250, "0,3"));
    int writesBefore = store.WriteCount();
    MakeHolder();
    EXPECT_EQ(Wallet::GetValue(), 250);
    EXPECT_EQ(raised, std::vector<int>{250});
    EXPECT_EQ(skin.AvaliableMaterials, (std::vector<int>{0, 3}));
    // The free hat is owned though the stored list lacks it.
    EXPECT_EQ(skin.AvaliableHats, (std::vector<int>{0, 2}));
    EXPECT_EQ(skin.CurrentMaterial, 3);
    EXPECT_EQ(store.GetString("UserData"), Record(250, "0,3"));
    EXPECT_FALSE(store.HasKey("UserData.unreadable.1"));
    EXPECT_EQ(store.WriteCount(), writesBefore);
    EXPECT_TRUE(DataJSON::Instance);
    EXPECT_EQ(DataJSON::Instance->gameObject().scene().name(), "DontDestroyOnLoad");
}

// TrySubtract refuses when the balance is too small, and a refusal neither raises the event nor
// saves. A balance equal to the amount is enough: 50 minus 50 gives 0. Add may go below zero, so
// 10 plus -30 gives -20, and it stops at the limits of int where the sum would overflow. In the
// last row a plain subtraction would overflow, yet the call must simply refuse.
TEST_F(Profile, TrySubtractAndAddTable) {
    struct Row {
        int balance, op;
        bool subtract;
        bool result;
        int after;
        bool saved;
    };
    const std::vector<Row> rows = {
        {49, 50, true, false, 49, false},
        {50, 50, true, true, 0, true},
        {10, -30, false, true, -20, true},
        {INT_MAX - 5, 10, false, true, INT_MAX, true},
        {INT_MIN + 5, -10, false, true, INT_MIN, true},
        {INT_MIN + 5, INT_MAX, true, false, INT_MIN + 5, false},
    };
    MakeHolder();
    for (const auto& row : rows) {
        // LoadValue sets the balance under test. The key and the recorded events are then removed,
        // so whatever appears afterwards comes from the operation itself.
        Wallet::LoadValue(row.balance);
        store.DeleteKey("UserData");
        raised.clear();
        // Add returns nothing, so its rows keep this initial value.
        bool result = true;
        if (row.subtract)
            result = Wallet::TrySubtract(row.op);
        else
            Wallet::Add(row.op);
        EXPECT_EQ(result, row.result) << row.balance << " op " << row.op;
        EXPECT_EQ(Wallet::GetValue(), row.after) << row.balance << " op " << row.op;
        EXPECT_EQ(store.HasKey("UserData"), row.saved) << row.balance << " op " << row.op;
        if (row.saved) {
            EXPECT_EQ(raised, std::vector<int>{row.after});
            EXPECT_EQ(Stored()["Money"], row.after);
        } else {
            EXPECT_TRUE(raised.empty());
        }
    }
}

// Listeners run while the store still lacks the record, so a listener must not expect to find the
// new balance there.
TEST_F(Profile, EventComesBeforeTheSave) {
    MakeHolder();
    Wallet::ChangetValue.Subscribe([this](int) { EXPECT_FALSE(store.HasKey("UserData")); });
    Wallet::Add(5);
    EXPECT_TRUE(store.HasKey("UserData"));
}

// The amount is subtracted from the first eat item. Taking 0.1 from 0.05 gives 0.01 and not a
// negative fill, while taking 0.1 from 0.1 gives exactly 0. A negative amount adds, without a cap
// at 1: 0.5 becomes 1.5.
TEST_F(Profile, ChangeProgressValueTable) {
    MakeHolder();
    struct Row {
        float fill, amount, stored;
    };
    for (Row row : {Row{0.05f, 0.1f, 0.01f}, Row{0.1f, 0.1f, 0.0f}, Row{0.5f, -1.0f, 1.5f}}) {
        DataJSON::User->ProgressItems.clear();
        DataJSON::User->GetProgressItem(TypePopup::gas).Fill = 0.7f;
        DataJSON::User->GetProgressItem(TypePopup::eat).Fill = row.fill;
        // Pushed directly, since GetProgressItem would return the existing eat item. The stored
        // order is thus gas, eat, second eat, which the indices below rely on.
        DataJSON::User->ProgressItems.push_back(
            std::make_shared<ProgressItem>(ProgressItem{TypePopup::eat, 0.9f}));
        DataJSON::User->ChangeProgressValue(row.amount);
        auto items = Stored()["ProgressItems"]["$values"];
        EXPECT_FLOAT_EQ(items[1]["Fill"].get<float>(), row.stored) << row.fill;
        EXPECT_FLOAT_EQ(items[2]["Fill"].get<float>(), 0.9f) << "only the first eat item";
        EXPECT_FLOAT_EQ(items[0]["Fill"].get<float>(), 0.7f);
    }
    store.DeleteKey("UserData");
    DataJSON::User->ProgressItems.clear();
    DataJSON::User->ChangeProgressValue(0.1f);
    EXPECT_FALSE(store.HasKey("UserData")) << "no eat item: nothing stored";
}

// A missing item is appended with a fill of 0, and a second request returns that same object. This
// makes the returned reference a way to edit the profile in place.
TEST_F(Profile, GetProgressItemAppendsOnce) {
    MakeHolder();
    auto& user = *DataJSON::User;
    user.GetProgressItem(TypePopup::eat);
    ProgressItem& a = user.GetProgressItem(TypePopup::sleep);
    ProgressItem& b = user.GetProgressItem(TypePopup::sleep);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(user.ProgressItems.size(), 2u);
    EXPECT_EQ(user.ProgressItems.back()->TypePopup, TypePopup::sleep);
    EXPECT_EQ(a.Fill, 0);
}

// A registered bar overrides the fill kept in the profile whenever a save happens. The steps build
// on each other: each save leaves its result in the item for the next one.
TEST_F(Profile, SavesReadLiveBarsWhileTheyExist) {
    MakeHolder();
    auto& user = *DataJSON::User;
    user.GetProgressItem(TypePopup::eat).Fill = 0.3f;
    GameObject* barObject = world.CreateObject("bar");
    auto* bar = barObject->AddComponent<FakeBar>();
    bar->fill = 0.6f;
    user.AddToDictionary(TypePopup::eat, bar);
    // The item would drop from 0.3 to about 0.2, but the bar shows 0.6 and that is what gets
    // stored.
    user.ChangeProgressValue(0.1f);
    EXPECT_FLOAT_EQ(Stored()["ProgressItems"]["$values"][0]["Fill"].get<float>(), 0.6f);

    auto* newer = world.CreateObject("bar2")->AddComponent<FakeBar>();
    newer->fill = 0.8f;
    // Registering a second bar for the same need replaces the first, which still exists and still
    // reads 0.6.
    user.AddToDictionary(TypePopup::eat, newer);
    DataJSON::Save(nullptr);
    EXPECT_FLOAT_EQ(Stored()["ProgressItems"]["$values"][0]["Fill"].get<float>(), 0.8f);

    newer->fill = 0;  // an empty bar leaves the saved fill
    DataJSON::Save(nullptr);
    EXPECT_FLOAT_EQ(Stored()["ProgressItems"]["$values"][0]["Fill"].get<float>(), 0.8f);

    // Destroyed at once, without waiting for the end of the frame, so the next save already meets
    // a bar that is gone.
    world.DestroyImmediate(&newer->gameObject());
    user.GetProgressItem(TypePopup::eat).Fill = 0.25f;
    DataJSON::Save(nullptr);
    EXPECT_FLOAT_EQ(Stored()["ProgressItems"]["$values"][0]["Fill"].get<float>(), 0.25f)
        << "a bar that is gone leaves the item as it is";
}

// Save with null writes the skin data already in the profile, so changes to the PlayerSkin are
// stored once it is passed in.
TEST_F(Profile, SaveWithSkinReplacesSkinInfoWithoutKeepsIt) {
    store.SetString("UserData", Record(250, "0,3"));
    MakeHolder();
    skin.AvaliableMaterials.push_back(5);
    skin.CurrentMaterial = 5;
    DataJSON::Save(nullptr);
    EXPECT_EQ(Stored()["SkinInfo"]["AvaliableMaterials"]["$values"], nlohmann::json({0, 3}));
    DataJSON::Save(&skin);
    EXPECT_EQ(Stored()["SkinInfo"]["AvaliableMaterials"]["$values"], nlohmann::json({0, 3, 5}));
    EXPECT_EQ(Stored()["SkinInfo"]["CurrentMaterial"], 5);
}

// Text that holds no record is moved to a numbered key, the main key is removed, and play starts
// with 100. A save then creates a new record.
TEST_F(Profile, UnreadableRecordIsKeptAsideAndANewProfileStarts) {
    for (std::string bad : {"", "null", "{{garbage", "[1,2]"}) {
        // Emptying the store makes the numbering begin at 1 again in each round.
        store.DeleteAll();
        store.SetString("UserData", bad);
        LogCapture log;
        MakeHolder();
        EXPECT_EQ(Wallet::GetValue(), 100) << bad;
        EXPECT_TRUE(log.Has(LogLevel::Error, "[JSON DESERIALIZING ERROR]")) << bad;
        EXPECT_EQ(store.GetString("UserData.unreadable.1"), bad);
        EXPECT_FALSE(store.HasKey("UserData"));
        DataJSON::Save(nullptr);
        EXPECT_EQ(Stored()["Money"], 100);
    }
}

// One way to spoil a valid record and what must be left after loading it. The lists are those of
// the PlayerSkin after loading, so they include the free item 0.
struct BadMemberCase {
    const char* name;
    const char* path;  // JSON pointer of the member spoilt
    nlohmann::ordered_json value;
    int money;  // what the wallet then holds
    std::vector<int> materials;
    std::vector<int> hats;
    int worn;
};

// Combines the existing fixture with the parameter interface, which lets these cases use the same
// store, skin and helpers.
class BadMemberTest : public Profile, public ::testing::WithParamInterface<BadMemberCase> {};

// The error that names the copy must appear exactly once, and the copy must be the full original
// text, not the part that could be read.
TEST_P(BadMemberTest, TheRestLoadsAndTheWholeTextIsKeptBeforeASave) {
    const BadMemberCase& c = GetParam();
    auto record = nlohmann::ordered_json::parse(Record(250, "0,3"));
    record[nlohmann::ordered_json::json_pointer(c.path)] = c.value;
    const std::string original = record.dump();
    store.SetString("UserData", original);

    LogCapture log;
    MakeHolder();
    EXPECT_EQ(Wallet::GetValue(), c.money);
    EXPECT_EQ(skin.AvaliableMaterials, c.materials);
    EXPECT_EQ(skin.AvaliableHats, c.hats);
    EXPECT_EQ(skin.CurrentMaterial, c.worn);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"UserData.unreadable.1\""), 1);
    EXPECT_EQ(store.GetString("UserData.unreadable.1"), original);

    // Saving replaces the profile, never the kept text; a later start keeps no second copy.
    DataJSON::Save(&skin);
    EXPECT_EQ(Stored()["Money"], c.money);
    EXPECT_EQ(store.GetString("UserData.unreadable.1"), original);
    // Puts the same damaged text back, as if it had never been replaced. The holder finds it
    // already kept and adds no second copy.
    store.SetString("UserData", original);
    MakeHolder();
    EXPECT_FALSE(store.HasKey("UserData.unreadable.2"));
}

// A bad number leaves Money at its default of 100, while damage elsewhere keeps the stored 250. A
// list that is no list is lost as a whole, whereas a single bad element is dropped alone. A bad
// worn colour falls back to 0. If SkinInfo itself is a number, both lists shrink to the free item.
INSTANTIATE_TEST_SUITE_P(
    Profiles, BadMemberTest,
    ::testing::Values(
        BadMemberCase{"MoneyTooLarge", "/Money", 1e30, 100, {0, 3}, {0, 2}, 3},
        BadMemberCase{"MoneyAsText", "/Money", "100", 100, {0, 3}, {0, 2}, 3},
        BadMemberCase{"MoneyAFraction", "/Money", 12.5, 100, {0, 3}, {0, 2}, 3},
        // The free colour stays owned while the bought one, still worn, is lost from the list.
        BadMemberCase{
            "OwnedColoursAText", "/SkinInfo/AvaliableMaterials", "0,3", 250, {0}, {0, 2}, 3},
        BadMemberCase{"OwnedHatOfTheWrongKind",
                      "/SkinInfo/AvaliableHats/$values/0",
                      "2",
                      250,
                      {0, 3},
                      {0},
                      3},
        BadMemberCase{
            "WornColourNegativeText", "/SkinInfo/CurrentMaterial", "-1", 250, {0, 3}, {0, 2}, 0},
        BadMemberCase{"SkinsNotARecord", "/SkinInfo", 7, 250, {0}, {0}, 0}),
    [](const ::testing::TestParamInfo<BadMemberCase>& info) {
        // gtest uses this as part of the test name, so case names must be unique and made of
        // letters, digits or underscores.
        return std::string(info.param.name);
    });

// A null list or record is read as its empty default, and the members beside it still load.
TEST_F(Profile, NullMembersDecodeToDefaults) {
    store.SetString("UserData",
                    R"({"$type":"UserData","ProgressItems":null,"Money":7,"SkinInfo":null})");
    MakeHolder();
    EXPECT_EQ(Wallet::GetValue(), 7);
    EXPECT_TRUE(DataJSON::User->ProgressItems.empty());
    EXPECT_TRUE(DataJSON::User->SkinInfo.AvaliableMaterials.empty());
}

// No holder exists here, so there is no profile to save into. The wallet still counts, from 0 to
// 10, and the attempt to save ends in a logged error with nothing stored.
TEST_F(Profile, OperationsBeforeAnyProfileLogInsteadOfCrashing) {
    LogCapture log;
    Wallet::Add(10);
    EXPECT_EQ(Wallet::GetValue(), 10);
    EXPECT_FALSE(store.HasKey("UserData"));
    EXPECT_EQ(DataJSON::Profile(), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error, "no profile is loaded"), 1);
}

// LoadValue changes the balance without saving, so what reaches the store comes from the pause or
// the quit. The 43 is set after the pause and lost when the second holder loads the stored 42.
TEST_F(Profile, PauseAndQuitSaveASecondHolderReloads) {
    MakeHolder();
    Wallet::LoadValue(42);
    world.SetApplicationPaused(true);
    EXPECT_EQ(Stored()["Money"], 42);
    world.SetApplicationPaused(false);
    Wallet::LoadValue(43);
    auto* second = MakeHolder();
    // The newest holder takes over as Instance although the first one has not been destroyed.
    EXPECT_EQ(DataJSON::Instance.get(), second);
    EXPECT_EQ(Wallet::GetValue(), 42) << "the newer holder loads the stored profile again";
    Wallet::LoadValue(44);
    world.QuitNow();
    EXPECT_EQ(Stored()["Money"], 44);
}

}  // namespace
