/*
 * Steps through a part's colours and hats and applies the selected one to the scene objects. The
 * arrow methods first return on an empty list, then move the index with Next or Previous and call
 * the matching update method. Code that sets an index directly has to call that update method
 * itself.
 */
#include "games/hub_hunt/customization/customization.h"

#include <fmt/format.h>

#include "engine/base/log.h"

namespace hub {

namespace {

// Gives the size as a signed number, so comparisons with a negative index work as expected.
int Count(std::size_t size) {
    return static_cast<int>(size);
}

// The wrap of the arrows; an index outside the list (stored data) restarts at an end.
std::int32_t Next(std::int32_t index, int count) {
    // With 12 entries, 4 gives 5, while 11, -1 and 40 all give 0.
    if (index < 0 || index >= count) return 0;
    return index + 1 >= count ? 0 : index + 1;
}

// With 12 entries, 5 gives 4, while 0, -1 and 40 all give 11. A count of 0 would give -1, so
// callers rule out an empty list first.
std::int32_t Previous(std::int32_t index, int count) {
    if (index <= 0 || index >= count) return count - 1;
    return index - 1;
}

}  // namespace

bool Customization::HasMaterial(int index) const {
    return index >= 0 && index < Count(Materials.size());
}

bool Customization::HasSubObject(int index) const {
    return index >= 0 && index < Count(SubObjects.size());
}

void Customization::UpdateRenderers() {
    if (!HasMaterial(_materialIndex)) {
        // A part without renderers, such as the hat entry, has nothing to tint and usually no
        // colours, so it returns without a warning.
        if (!Renderers.empty())
            engine::Log::Warning(
                fmt::format("Customization '{}': colour {} is not among its {} "
                            "colours; the look stays as it is",
                            DisplayName, _materialIndex, Materials.size()));
        return;
    }
    const engine::Color& color = Materials[static_cast<std::size_t>(_materialIndex)];
    for (const auto& renderer : Renderers)
        if (engine::ShapeRenderer* r = renderer.get()) r->color = color;
}

void Customization::UpdateSubObjects() {
    // Visits all hats instead of just the old and new one, so the result does not depend on what
    // was shown before.
    for (int i = 0; i < Count(SubObjects.size()); ++i)
        if (engine::GameObject* hat = SubObjects[static_cast<std::size_t>(i)].get())
            hat->SetActive(i == _subObjectIndex);
}

void Customization::NextMaterial() {
    if (Materials.empty()) return;
    _materialIndex = Next(_materialIndex, Count(Materials.size()));
    UpdateRenderers();
}

void Customization::PreviousMaterial() {
    if (Materials.empty()) return;
    _materialIndex = Previous(_materialIndex, Count(Materials.size()));
    UpdateRenderers();
}

void Customization::NextSubObject() {
    if (SubObjects.empty()) return;
    _subObjectIndex = Next(_subObjectIndex, Count(SubObjects.size()));
    UpdateSubObjects();
}

void Customization::PreviousSubObject() {
    if (SubObjects.empty()) return;
    _subObjectIndex = Previous(_subObjectIndex, Count(SubObjects.size()));
    UpdateSubObjects();
}

std::string Customization::ColorText(const engine::Color& color) {
    // fmt formats without the locale unless asked, so the decimal sign is always a point.
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a);
}

}  // namespace hub
