#include "engine/object/game_object.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component,
                        const std::function<void()>& configure) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    world_->RegisterComponent(c);
    if (configure) configure();
    world_->WakeOrQueue(c);
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

bool GameObject::SendMessage(std::string_view method, SendMessageOptions options) {
    bool answered = false;
    if (activeInHierarchy_) {
        for (Component* c : GetAllComponents()) {
            for (auto& [name, handler] : c->messages_) {
                if (name != method) continue;
                answered = true;
                auto fn = handler;
                world_->Guard(*c, "SendMessage", fn);
            }
        }
    }
    if (!answered && options == SendMessageOptions::RequireReceiver)
        Log::Error(fmt::format("SendMessage {} has no receiver!", method), this);
    return answered;
}

}  // namespace engine
