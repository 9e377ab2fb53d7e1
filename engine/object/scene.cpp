/*
 * Builds a scene's basic values and passes object creation to the World, which owns the objects
 * and fills roots_.
 */
#include "engine/object/scene.h"

#include "engine/object/world.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    return world_->CreateObjectIn(*this, std::move(name), parent);
}

}  // namespace engine
