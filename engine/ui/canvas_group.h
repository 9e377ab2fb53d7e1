#pragma once

#include "engine/object/component.h"

namespace engine {

class GameObject;

/// What the canvas groups above an object (itself included) allow: alphas multiply, flags AND.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Fades and locks a whole user-interface subtree. Alpha multiplies into the drawn color of every
/// graphic below; `interactable` false makes every control below refuse input; `blocksRaycasts`
/// false lets taps pass through the subtree to whatever lies behind. Nested groups combine (see
/// `GroupState`) up to a group with `ignoreParentGroups`. Only enabled groups on active objects
/// count; fields may change at any time.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Folds this group into the state of the groups above it.
    GroupState Apply(GroupState above) const;
    /// The combined state of the groups on `object` and its parents.
    static GroupState Resolve(const GameObject& object);
};

}  // namespace engine
