#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"

namespace core {

/// The games' live copy of the owned and worn colours and hats: one shared asset that every
/// component refers to. The profile holder overwrites it when it loads the profile.
class PlayerSkin : public engine::Object {
public:
    std::vector<int> AvaliableMaterials;
    std::vector<int> AvaliableHats;
    int CurrentMaterial = 0;
    int CurrentHat = 0;

    /// The application's one asset (it lives for the whole process).
    static PlayerSkin& Shared();

    std::string ObjectName() const override { return "PlayerSkin"; }
};

}  // namespace core
