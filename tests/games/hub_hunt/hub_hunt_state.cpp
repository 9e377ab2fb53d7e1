// The hub and hunt's process-wide instances, reset by the test environment.

#include "games/hub_hunt/customization/buy_skins.h"
#include "games/hub_hunt/hunt/audio_script.h"
#include "games/hub_hunt/hunt/fmode_events.h"
#include "support/test_environment.h"

namespace {

const testsupport::AlsoReset hubHuntInstances{[] {
    hunt::FMODE_Events::instance.Reset();
    hunt::AudioScript::instance.Reset();
    hub::BuySkins::Instance.Reset();
}};

}  // namespace
