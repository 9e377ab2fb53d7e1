#pragma once

#include <string>
#include <vector>

#include "core/services/time_service.h"
#include "engine/anim/animation.h"
#include "engine/engine.h"

namespace pet {

/// Pops a panel's elements in one after another in random order each time the panel is shown.
///
/// When enabled it collects the active `Animation` components of its object and its children that
/// hold a clip named `AnimationName`, sets their objects' scale to 0, shuffles them
/// (`TransformExtensions::Shuffle`) and plays each clip `Delay` seconds of scaled game time after
/// the one before (the first at once). Disabling or destroying it cancels the chain; enabling it
/// again starts one fresh chain.
class ScaleAnimator : public engine::Component {
public:
    std::string AnimationName = "ScaleShowFast";
    float Delay = 0.1f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Cancel();

    std::vector<engine::Ref<engine::Animation>> _elements;
    core::TimeService::TimerPtr _next;
    int _chain = 0;
};

}  // namespace pet
