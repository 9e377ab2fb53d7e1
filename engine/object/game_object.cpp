/*
 * Implements the parts of a game object that involve the world or its components: activation,
 * attaching components and sending messages. The object owns its components, while the world is
 * told of each one and runs its hooks. Destroyed components can still sit in the list, so look-ups
 * skip them by their flag.
 */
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
    // The order matters: the back pointer and registration come first so that configure can use
    // the component fully, and waking comes last because Awake may run there and must see the
    // configured fields.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    world_->RegisterComponent(c);
    if (configure) configure();
    world_->WakeOrQueue(c);
}

bool GameObject::isQueuedForDeletion() const {
    if (destroyed_) return false;
    // Starts at this object's own transform, so one loop covers both the object and its ancestors.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (t->gameObject().deletionQueued_) return true;
    return false;
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

bool GameObject::SendMessage(std::string_view method, SendMessageOptions options) {
    return SendMessage(method, std::string(), options);
}

bool GameObject::SendMessage(std::string_view method, const std::string& text,
                             SendMessageOptions options) {
    bool answered = false;
    if (activeInHierarchy_) {
        // Walks a copy of the list, since a handler may add components to this object.
        for (Component* component : GetAllComponents()) {
            // A handler may register more handlers or destroy its component.
            Ref<Component> c(component);
            for (std::size_t i = 0; c && i < c->messages_.size(); ++i) {
                if (c->messages_[i].first != method) continue;
                answered = true;
                // Copied before the call because a handler that registers another may reallocate
                // messages_ and destroy the function being run.
                auto fn = c->messages_[i].second;
                world_->Guard(*c, "SendMessage", [&] { fn(text); });
            }
        }
    }
    if (!answered && options == SendMessageOptions::RequireReceiver)
        Log::Error(fmt::format("SendMessage {} has no receiver!", method), this);
    return answered;
}

}  // namespace engine
