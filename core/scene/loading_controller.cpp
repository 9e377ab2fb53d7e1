#include "core/scene/loading_controller.h"

#include "core/services/time_service.h"

namespace core {

void LoadingController::Start() {
    if (ProgressLoader* loader = _loader.get()) loader->Value = 0;
    TimeService::Delay(
        1.0f,
        [this] {
            TimeService::Interval(
                0.5f, 5, [this](int) { Step(); }, false, this);
        },
        this);
}

void LoadingController::Step() {
    ProgressLoader* loader = _loader.get();
    if (!loader) return;
    loader->Value += 0.2f;
    // Exact equality, as in 32-bit floats the fifth step lands on 1 and the sixth passes it.
    if (loader->Value == 1.0f) TimeService::Delay(1.0f, [] { engine::SceneManager::LoadScene(1); });
}

}  // namespace core
