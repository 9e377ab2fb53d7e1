// Wallet::Add with the profile save it triggers, beside a floor of writing the same JSON text to
// memory.
#include <string>

#include "core/json/json.h"
#include "core/profile/data_json.h"
#include "core/profile/wallet.h"
#include "engine/base/log.h"
#include "engine/store/player_prefs.h"
#include "ratio_reporter.h"

namespace {

struct Quiet {
    // The save logs each need-bar fill; keep the benchmark's console clean.
    Quiet() { engine::Log::DisableConsole(); }
};

void Setup(engine::World& world, engine::PreferenceStore& store, int items) {
    engine::PlayerPrefs::Use(&store);
    world.CreateObject("Data")->AddComponent<core::DataJSON>();
    for (int i = 0; i < items; ++i)
        core::DataJSON::User->GetProgressItem(static_cast<core::TypePopup>(i % 4));
    for (int i = 0; i < 20; ++i) core::DataJSON::User->SkinInfo.AvaliableMaterials.push_back(i);
}

void BM_WalletAdd(benchmark::State& state) {
    Quiet quiet;
    engine::World world;
    engine::PreferenceStore store;  // in memory: the disk write happens behind the frame
    Setup(world, store, 4);
    for (auto _ : state) core::Wallet::Add(1);
    engine::PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_WalletAdd);

void BM_WalletAddFloor(benchmark::State& state) {
    engine::World world;
    engine::PreferenceStore store;
    Setup(world, store, 4);
    const std::string text = core::JSON::To(*core::DataJSON::User);
    std::string memory;
    for (auto _ : state) {
        memory.assign(text);
        benchmark::DoNotOptimize(memory.data());
    }
    engine::PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_WalletAddFloor);

}  // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv);
}
