#include <gtest/gtest.h>

#include <vector>

#include "app_fixture.h"
#include "child_game.h"
#include "core/profile/player_skin.h"
#include "core/profile/wallet.h"
#include "games/hub_hunt/customization/crew_catalog.h"

using namespace apptest;

namespace {

class OneGamePerDirectory : public AppTest {
protected:
    OneGamePerDirectory() : AppTest("lock") {}

    app::AppOptions SecondCopy() const {
        app::AppOptions options;
        options.headless = true;
        options.seconds = 20;
        options.dataDir = dir.string();
        return options;
    }
};

TEST_F(OneGamePerDirectory, ASecondCopyIsRefusedAndThePurchaseOfTheFirstIsKept) {
    StartToHub();
    const int price = hub::CrewColors()[1].price;
    Tap("ShopButton");
    world().RunFor(2.0, kFrame);
    Tap("NextColorButton");
    Tap("BuyButton");
    ASSERT_EQ(core::Wallet::GetValue(), 100 - price);

    // Another process on the same directory, while this one plays.
    ChildRun second = RunGameInChild(SecondCopy(), dir.parent_path());
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.errors.find("the data directory " + dir.string() + " is in use"),
              std::string::npos)
        << second.errors;

    // This one goes on saving, then quits; the next start finds the purchase.
    world().RunFor(1.0, kFrame);
    game.reset();
    core::PlayerSkin::Shared().AvaliableMaterials.clear();
    StartToHub();
    EXPECT_EQ(core::Wallet::GetValue(), 100 - price);
    EXPECT_EQ(core::PlayerSkin::Shared().AvaliableMaterials, (std::vector<int>{0, 1}));

    // Once the first has ended, another copy may run.
    game.reset();
    ChildRun later = RunGameInChild(SecondCopy(), dir.parent_path());
    EXPECT_EQ(later.status, 0) << later.errors;
    StartToHub();
    EXPECT_EQ(core::Wallet::GetValue(), 100 - price);
}

}  // namespace
