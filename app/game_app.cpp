/*
 * Carries one run of the game from its options to an exit status. Start sets up the data
 * directory, its lock, the stores, the local services, the replay and the clock before it creates
 * the world, and the destructor takes them down with the world first. Run picks one of three
 * modes, which all advance the world through Frame, and their time limits count the world's
 * unscaled time. Start must have succeeded before a mode runs, since the modes use the world
 * without a null test.
 */
#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "app/build_list.h"
#include "app/game_sounds.h"
#include "engine/ads/ad_panel.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/physics/debug.h"
#include "engine/platform/application.h"
#include "engine/platform/links.h"
#include "engine/platform/service_settings.h"
#include "engine/platform/toast.h"
#include "engine/platform/web_request.h"
#include "engine/pointer/pointer.h"
#include "engine/sdl/desktop.h"
#include "engine/sdl/desktop_sound.h"
#include "engine/store/data_directory.h"
#include "engine/store/data_directory_lock.h"
#include "engine/ui/event_system.h"

namespace app {

namespace {

// Saved progress the store could not read is kept beside it; the player hears of it, as of a save
// that fails, whether or not the log is shown.
void ReportSetAside(const engine::PreferenceStore& store) {
    if (store.SetAsidePath().empty()) return;
    // A kept copy with a count of 0 means there is no number of lost values to give, so the
    // message speaks of the progress as a whole.
    std::size_t dropped = store.DroppedEntryCount();
    std::string what = dropped == 0   ? std::string("the saved progress could not be read")
                       : dropped == 1 ? std::string("1 saved value could not be read")
                                      : fmt::format("{} saved values could not be read", dropped);
    std::fprintf(stderr, "crewgames: %s; the file as it was is kept as %s\n", what.c_str(),
                 store.SetAsidePath().c_str());
    engine::Toast::Show("Some saved progress could not be read; a copy of it is kept",
                        engine::ToastLength::Long);
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

// The world goes first because its hooks hold raw pointers to the stores and flush them at quit.
// The global pointers are then cleared before the members they point to are destroyed. The null
// tests let this run after a Start that stopped halfway.
GameApp::~GameApp() {
    if (world_ && !world_->hasQuit()) world_->QuitNow();
    world_.reset();
    if (store_) store_->Flush();
    if (secureStore_) secureStore_->Flush();
    engine::PlayerPrefs::Use(nullptr);
    engine::SecurePrefs::Use(nullptr);
    engine::analytics::AnalyticsClient::Use(nullptr);
    engine::notify::NotificationService::Use(nullptr);
    engine::WebRequest::Shutdown();
    // The earlier clock comes back only while this object's clock is still the installed one; a
    // clock put in later by other code stays.
    if (wallClock_ && engine::IClock::Installed() == wallClock_.get())
        engine::Clock::Use(clockBefore_);
    if (options_.log) engine::Log::DisableConsole();
}

bool GameApp::Start(std::string& error) {
    if (options_.log) engine::Log::EnableConsole(true);
    try {
        dataDir_ = engine::DataDirectory::Resolve(options_.dataDir).string();
    } catch (const std::exception& e) {
        error = std::string("cannot use the data directory: ") + e.what();
        return false;
    }
    // A second copy on the same directory would save over this one's progress.
    lock_ = std::make_unique<engine::DataDirectoryLock>(dataDir_);
    if (lock_->state() == engine::DataDirectoryLock::State::InUse) {
        error = lock_->problem() + "; close it first, or give this one another --data-dir";
        return false;
    }
    // Only a directory in use by another copy stops the start. If the lock cannot be had for
    // another reason, the game goes on with a warning.
    if (!lock_->held()) engine::Log::Warning("Running without a lock: " + lock_->problem());
    // The stores are opened after the lock check, so a second copy that is turned away returns
    // before it opens them.
    store_ = engine::PreferenceStore::OpenIn(dataDir_);
    ReportSetAside(*store_);
    engine::PlayerPrefs::Use(store_.get());
    secureStore_ = engine::PreferenceStore::OpenSignedIn(
        dataDir_, engine::SecurePrefs::kFileName,
        engine::ServiceSettings::Get(engine::ServiceSettings::kStoreSigningKey));
    engine::SecurePrefs::Use(secureStore_.get());
    analytics_ = std::make_unique<engine::analytics::LocalAnalyticsClient>(dataDir_);
    engine::analytics::AnalyticsClient::Use(analytics_.get());
    notifications_ = std::make_unique<engine::notify::LocalNotificationService>(dataDir_);
    engine::notify::NotificationService::Use(notifications_.get());
    // Loading the script before the world exists makes a bad input file fail the start without any
    // scene having been loaded.
    if (!options_.inputFile.empty()) {
        input_ = InputScript::Load(options_.inputFile, error);
        if (!input_) return false;
    }
    // Without --seed the generator still gets a fixed seed, so two such runs begin from the same
    // random state.
    engine::Random::InitState(options_.seed.value_or(20261227));
    // The new clock wraps the one installed now, so it has to be made before Use replaces that
    // one.
    wallClock_ = std::make_unique<engine::OffsetClock>(engine::IClock::Installed());
    clockBefore_ = engine::Clock::Use(wallClock_.get());

    world_ = std::make_unique<engine::World>();
    engine::ServicePump::Attach();
    if (options_.debugLines) engine::Debug::SetEnabled(true);
    // Done before the first scene loads, so a failed save during that load is already reported to
    // the player.
    WireStore();
    // Subscribed ahead of LoadSceneNow, or the first scene would be missing from the log.
    if (options_.log) {
        world_->sceneLoaded.Subscribe([this](engine::Scene& scene, engine::LoadSceneMode) {
            std::fprintf(stderr, "[%.3f] scene loaded: %s (build position %d)\n",
                         world_->time().time, scene.name().c_str(), scene.buildIndex());
        });
    }
    world_->SetBuildList(BuildList());
    world_->LoadSceneNow(0);
    return true;
}

// Gives both stores the same treatment: a tick after each frame, and a flush on pause and on quit.
// The lambdas keep raw pointers, which hold because the destructor ends the world before the
// stores. Unscaled time keeps the save delay running while a game has its time stopped.
void GameApp::WireStore() {
    engine::World* world = world_.get();
    for (engine::PreferenceStore* store : {store_.get(), secureStore_.get()}) {
        // The store counts the real seconds of each frame toward its coalescing delay.
        world_->AddPhaseHook(engine::Phase::AfterFrame,
                             [store, world] { store->Tick(world->time().unscaledDeltaTime); });
        // Progress that cannot be kept is said at once, on the terminal and in the window,
        // whether or not the log is shown; the log itself repeats it at most once a minute.
        store->SetSaveFailureHandler([](const std::string& why, const std::string& message) {
            std::fprintf(stderr, "crewgames: progress cannot be saved: %s\n", message.c_str());
            engine::Toast::Show("Progress cannot be saved: " + why, engine::ToastLength::Long);
        });
        world_->applicationPauseChanged.Subscribe([store](bool paused) {
            if (paused) store->Flush();
        });
        world_->applicationQuitting.Subscribe([store] { store->Flush(); });
    }
}

InputScript::Actions GameApp::ReplayActions() {
    InputScript::Actions actions;
    actions.tapName = [](const std::string& name, std::string& why) {
        return TapObjectByName(name, why);
    };
    actions.tapAt = [](engine::Vector2 point) { TapScreenPoint(point); };
    actions.press = [](engine::Vector2 point) { engine::Pointer::Down(point); };
    actions.drag = [](engine::Vector2 point) { engine::Pointer::Move(point); };
    actions.release = [](engine::Vector2 point) { engine::Pointer::Up(point); };
    // As in the window: a focused field takes its keys first.
    actions.key = [this](engine::KeyCode key, bool down) {
        if (!engine::EventSystem::KeyForFocusedField(*world_, key, down))
            engine::Input::ReportKey(key, down);
    };
    // Back is Escape pressed and released within one call; unlike `key`, it is not offered to a
    // focused field first.
    actions.back = [] {
        engine::Input::ReportKey(engine::KeyCode::Escape, true);
        engine::Input::ReportKey(engine::KeyCode::Escape, false);
    };
    actions.quit = [this] { world_->RequestQuit(); };
    actions.type = [](const std::string& name, const std::string& text, std::string& why) {
        return TypeIntoField(name, text, why);
    };
    // The wall clock jumps between pause and resume, so the stores are flushed before the jump and
    // the game finds the later time when it resumes.
    actions.away = [this](double seconds) {
        world_->SetApplicationPaused(true);
        wallClock_->AdvanceSeconds(seconds);
        world_->SetApplicationPaused(false);
    };
    return actions;
}

double GameApp::HeadlessFrameTime() const {
    // A target rate of 0 or less falls back to 60, which also keeps the division valid: 30 gives
    // 0.0333 s a frame, 0 gives 0.0167 s.
    int fps = world_ && world_->targetFrameRate > 0 ? world_->targetFrameRate : 60;
    return 1.0 / fps;
}

double GameApp::RealTime() const {
    return world_->time().unscaledTime;
}

// Input that is due runs before the step, so the same frame can react to it. On a replay error the
// world is not stepped.
bool GameApp::Frame(double dt, std::string& error) {
    if (input_ && !input_->RunDue(RealTime(), ReplayActions(), error)) return false;
    world_->Step(dt);
    return true;
}

int GameApp::RunHeadless() {
    std::string error;
    while (!world_->hasQuit()) {
        // Sums of 1/60 are not exact in binary and can end just below a whole second; the small
        // margin prevents an extra frame then. With --seconds 0 the run quits before its first
        // frame.
        if (options_.seconds >= 0 && RealTime() + 1e-9 >= options_.seconds) {
            world_->QuitNow();
            break;
        }
        if (!Frame(HeadlessFrameTime(), error)) {
            std::fprintf(stderr, "crewgames: %s\n", error.c_str());
            world_->QuitNow();
            return 1;
        }
    }
    return 0;
}

}  // namespace app

namespace app {

int GameApp::RunScreenshot() {
    constexpr int kWidth = 1280, kHeight = 720;
    // The picture is the last frame as it is drawn, in its draw phase: what lives only for the
    // frame (the debug view's lines) is there, as in the window.
    std::optional<engine::PixelBuffer> frame;
    const double after = options_.screenshotAfter;
    engine::World* world = world_.get();
    int hook = world_->AddPhaseHook(engine::Phase::Draw, [&frame, world, after] {
        const engine::TimeState& t = world->time();
        // Adding the frame's own length limits the rendering to the last stretch before the
        // target: for 2 s at 60 frames a second it begins at about 1.983 s. A later frame replaces
        // the picture of an earlier one.
        if (t.unscaledTime + t.unscaledDeltaTime + 1e-9 >= after)
            frame = engine::Desktop::Render(*world, kWidth, kHeight);
    });
    std::string error;
    while (!world_->hasQuit() && RealTime() + 1e-9 < after) {
        if (!Frame(HeadlessFrameTime(), error)) {
            std::fprintf(stderr, "crewgames: %s\n", error.c_str());
            return 1;
        }
    }
    world_->RemovePhaseHook(hook);
    // With --after 0 the loop makes no step and the hook never runs, so the loaded scene is
    // rendered directly.
    if (!frame) frame = engine::Desktop::Render(*world_, kWidth, kHeight);
    bool ok = engine::Desktop::SavePng(*frame, options_.screenshotFile, &error);
    // The quit comes before the result is checked, so the stores are flushed whether or not the
    // picture was written.
    world_->QuitNow();
    if (!ok) {
        std::fprintf(stderr, "crewgames: cannot write the screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int GameApp::RunWindowed() {
    if (!engine::Desktop::Available()) {
        std::fprintf(stderr,
                     "crewgames: no display found. Run it headless (--headless --seconds 10) or "
                     "take a screenshot (--screenshot shot.png --after 2).\n");
        return 1;
    }
    // A person is watching: ads wait for their close button, links open in the browser, and the
    // stand-ins count real time.
    engine::ads::AdPanel::SetCloseAutomatically(false);
    engine::Application::SetSystemLanguage(engine::Application::LanguageFromEnvironment());
    engine::Links::SetOpener(std::make_unique<engine::SystemLinkOpener>());
    auto start = std::chrono::steady_clock::now();
    // The source counts from the start of the window and uses the steady clock, which does not
    // jump when the system time is set.
    engine::ServicePump::SetRealTimeSource([start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    engine::DesktopSound sound(*world_, GameSounds(),
                               MuteRequested(options_, std::getenv("CREW_MUTE")));
    std::string error;
    bool failed = false;
    // The callback returns true even after QuitNow, so false is kept for a replay error, whose
    // message is printed once Run has returned.
    int status = engine::Desktop::Run(*world_, [&](double dt) {
        if (options_.seconds >= 0 && RealTime() + 1e-9 >= options_.seconds) {
            world_->QuitNow();
            return true;
        }
        if (!Frame(dt, error)) {
            failed = true;
            return false;
        }
        return true;
    });
    engine::ServicePump::SetRealTimeSource({});
    if (failed) std::fprintf(stderr, "crewgames: %s\n", error.c_str());
    // If the window loop ended without a world quit, this one flushes the stores before
    // FinalStatus looks at the last save.
    if (!world_->hasQuit()) world_->QuitNow();
    return status;
}

int GameApp::Run() {
    // A screenshot file takes precedence over --headless when both are given.
    int status = !options_.screenshotFile.empty() ? RunScreenshot()
                 : options_.headless              ? RunHeadless()
                                                  : RunWindowed();
    return FinalStatus(status);
}

int GameApp::FinalStatus(int status) const {
    // The quit hook has just tried to save; a failure there means progress is gone.
    if (store_ && store_->LastSaveFailed()) {
        std::fprintf(stderr, "crewgames: the last save failed; progress of this run is lost\n");
        // Only a status of 0 is replaced: a run that already failed with 1 still returns 1, though
        // the message is printed.
        if (status == 0) return kExitNotSaved;
    }
    return status;
}

}  // namespace app
