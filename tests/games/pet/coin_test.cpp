/*
 * Spawns reward coins on a bare canvas and follows each from its wait through its fading flight to
 * the payment. The spawner builds a coin from a small prefab function, and on arrival the coin's
 * value goes to the wallet, the profile is saved and MoneyAdd is raised. The fixture records
 * payments and balance changes so tests can compare counts as well as totals. The last test checks
 * the wallet display's occasional remark about money.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/ui_kit.h"
#include "games/pet/bubbles/bable.h"
#include "games/pet/bubbles/popup_bable.h"
#include "games/pet/coins/spawner_coin.h"
#include "games/pet/coins/ui_coin.h"
#include "games/pet/coins/wallet_ui.h"
#include "pet_fixture.h"

namespace pettest {
namespace {

using namespace engine;
using pet::SpawnerCoin;

class CoinTest : public PetTest {
protected:
    CoinTest() {
        LoadProfile();
        // Comes after LoadProfile, so that each test starts from 100 whatever the profile held,
        // and before the subscriptions below, so that `balances` holds later changes alone.
        core::Wallet::LoadValue(100);
        GameObject* canvas = world.CreateObject("Canvas");
        ui::MakeCanvas(*canvas, 0);
        GameObject* from = ui::MakeRect("From", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1, 1});
        // 500 units above the start, which puts the middle of the flight at y = 250.
        GameObject* to = ui::MakeRect("To", canvas->transform(), {0.5f, 0.5f}, {0, 500}, {1, 1});
        spawner = canvas->AddComponentWith<SpawnerCoin>([&](SpawnerCoin& s) {
            // The function runs once for each coin, so coins in flight together have their own
            // text and alpha.
            s._pfCoin = {"Coin", [](GameObject& go) {
                             auto* group = go.AddComponent<CanvasGroup>();
                             Text* text = ui::AddText(go, "", 40);
                             go.AddComponentWith<pet::UICoin>([&](pet::UICoin& c) {
                                 c._text = text;
                                 c._canvasGroup = group;
                             });
                         }};
            s._parent = canvas;
            s._spawnPoint = from;
            s._endPoint = to;
        });
        spawner->MoneyAdd.Subscribe([this] { ++paid; });
        core::Wallet::ChangetValue.Subscribe(spawner, [this](int v) { balances.push_back(v); });
    }
    int StoredMoney() {
        return nlohmann::json::parse(store.GetString(core::DataJSON::Key))["Money"].get<int>();
    }

    SpawnerCoin* spawner = nullptr;
    int paid = 0;
    std::vector<int> balances;
};

TEST_F(CoinTest, ACoinShowsItsValueWaitsFliesFadingAndPaysOnItsFrame) {
    pet::UICoin* coin = spawner->SpawnCoin(35);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->_text->text, "+35");
    // Turns false once the coin is destroyed. The raw `coin` pointer gives no such sign, so inside
    // the loop it is read only after this has been checked.
    Ref<GameObject> object = &coin->gameObject();
    int frames = 0, arrival = 0, flight = 0;
    float midAlpha = -1, midY = -1;
    // The limit of 400 frames, 8 s, ends the test if a coin never arrives.
    while (object && frames < 400) {
        Step();
        ++frames;
        if (!flight && object && coin->_canvasGroup->alpha < 1) flight = frames;
        if (!arrival && !balances.empty()) arrival = frames;
        // Frame 125 is 2.5 s, half a second into a flight of about one second, so alpha should be
        // near 0.5 and the height near 250.
        if (frames == 125 && object) {
            midAlpha = coin->_canvasGroup->alpha;
            midY = coin->transform().localPosition.y;
        }
    }
    // The flight starts in the frame the 2 s wait ends (100 frames of 0.02 s, the last one
    // inclusive or not by a rounding); each of its steps adds the frame time to t (single
    // precision) while t < 1, which takes 51 steps; the coin arrives in the frame after the last.
    EXPECT_NEAR(flight, 100, 1);
    int steps = 0;
    for (float t = 0; t < 1; t += static_cast<float>(kFrame)) ++steps;
    // The first step falls in the flight frame itself: with a flight from frame 100, step 51 runs
    // in frame 150 and the coin pays in frame 151.
    EXPECT_EQ(arrival - flight, steps);
    EXPECT_FALSE(object) << "destroyed";
    EXPECT_NEAR(midAlpha, 0.5f, 0.05f);
    EXPECT_NEAR(midY, 250, 25);
    EXPECT_EQ(core::Wallet::GetValue(), 135);
    EXPECT_EQ(balances, std::vector<int>{135});
    EXPECT_EQ(StoredMoney(), 135);
    EXPECT_EQ(paid, 1);
}

TEST_F(CoinTest, CoinsPayEachTheirOwnAndADestroyedCoinPaysNothing) {
    spawner->SpawnCoin(35);
    spawner->SpawnCoin(10);
    pet::UICoin* lost = spawner->SpawnCoin(500);
    Step(10);
    // Destroyed after about 0.2 s, still in its wait, so its 500 never reaches the wallet: 100 +
    // 35 + 10 = 145.
    DestroyImmediate(&lost->gameObject());
    world.RunFor(4, kFrame);
    EXPECT_EQ(core::Wallet::GetValue(), 145);
    EXPECT_EQ(paid, 2);
}

TEST_F(CoinTest, ACoinWithoutTimesArrivesAtOnce) {
    // The init capture copies the old function before the assignment replaces it. Reading
    // spawner->_pfCoin.build inside the body would make the new function call itself without end.
    spawner->_pfCoin.build = [build = spawner->_pfCoin.build](GameObject& go) {
        build(go);
        auto* c = go.GetComponent<pet::UICoin>();
        c->_timeWait = 0;
        c->_timeToUp = 0;
    };
    spawner->SpawnCoin(7);
    // No frame is stepped in between: with both times at zero, the payment happens inside
    // SpawnCoin.
    EXPECT_EQ(core::Wallet::GetValue(), 107);
    EXPECT_EQ(paid, 1);
}

TEST_F(CoinTest, TheMoneyCheckSpeaksOnlyFromTwoHundredAboutOnceInFive) {
    GameObject* bubble = world.CreateObject("Bubble");
    auto* bable = bubble->AddComponent<pet::Bable>();
    auto* messages =
        world.CreateObject("PopupBable")
            ->AddComponentWith<pet::PopupBable>([&](pet::PopupBable& p) { p._bable = bable; });
    GameObject* label = world.CreateObject("Balance");
    Text* text = label->AddComponent<Text>();
    label->AddComponentWith<pet::WalletUI>([&](pet::WalletUI& w) {
        w._text = text;
        w._PopupBable = messages;
    });
    bubble->AddComponent<Text>();
    bable->_text = bubble->GetComponent<Text>();
    for (int balance : {199, 200}) {
        core::Wallet::LoadValue(balance);
        text->text = std::to_string(balance);
        // Seeding again for each balance gives both the same random sequence, so a difference in
        // the count comes from the balance.
        Random::InitState(11);
        int spoken = 0;
        for (int check = 0; check < 40; ++check) {
            // Cleared before each check, or one remark would be counted again in later rounds.
            bable->SetText("");
            world.RunFor(30, 0.5);
            if (bable->text() == "We need some DIMONDS") ++spoken;
        }
        if (balance == 199)
            EXPECT_EQ(spoken, 0);
        else
            EXPECT_TRUE(spoken >= 3 && spoken <= 16) << spoken;
    }
}

}  // namespace
}  // namespace pettest
