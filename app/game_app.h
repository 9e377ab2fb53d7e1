#pragma once

#include <memory>
#include <string>

#include "app/app_options.h"
#include "app/input_script.h"
#include "engine/analytics/local_analytics.h"
#include "engine/notify/local_notification_service.h"
#include "engine/object/world.h"
#include "engine/store/data_directory_lock.h"
#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"

namespace app {

/// The whole game in one object: its store of preferences, its world with the build list, and the
/// headless frame loop. Tests use it as the executable does.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Locks the data directory, opens the store and loads the scene at build position 0. False
    /// with `error` set when the data directory is in use by another copy of the game (the lock
    /// lasts as long as this object) or the data directory or the input file cannot be used.
    bool Start(std::string& error);
    /// One frame of `dt` seconds (the input replay's due lines first). False when the replay
    /// failed.
    bool Frame(double dt, std::string& error);
    /// Runs headless until a quit, the end of `--seconds`, or a replay error. Returns the exit
    /// status.
    int RunHeadless();
    /// The player's window when a display is there; without one, a message and status 1.
    int RunWindowed();
    /// Steps headless to `--after` seconds, writes the frame to `--screenshot` and quits.
    int RunScreenshot();
    /// Whatever the options ask for: a screenshot, headless, or the window. A run that ends well
    /// but whose last save (the one at quit) failed returns `kExitNotSaved`.
    int Run();
    /// `status`, or `kExitNotSaved` (with a message) when it is 0 and the store's last save
    /// failed. `Run` ends with it; a caller driving the modes itself can too.
    int FinalStatus(int status) const;

    static constexpr int kExitNotSaved = 3;

    engine::World& world() { return *world_; }
    engine::PreferenceStore& store() { return *store_; }
    /// The tamper-evident store (`SecurePrefs`), `secure_prefs.json` in the data directory.
    engine::PreferenceStore& secureStore() { return *secureStore_; }
    const std::string& dataDir() const { return dataDir_; }
    /// Frame length of the headless loop: one frame at the target frame rate (60 by default).
    double HeadlessFrameTime() const;
    /// What the replay, `--seconds` and `--after` count: the world's unscaled time, which goes on
    /// while a game holds its time at scale 0.
    double RealTime() const;

private:
    void WireStore();
    InputScript::Actions ReplayActions();

    AppOptions options_;
    std::string dataDir_;
    std::unique_ptr<engine::DataDirectoryLock> lock_;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::unique_ptr<engine::PreferenceStore> secureStore_;
    // The local stand-ins of the outside services keep their files in the data directory.
    std::unique_ptr<engine::analytics::LocalAnalyticsClient> analytics_;
    std::unique_ptr<engine::notify::LocalNotificationService> notifications_;
    std::unique_ptr<engine::World> world_;
    std::optional<InputScript> input_;
    // The wall clock the game reads: the one installed before, moved on by the input's "away".
    std::unique_ptr<engine::OffsetClock> wallClock_;
    engine::IClock* clockBefore_ = nullptr;
};

}  // namespace app
