#pragma once

#include "engine/engine.h"
#include "engine/ui/image.h"

namespace pet {

/// Eases a filled image toward `Value` each frame: a smoothstep of `speed` times the frame time.
class SmoothFillAmount : public engine::Component {
public:
    float Value = 0;
    float speed = 5;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace pet
