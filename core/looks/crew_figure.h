#pragma once

#include <functional>

#include "engine/anim/skeleton_data.h"

namespace core {

/// The drawing of a skinned figure that is a crewmember: `Looks::AddCrewmember` in the skin's
/// tint, `height` units tall, from `sortingOrder` up. Put it in `SkeletonData::draw`; the
/// figure's animations then pose the whole crewmember.
std::function<void(engine::GameObject& figure, const engine::SkeletonSkin& skin)> CrewFigure(
    float height = 1, int sortingOrder = 0);

}  // namespace core
