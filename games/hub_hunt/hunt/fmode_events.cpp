/*
 * Publishes the round's sound references through one shared handle, replaced by each newcomer.
 */
#include "games/hub_hunt/hunt/fmode_events.h"

#include "engine/base/log.h"

namespace hunt {

void FMODE_Events::Awake() {
    if (instance) engine::Log::Error("Found more then one Audio Manager in the scene", this);
    instance = this;
}

}  // namespace hunt
