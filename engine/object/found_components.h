#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/world.h"

namespace engine {

/// The live components of type T of a world, active or not, in creation order: what
/// `FindObjectsOfType<T>(true)` returns, found by one walk over the world's components and kept
/// until they change (`World::componentsVersion`). For engine modules that look for the same
/// kind every frame (the draw pass, the main camera): between changes a look-up costs nothing.
///
/// The list does not follow activity: skip what `gameObject().activeInHierarchy()` rules out.
/// One keeper may serve any number of worlds one after the other (it walks again when the world
/// differs). Not shared between threads; the pointers hold until the world's components change.
template <class T>
class FoundComponents {
public:
    const std::vector<T*>& Of(const World& world) {
        if (version_ != world.componentsVersion()) {
            list_ = world.FindObjectsOfType<T>(true);
            version_ = world.componentsVersion();
        }
        return list_;
    }

private:
    std::uint64_t version_ = 0;  // no world reads 0
    std::vector<T*> list_;
};

}  // namespace engine
