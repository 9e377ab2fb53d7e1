/*
 * Tests how a Model type is kept in PlayerPrefs under its model name. Load returns the stored
 * record, or the result of Create when there is no usable text, and Save writes the record. The
 * fixture points PlayerPrefs at its own store, so the tests can plant and read the raw text.
 */
#include <gtest/gtest.h>

#include "core/json/model.h"
#include "engine/base/log.h"
#include "engine/store/player_prefs.h"
#include "support/test_environment.h"

using namespace engine;

namespace {

struct Needs : core::Model<Needs> {
    int Food = 0;
    float Mood = 0;
    static constexpr const char* JsonType = "Needs";
    static void Fields(json::Fields<Needs>& f) {
        f("Food", &Needs::Food);
        f("Mood", &Needs::Mood);
    }
    // These values differ from the member defaults of zero, so a test can tell a created record
    // from one that was merely constructed.
    Needs Create() override {
        Needs n;
        n.Food = 100;
        n.Mood = 0.5f;
        return n;
    }
};

class ModelTest : public testsupport::EnvironmentTest {
protected:
    void SetUp() override { PlayerPrefs::Use(&store); }
    PreferenceStore store;
};

// Load alone leaves the key absent; the record is stored by Save, in the plain form without $type.
TEST_F(ModelTest, LoadWithoutKeyGivesCreateAndStoresNothingSaveRoundTrips) {
    EXPECT_EQ(Needs::GetModelName(), "NeedsModel");
    Needs loaded = Needs::Load();
    EXPECT_EQ(loaded.Food, 100);
    EXPECT_FALSE(Needs::Has());
    loaded.Food = 7;
    loaded.Save();
    EXPECT_TRUE(Needs::Has());
    EXPECT_EQ(store.GetString("NeedsModel"), R"({"Food":7,"Mood":0.5})");
    Needs again = Needs::Load();
    EXPECT_EQ(again.Food, 7);
    EXPECT_FLOAT_EQ(again.Mood, 0.5f);
}

// Broken text is treated like a missing key as far as the result goes, but the error names the key
// so that the record can be found.
TEST_F(ModelTest, UndecodableTextIsLoggedAndGivesCreate) {
    store.SetString("NeedsModel", "not json");
    LogCapture log;
    Needs loaded = Needs::Load();
    EXPECT_EQ(loaded.Food, 100);
    EXPECT_TRUE(log.Has(LogLevel::Error, "NeedsModel"));
}

}  // namespace
