/*
 * Holds the layer names in one compile-time table indexed by layer number and answers lookups both
 * ways, by scanning it for a name or indexing it with a number. GetMask builds on NameToLayer, so
 * both read names alike. Rows without a name stay empty views.
 */
#include "engine/object/layer_mask.h"

#include <array>

namespace engine {

namespace {

// The project's layers; a game that needs a layer of its own adds its row here.
constexpr std::array<std::string_view, 32> kLayers = [] {
    std::array<std::string_view, 32> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Wall";
    return names;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unset rows are equal to an empty name, so without this check "" would give 3, the first
    // unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (kLayers[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return std::string(kLayers[static_cast<std::size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so that bit 31 can be shifted in. "Water" and "UI" give 16 | 32 = 48, and a
    // repeated name sets its bit again without effect.
    unsigned mask = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

}  // namespace engine
