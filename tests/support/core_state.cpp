// The core layer's process-wide values, reset by the test environment in every executable that
// links the core.

#include "core/helpers/transform_extensions.h"
#include "core/profile/data_json.h"
#include "core/profile/player_skin.h"
#include "core/profile/wallet.h"
#include "support/test_environment.h"

namespace {

const testsupport::AlsoReset coreState{[] {
    // The shuffle's generator starts from the wall clock; tests get a fixed one.
    core::TransformExtensions::SeedShuffle(0x5EED);
    // Listeners first: loading a balance raises the event, and theirs may be gone.
    core::Wallet::ChangetValue.Clear();
    core::Wallet::LoadValue(0);
    core::DataJSON::Instance.Reset();
    core::DataJSON::User.reset();
    core::PlayerSkin& skin = core::PlayerSkin::Shared();
    skin.AvaliableMaterials.clear();
    skin.AvaliableHats.clear();
    skin.CurrentMaterial = 0;
    skin.CurrentHat = 0;
}};

}  // namespace
