#pragma once

#include <vector>

#include "core/services/time_service.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "games/pet/needs/needs.h"
#include "games/pet/needs/smooth_fill_amount.h"

namespace pet {

/// The needs prototype: four needs that fill in 30 s each from their start times, shown by eased
/// bars, each lowered by 0.2 per tap of the button named after it (the model is stored then).
///
/// At start it loads the model (the default is not stored until the first tap) and refreshes at
/// once and every second; the refresh stops when the controller is destroyed.
class NeedsController : public engine::Component {
public:
    struct NeedReference {
        /// Its object's name is the need's name.
        engine::Ref<engine::Button> Root;
        engine::Ref<SmoothFillAmount> Progress;
        /// Shown while the need is full.
        engine::Ref<engine::GameObject> Warning;
    };
    std::vector<NeedReference> NeedReferences;

    const Needs& needs() const { return _needs; }
    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Tap(const NeedReference& reference);

    Needs _needs;
    core::TimeService::TimerPtr _refresh;
};

}  // namespace pet
