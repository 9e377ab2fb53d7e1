#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/kill_loop.h"
#include "support/test_environment.h"

#include "engine/base/log.h"
#include "engine/store/player_prefs.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

constexpr const char* kSigningKey = "kill test key";

PreferenceStore Open(const fs::path& file, bool isSigned) {
    return isSigned ? PreferenceStore(file, kSigningKey) : PreferenceStore(file);
}

// Child: keeps raising "Balance" from what the store holds, saving each value and reporting it
// through the pipe once `Save` has returned. Never returns.
[[noreturn]] void SaveForever(const fs::path& file, bool isSigned, int reportFd) {
    PreferenceStore store = Open(file, isSigned);
    for (std::int32_t balance = store.GetInt("Balance") + 1;; ++balance) {
        store.SetInt("Balance", balance);
        if (!store.Save()) ::_exit(2);
        if (!testsupport::Report(reportFd, balance)) ::_exit(3);
    }
}

// Plain and signed stores.
class KilledSaveTest : public testsupport::EnvironmentTestWithParam<bool> {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) / ("prefs-kill-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_P(KilledSaveTest, StoreLoadsAValueTheChildSavedAfterEveryKill) {
    const bool isSigned = GetParam();
    const fs::path file = dir_ / PreferenceStore::kFileName;
    std::int32_t previous = 0;
    testsupport::KillRepeatedly(
        20, 20240611, 60, [&](int reportFd) { SaveForever(file, isSigned, reportFd); },
        [&](int, const testsupport::KilledChild& child) {
            ASSERT_TRUE(child.reportedBeforeKill) << "the child stopped before the kill";
            ASSERT_TRUE(child.killed) << "the child ended on its own, status " << child.status;
            // The first report says the child loaded the last round's file and is saving.
            EXPECT_EQ(child.first.value(), previous + 1)
                << "the child did not start from the saved value";

            LogCapture log;
            PreferenceStore store = Open(file, isSigned);
            EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
            EXPECT_TRUE(store.SetAsidePath().empty());
            EXPECT_TRUE(store.RejectedKeys().empty());
            // The last reported save is on disk; the one in progress at the kill may be too.
            std::int32_t balance = store.GetInt("Balance", -1);
            EXPECT_GE(balance, child.last);
            EXPECT_LE(balance, child.last + 1);
            // The killed child's temporary file is gone with it.
            for (const auto& entry : fs::directory_iterator(dir_))
                EXPECT_EQ(entry.path().filename(), "prefs.json");
            previous = balance;
        });
}

INSTANTIATE_TEST_SUITE_P(Stores, KilledSaveTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Signed" : "Plain");
                         });

}  // namespace
