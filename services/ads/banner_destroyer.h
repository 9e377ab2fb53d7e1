#pragma once

#include "engine/engine.h"

namespace services {

/// Placed in scenes that once removed a banner; it does nothing.
class BannerDestroyer : public engine::Component {
protected:
    void Start() override {}
    void Update() override {}
};

}  // namespace services
