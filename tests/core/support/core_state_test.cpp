/*
 * Checks that making a test environment resets the core's process-wide values and its shuffle
 * order. A shuffle is taken under one environment, the shared values are changed while none is
 * alive, and a second environment must then show them empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/helpers/transform_extensions.h"
#include "core/profile/data_json.h"
#include "core/profile/player_skin.h"
#include "core/profile/wallet.h"
#include "support/test_environment.h"

namespace {

std::vector<int> Shuffled() {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    return core::TransformExtensions::Shuffle(list);
}

// The core's process-wide values are part of what the environment puts back.
TEST(CoreState, TheWalletTheProfileAndTheSharedSkinStartEmptyAndTheShuffleRepeats) {
    std::vector<int> fresh;
    {
        testsupport::TestEnvironment env;
        fresh = Shuffled();
    }
    core::Wallet::LoadValue(500);
    int heard = 0;
    // Stays subscribed on purpose: both the reset and the later Add change the wallet, and neither
    // may reach this listener.
    core::Wallet::ChangetValue.Subscribe([&](int) { ++heard; });
    core::DataJSON::User = std::make_shared<core::UserData>();
    core::PlayerSkin::Shared().AvaliableMaterials = {0, 3};
    core::PlayerSkin::Shared().CurrentMaterial = 3;

    testsupport::TestEnvironment env;
    EXPECT_EQ(core::Wallet::GetValue(), 0);
    core::Wallet::Add(1);
    EXPECT_EQ(heard, 0) << "a listener of an earlier test is gone, and was not called on the way";
    EXPECT_EQ(core::DataJSON::User, nullptr);
    EXPECT_TRUE(core::PlayerSkin::Shared().AvaliableMaterials.empty());
    EXPECT_EQ(core::PlayerSkin::Shared().CurrentMaterial, 0);
    // The same order comes out only if both environments start the random numbers from the same
    // state.
    EXPECT_EQ(Shuffled(), fresh);
}

}  // namespace
