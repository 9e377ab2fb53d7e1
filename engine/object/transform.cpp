/*
 * Computes world values by walking up the parent chain, and edits the hierarchy those values
 * depend on. A transform stands either in its parent's children_ or, without a parent, in its
 * scene's roots_, and the editing methods keep the two lists and parent_ in step. SetParent also
 * brings the scene and the active state in line through the World. changeStamp finds changes by
 * comparing values, so the public local fields can be written directly.
 */
#include "engine/object/transform.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"

namespace engine {

namespace {

// Stamps come from one counter so a transform made at a freed one's address never repeats its
// stamp (a cache keyed by a parent's address and stamp stays safe).
std::atomic<std::uint64_t> nextStamp{1};

// Relaxed order is enough, as the number just has to be unique and orders no other memory.
std::uint64_t NewStamp() {
    return nextStamp.fetch_add(1, std::memory_order_relaxed);
}

// Bitwise, so -0 and 0 or two NaNs with other bits count as a change: a cache is then only
// rebuilt, never kept wrongly.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// The first changeStamp call on an untouched root finds these values and parent stamp 0 unchanged,
// and so keeps the stamp made here.
Transform::Transform(GameObject& owner)
    : stamp_(NewStamp()), seen_{localPosition, localRotation, localScale, 0}, owner_(&owner) {}

// Asks the parent first, so a change anywhere above arrives as a new parent stamp. Moving the root
// gives it a new stamp, its child then sees a different parentStamp and takes a new one too, and
// so on down. Stamps start at 1, which leaves 0 to mean no parent.
std::uint64_t Transform::changeStamp() const {
    const std::uint64_t parentStamp = parent_ ? parent_->changeStamp() : 0;
    if (parentStamp != seen_.parentStamp || !SameBits(localPosition, seen_.position) ||
        !SameBits(localRotation, seen_.rotation) || !SameBits(localScale, seen_.scale)) {
        seen_ = {localPosition, localRotation, localScale, parentStamp};
        stamp_ = NewStamp();
    }
    return stamp_;
}

Transform::ComponentsKey Transform::componentsKey() const {
    const auto& list = owner_->components_;
    if (list.empty()) return {};
    return {list.size(), list.back()->GetInstanceID()};
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// True for the transform itself as well; SetParent relies on this to refuse a transform as its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Takes one name per level: "Arm/Hand" finds the child "Arm", then "Hand" among its children. The
// first child of a name is taken with no way back, so a second "Arm" is not tried when the first
// has no "Hand". An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) return c;
        if (Transform* below = c->FindDeep(name)) return below;
    }
    return nullptr;
}

// The list that holds this transform: the parent's children or the scene's roots (as transforms).
int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    auto& roots = owner_->scene().roots_;
    auto it = std::find(roots.begin(), roots.end(), owner_);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // The limit is the size after removal, so the index is the final place: moving A in [A, B,
        // C] to 2 leaves [B, C], then gives [B, C, A].
        int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent_)
        move(parent_->children_, this);
    else
        move(owner_->scene().roots_, owner_);
}

void Transform::SetAsLastSibling() {
    int count = parent_ ? parent_->childCount() : owner_->scene().rootCount();
    SetSiblingIndex(count - 1);
}

// Leaves the transform in neither list when it had no parent or had one; the caller must link it
// again or be destroying the object.
void Transform::Detach() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        std::erase(owner_->scene().roots_, owner_);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent would make a loop in the hierarchy", owner_);
        return;
    }
    // World values must be read before Detach, since they depend on the old parent.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    Detach();
    if (parent) {
        // SetScene changes the scene of the whole subtree but no root list; Detach has already
        // removed the old entry.
        if (&parent->gameObject().scene() != &owner_->scene())
            owner_->world().SetScene(*owner_, parent->gameObject().scene());
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        owner_->scene().roots_.push_back(owner_);
    }
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is 0 no local value can restore it, so the world value is kept as local.
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
    }
    // The new parent may be active where the old one was not, or the reverse, so hooks can run
    // before this returns.
    owner_->world().RefreshActive(*owner_);
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    // Chosen so that the parent's rotation times localRotation gives `world` again.
    localRotation = parent_ ? parent_->rotation().inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotation, then offset: (1, 0, 0) with scale 2, no rotation and position (5, 0,
    // 0) becomes (7, 0, 0) in the parent's space.
    Vector3 p = localRotation * Vector3::Scale(localScale, local) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint in reverse, starting at the root. The order matters: offset, rotation,
    // then scale.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation.inverse() * (p - localPosition);
    // An axis scaled to 0 has lost its coordinate, so 0 is given instead of an infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale.x), safeDiv(p.y, localScale.y), safeDiv(p.z, localScale.z)};
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    Vector3 dir = worldTarget - position();
    // Closer than about 1e-6 units there is no usable direction, and the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

}  // namespace engine
