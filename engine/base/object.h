#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

/// Base of everything a handle can point at (game objects and components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique within the process, never reused.
    std::uint64_t GetInstanceID() const { return id_; }
    /// The name shown in log entries that carry this object as context.
    virtual std::string ObjectName() const = 0;

    /// False once the object has been destroyed (immediately or at the end of its frame).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    /// Called by the owner when the object is destroyed; every handle reads empty afterwards.
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
    std::uint64_t id_;
};

namespace detail {
/// Logs that an empty handle of `type` was dereferenced, then aborts: reading through it would
/// read freed or null memory.
[[noreturn]] void EmptyRefAccess(const std::type_info& type);
}  // namespace detail

/// A handle to an object that may outlive it. It reads empty (compares equal to nullptr, tests
/// false, `get()` returns nullptr) once the target is destroyed; it never dangles. It converts
/// only up the class tree (`Ref<Component>` from `Ref<Collider>`); going down is `RefCast`.
/// `*` and `->` on an empty handle log an error and abort the program; test it or use `get()`
/// where it may be empty.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? static_cast<const Object*>(target)->Life() : nullptr;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* Checked() const {
        T* target = get();
        if (!target) detail::EmptyRefAccess(typeid(T));
        return target;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

/// The target of `from` as a `T`, checked: empty when `from` is empty or its target is not a `T`.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.get()));
}

}  // namespace engine
