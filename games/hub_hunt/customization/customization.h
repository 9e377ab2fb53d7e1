#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/game_object.h"
#include "engine/render/shape_renderer.h"

namespace hub {

/// One customisable part of a character: renderers tinted by one entry of a colour list, and hat
/// objects of which at most one is shown. A plain record kept inside the component that lists it;
/// the hub's store, the game scenes' characters and the bot arena all work through it.
///
/// Every renderer is tinted on its own (each shape renderer carries its own colour), so a tint
/// never reaches another character. Entries that no longer exist are skipped. Main thread only.
struct Customization {
    /// A label for the part; nothing reads it but the log.
    std::string DisplayName;
    std::vector<engine::Ref<engine::ShapeRenderer>> Renderers;
    std::vector<engine::Color> Materials;
    std::vector<engine::Ref<engine::GameObject>> SubObjects;
    std::int32_t _materialIndex = 0;
    std::int32_t _subObjectIndex = 0;

    /// Tints every renderer with `Materials[_materialIndex]`. An index outside `Materials` (a
    /// tampered profile) leaves the renderers as they are and logs a warning.
    void UpdateRenderers();
    /// Shows the hat at `_subObjectIndex` and hides the others; an index outside the list hides
    /// them all.
    void UpdateSubObjects();

    /// The arrows wrap around the list. From an index outside the list, next goes to the first
    /// entry and previous to the last; on an empty list they do nothing.
    void NextMaterial();
    void PreviousMaterial();
    void NextSubObject();
    void PreviousSubObject();

    bool HasMaterial(int index) const;
    bool HasSubObject(int index) const;

    /// "RGBA(1.000, 0.000, 0.000, 1.000)": three decimals and a point, whatever the locale.
    static std::string ColorText(const engine::Color& color);
};

}  // namespace hub
