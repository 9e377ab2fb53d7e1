// The pet game's process-wide instances, reset by the test environment.

#include "games/pet/sound/sound_controller.h"
#include "support/test_environment.h"

namespace {

const testsupport::AlsoReset petInstances{[] { pet::Managers::SoundController::Instance.Reset(); }};

}  // namespace
