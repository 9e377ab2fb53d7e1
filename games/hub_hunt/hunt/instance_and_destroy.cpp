/*
 * Instantiates the template at start, unless its `build` is empty.
 */
#include "games/hub_hunt/hunt/instance_and_destroy.h"

#include "engine/object/world.h"

namespace hunt {

void InstanceandDestroy::Start() {
    if (!spawnedObject.build) return;
    spawned = world().Instantiate(spawnedObject);
}

}  // namespace hunt
