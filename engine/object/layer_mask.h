#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The project's table of layer names (`GameObject::layer()` 0..31) and masks built from it.
/// The table is fixed for the whole project (layers.cpp): the engine's own layers "Default" (0),
/// "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4) and "UI" (5), then the games' layers
/// from 8 on ("Wall" is 8). Names are matched exactly; unnamed layers have the name "".
struct LayerMask {
    /// Layer bits, for the queries' `layerMask` arguments.
    int value = 0;

    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`, or "" for an unnamed one or one outside 0..31.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    operator int() const { return value; }
};

}  // namespace engine
