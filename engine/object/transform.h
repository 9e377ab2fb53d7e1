#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class GameObject;

/// Place of an object in its scene: local position, rotation and scale relative to the parent,
/// and ordered children. World values are computed from the parent chain on each call.
class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();

    GameObject& gameObject() const { return *owner_; }

    Transform* parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: to its scene's root) as the last child. With
    /// `worldPositionStays` the world position and rotation are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// A descendant by name, or by a path of names separated by '/'; nullptr when none.
    Transform* Find(std::string_view path) const;
    /// The first descendant (not this one) named `name` at any depth, depth first in child
    /// order, inactive ones included; nullptr when none.
    Transform* FindDeep(std::string_view name) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation = Quaternion::Euler(e); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) {
        localRotation = localRotation * Quaternion::Euler(eulerDegrees);
    }
    void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3::up());

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    /// A number that changes whenever this transform's place in the world may have changed: its
    /// local values (however they were written), its parent, or anything of an ancestor. While
    /// it reads the same, every world value of this transform is bit for bit what it was, so a
    /// cache of something computed from them may keep it. Never reused, also across objects.
    /// Each call compares the chain to the root with what it saw last (a few loads per level).
    /// Main thread only.
    std::uint64_t changeStamp() const;

    /// Identifies the set of components now on this object (destroyed ones are gone from it):
    /// equal keys mean the very same components in the same order. Components only ever join at
    /// the end, so their count and the id of the newest tell every change. For caches of what an
    /// object's components are; main thread only.
    struct ComponentsKey {
        std::size_t count = 0;
        std::uint64_t lastId = 0;
        friend bool operator==(const ComponentsKey&, const ComponentsKey&) = default;
    };
    ComponentsKey componentsKey() const;

private:
    friend class GameObject;
    friend class World;

    void Detach();

    // The values `changeStamp` saw last. A parent's stamp is never issued twice, so it also
    // tells a change of parent.
    struct Seen {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        std::uint64_t parentStamp = 0;
    };

    // What `changeStamp` reads comes first, next to the local values.
    Transform* parent_ = nullptr;
    mutable std::uint64_t stamp_;
    mutable Seen seen_;
    GameObject* owner_;
    std::vector<Transform*> children_;
};

}  // namespace engine
