/*
 * Returns a callback that keeps the height and sorting order by value, so it can outlive this
 * call, and takes the tint from its skin.
 */
#include "core/looks/crew_figure.h"

#include "core/looks/looks.h"

namespace core {

std::function<void(engine::GameObject&, const engine::SkeletonSkin&)> CrewFigure(float height,
                                                                                 int sortingOrder) {
    return [height, sortingOrder](engine::GameObject& figure, const engine::SkeletonSkin& skin) {
        Looks::AddCrewmember(figure, skin.tint, height, sortingOrder);
    };
}

}  // namespace core
