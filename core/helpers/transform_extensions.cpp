/*
 * Lists, destroys and disables the children of a transform, and sets the insets of a
 * user-interface rectangle. The child operations go through `GetChilds`, which returns a vector of
 * its own, so a loop walks a copy and its indices hold whatever happens to the live list. The
 * random generator serves the shuffling templates in the header.
 */
#include "core/helpers/transform_extensions.h"

#include <chrono>

namespace core {

using engine::Transform;

// Built on the first call and returned by reference, so a reseed through it affects each later
// shuffle.
std::mt19937_64& TransformExtensions::Rng() {
    static std::mt19937_64 rng(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return rng;
}

std::vector<Transform*> TransformExtensions::GetChilds(Transform& transform) {
    return transform.children();
}

std::vector<Transform*> TransformExtensions::GetChilds(
    Transform& transform, const std::function<bool(Transform&)>& predicate) {
    std::vector<Transform*> out;
    for (Transform* child : GetChilds(transform))
        if (predicate(*child)) out.push_back(child);
    return out;
}

// The transform itself is not listed: children A (holding A1) and B give A, A1, B.
std::vector<Transform*> TransformExtensions::GetAllChilds(Transform& transform) {
    std::vector<Transform*> out;
    for (Transform* child : GetChilds(transform)) {
        out.push_back(child);
        for (Transform* below : GetAllChilds(*child)) out.push_back(below);
    }
    return out;
}

void TransformExtensions::DestroyChilds(Transform& transform) {
    for (Transform* child : GetChilds(transform)) engine::Destroy(&child->gameObject());
}

// `lastChildIndex` is the last child kept: 1 with four children destroys 2 and 3, and -1 destroys
// them all.
void TransformExtensions::DestroyChildsFrom(Transform& transform, int lastChildIndex) {
    auto children = GetChilds(transform);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (static_cast<int>(i) > lastChildIndex) engine::Destroy(&children[i]->gameObject());
}

// An index outside the list spares no child.
void TransformExtensions::DestroyChildsExcept(Transform& transform, int childIndex) {
    auto children = GetChilds(transform);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (static_cast<int>(i) != childIndex) engine::Destroy(&children[i]->gameObject());
}

void TransformExtensions::DisableChilds(Transform& transform) {
    for (Transform* child : GetChilds(transform)) child->gameObject().SetActive(false);
}

void TransformExtensions::DisableChildsExcept(Transform& transform, int childIndex) {
    auto children = GetChilds(transform);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (static_cast<int>(i) != childIndex) children[i]->gameObject().SetActive(false);
}

// Objects go while the loop is still running, which is why it must walk the copy.
void TransformExtensions::DestroyImmidiateChilds(Transform& transform) {
    for (Transform* child : GetChilds(transform)) engine::DestroyImmediate(&child->gameObject());
}

void TransformExtensions::SetLeft(engine::RectTransform& rt, float left) {
    rt.SetOffsetMin({left, rt.offsetMin().y});
}

// `offsetMax` is measured from the upper right anchor, so an inset of 10 is stored as -10.
void TransformExtensions::SetRight(engine::RectTransform& rt, float right) {
    rt.SetOffsetMax({-right, rt.offsetMax().y});
}

void TransformExtensions::SetTop(engine::RectTransform& rt, float top) {
    rt.SetOffsetMax({rt.offsetMax().x, -top});
}

void TransformExtensions::SetBottom(engine::RectTransform& rt, float bottom) {
    rt.SetOffsetMin({rt.offsetMin().x, bottom});
}

}  // namespace core
