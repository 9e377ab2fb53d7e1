#pragma once

#include "core/scene/progress_loader.h"
#include "engine/engine.h"

namespace core {

/// The loading scene's timeline: after 1 s the bar's target rises by 0.2 at once and every 0.5 s
/// (six times); 1 s after it equals 1 exactly the scene at build position 1 is loaded.
class LoadingController : public engine::Component {
public:
    engine::Ref<ProgressLoader> _loader;

protected:
    void Start() override;

private:
    void Step();
};

}  // namespace core
