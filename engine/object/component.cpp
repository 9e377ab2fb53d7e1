/*
 * Forwards a behaviour's calls to its game object, which answers for name, tag, transform and
 * scene, and to the world, which runs routines, invokes and the enable and disable hooks. Nearly
 * all of it goes through gameObject_, which is null until GameObject::Attach sets it. A
 * component's constructor therefore cannot use these calls.
 */
#include "engine/object/component.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}
World& Component::world() const {
    return gameObject_->world();
}

std::string Component::ObjectName() const {
    // Tolerates a missing object, so a component not yet attached can still be named.
    return gameObject_ ? gameObject_->name() : "?";
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && gameObject_->activeInHierarchy();
}

bool Component::isQueuedForDeletion() const {
    // Its own flag covers a Destroy of this component alone; the object's answer adds a queued
    // object or ancestor.
    return !destroyed_ && (deletionQueued_ || gameObject_->isQueuedForDeletion());
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value || destroyed_) return;
    enabled_ = value;
    // The new flag is kept even when no hook is due: on an inactive object, or before Awake, only
    // the stored value changes.
    if (!gameObject_->activeInHierarchy() || !awoken_) return;
    if (value)
        world().EnableComponent(*this);
    else
        world().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    world().StopRoutine(handle);
}
void Component::StopAllRoutines() {
    world().StopAllRoutines(*this);
}

void Component::Invoke(std::function<void()> fn, double delay, std::string name) {
    world().AddInvoke(*this, std::move(fn), delay, 0, std::move(name));
}

void Component::InvokeRepeating(std::function<void()> fn, double delay, double rate,
                                std::string name) {
    world().AddInvoke(*this, std::move(fn), delay, rate, std::move(name));
}

void Component::CancelInvoke() {
    // Null means no name filter, so invokes of any name are cancelled.
    world().CancelInvokes(*this, nullptr);
}
void Component::CancelInvoke(std::string_view name) {
    std::string n(name);
    world().CancelInvokes(*this, &n);
}
bool Component::IsInvoking() const {
    return world().HasInvokes(*this, nullptr);
}
bool Component::IsInvoking(std::string_view name) const {
    std::string n(name);
    return world().HasInvokes(*this, &n);
}

void Component::RegisterMessage(std::string method, std::function<void()> handler) {
    // The wrapper drops the text, so both kinds of handler share one list and are tried in
    // registration order.
    messages_.emplace_back(std::move(method),
                           [handler = std::move(handler)](const std::string&) { handler(); });
}

void Component::RegisterMessage(std::string method,
                                std::function<void(const std::string&)> handler) {
    messages_.emplace_back(std::move(method), std::move(handler));
}

}  // namespace engine
