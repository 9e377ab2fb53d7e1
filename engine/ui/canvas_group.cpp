#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/base/math.h"
#include "engine/object/game_object.h"

namespace engine {

GroupState CanvasGroup::Apply(GroupState above) const {
    if (!isActiveAndEnabled()) return above;
    GroupState base = ignoreParentGroups ? GroupState{} : above;
    return {base.alpha * Mathf::Clamp01(alpha), base.interactable && interactable,
            base.blocksRaycasts && blocksRaycasts};
}

GroupState CanvasGroup::Resolve(const GameObject& object) {
    // Up to the first object with a group that ignores its parents, then fold from the top down
    // in the same order a walk down the tree would.
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            stop = stop || (g->isActiveAndEnabled() && g->ignoreParentGroups);
        if (stop) break;
    }
    GroupState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (CanvasGroup* g : (*it)->GetComponents<CanvasGroup>()) state = g->Apply(state);
    return state;
}

}  // namespace engine
