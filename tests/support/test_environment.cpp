/*
 * Puts process-wide engine state back to its starting values around a test. Constructing a
 * TestEnvironment runs Reset and destroying it runs Reset again, each time after checking that no
 * world is alive. Reset works through the engine's own state first, then calls the functions that
 * AlsoReset objects have registered in a shared list.
 */
#include "support/test_environment.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ads/ad_panel.h"
#include "engine/audio/audio_record.h"
#include "engine/audio/sound_events.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/random.h"
#include "engine/base/service_slot.h"
#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/handheld.h"
#include "engine/platform/links.h"
#include "engine/platform/reachability.h"
#include "engine/platform/service_settings.h"
#include "engine/platform/toast.h"
#include "engine/platform/web_request.h"
#include "engine/pool/object_pool.h"
#include "engine/render/sprite_table.h"
#include "engine/ui/screen.h"

namespace testsupport {
namespace {

// The random generator's state when the process starts.
constexpr std::uint64_t kStartSeed = 0x5EED;

// A function-local static is built on first use, so AlsoReset objects at namespace scope in other
// source files can register during static initialisation, whichever file comes first.
std::vector<std::function<void()>>& LayerResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// The failure is non-fatal: the test is marked failed, but the caller still goes on to Reset.
void ExpectNoWorld(const char* when) {
    if (engine::World::CurrentOrNull())
        ADD_FAILURE() << "a world is alive " << when
                      << " the test environment: make the environment first (a fixture's base, "
                         "or the first local of a test)";
}

}  // namespace

AlsoReset::AlsoReset(std::function<void()> reset) {
    LayerResets().push_back(std::move(reset));
}

void TestEnvironment::Reset() {
    // Taken at the first reset, before any test could change them.
    static const std::size_t soundLimit = engine::SoundEvents::recordLimit();
    static const std::size_t audioLimit = engine::AudioRecord::recordLimit();
    static const engine::SystemLanguage language = engine::Application::systemLanguage();

    // Work still in flight first, so nothing lands after the reset.
    engine::WebRequest::Shutdown();
    engine::MainThreadQueue::Clear();
    engine::ads::AdPanel::Reset();
    engine::ServiceSlots::RestoreAll();
    engine::ServiceSettings::ResetAll();
    engine::ServicePump::SetRealTimeSource({});
    engine::MainThreadQueue::Clear();  // what the dropped local services posted on their way out

    engine::ObjectPool::Clear();
    engine::Application::SetSystemLanguage(language);
    engine::Links::ClearRecord();
    engine::Links::SetOpener(nullptr);
    engine::Toast::Reset();
    engine::Handheld::ResetVibrations();
    engine::Network::Reset();
    engine::SpriteTable::Reset();
    engine::Screen::ResetToDefaults();
    engine::Input::Reset();
    engine::SoundEvents::Clear();
    engine::SoundEvents::SetRecordLimit(soundLimit);
    engine::SoundEvents::played().Clear();
    engine::AudioRecord::Clear();
    engine::AudioRecord::SetRecordLimit(audioLimit);
    engine::AudioRecord::recorded().Clear();
    engine::Log::DisableConsole();
    // Seeded after the other engine resets, so numbers drawn by them cannot shift a test's
    // sequence; a layer reset that draws some would.
    engine::Random::InitState(kStartSeed);

    // Order holds within one source file only; across files it follows static initialisation, so a
    // reset must not rely on another file's having run.
    for (const auto& reset : LayerResets()) reset();
}

TestEnvironment::TestEnvironment() {
    ExpectNoWorld("before");
    Reset();
    // As a member, the capture starts before this body, so entries logged by the reset are dropped
    // here.
    log.Clear();
}

TestEnvironment::~TestEnvironment() {
    // A fixture's own members are already destroyed when this base destructor runs, so a world
    // found here outlived the test.
    ExpectNoWorld("at the end of");
    Reset();
}

}  // namespace testsupport
