/*
 * Holds the tables of crewmember colours and hats and builds a figure that can wear them. The list
 * functions project the tables into plain vectors in the same order, so one index selects a colour
 * and its price alike, or a hat and its price. AddCustomizableCrewmember draws the figure, fills
 * one Customization for the body and one for the hats, and ties the remaining parts to the body
 * through ShadedPart.
 */
#include "games/hub_hunt/customization/crew_catalog.h"

#include "engine/object/scene.h"
#include "games/hub_hunt/customization/shaded_part.h"

namespace hub {

using engine::Color;
using HatStyle = core::Looks::HatStyle;

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. An entry's position is its index: 0 is Red, 3 is Pink.
const std::vector<CrewColor>& CrewColors() {
    static const std::vector<CrewColor> colors = {
        {"Red", Color::FromRGB(197, 17, 17), 0},
        {"Blue", Color::FromRGB(19, 46, 209), 50},
        {"Green", Color::FromRGB(17, 127, 45), 50},
        {"Pink", Color::FromRGB(237, 84, 186), 75},
        {"Orange", Color::FromRGB(239, 125, 13), 75},
        {"Yellow", Color::FromRGB(245, 245, 87), 100},
        {"Black", Color::FromRGB(63, 71, 78), 100},
        {"White", Color::FromRGB(214, 224, 240), 120},
        {"Purple", Color::FromRGB(107, 47, 187), 150},
        {"Brown", Color::FromRGB(113, 73, 30), 150},
        {"Cyan", Color::FromRGB(56, 254, 220), 200},
        {"Lime", Color::FromRGB(80, 239, 57), 250},
    };
    return colors;
}

// Position 0 is the bare head, so index 0, the default of _subObjectIndex, means no hat.
const std::vector<CrewHat>& CrewHats() {
    static const std::vector<CrewHat> hats = {
        {"NoHat", std::nullopt, Color::white(), 0},
        {"TopHat", HatStyle::TopHat, Color::FromRGB(45, 45, 52), 100},
        {"Cap", HatStyle::Cap, Color::FromRGB(40, 110, 220), 80},
        {"Crown", HatStyle::Crown, Color::FromRGB(245, 196, 40), 300},
        {"PartyHat", HatStyle::PartyHat, Color::FromRGB(236, 72, 153), 120},
        {"Beanie", HatStyle::Beanie, Color::FromRGB(34, 160, 90), 90},
    };
    return hats;
}

std::vector<Color> CrewColorList() {
    std::vector<Color> out;
    for (const CrewColor& c : CrewColors()) out.push_back(c.color);
    return out;
}

std::vector<int> CrewColorPrices() {
    std::vector<int> out;
    for (const CrewColor& c : CrewColors()) out.push_back(c.price);
    return out;
}

// Includes the 0 for the bare head, which keeps hat index 2 on the Cap's price of 80.
std::vector<int> CrewHatPrices() {
    std::vector<int> out;
    for (const CrewHat& h : CrewHats()) out.push_back(h.price);
    return out;
}

CrewFigure AddCustomizableCrewmember(engine::GameObject& object, float height, int sortingOrder) {
    CrewFigure figure;
    // Drawn in the first colour, which agrees with the body's default _materialIndex of 0.
    figure.parts =
        core::Looks::AddCrewmember(object, CrewColors().front().color, height, sortingOrder);
    figure.body.DisplayName = "Body";
    figure.body.Renderers = {figure.parts.body, figure.parts.rightLeg};
    figure.body.Materials = CrewColorList();
    // These two parts are left out of Renderers, since a direct tint would give them the body's
    // full colour; each gets its own ShadedPart that derives its colour from the body.
    for (engine::ShapeRenderer* part : {figure.parts.backpack, figure.parts.leftLeg}) {
        auto* shade = object.AddComponent<ShadedPart>();
        shade->source = figure.parts.body;
        shade->target = part;
        shade->Apply();
    }

    engine::Scene& scene = object.scene();
    engine::GameObject* holder = scene.CreateObject("Hats", &object.transform());
    figure.hatHolder = holder;
    figure.hats.DisplayName = "Hat";
    for (std::size_t i = 0; i < CrewHats().size(); ++i) {
        const CrewHat& hat = CrewHats()[i];
        engine::GameObject* go = scene.CreateObject(hat.name, &holder->transform());
        // The bare head still gets an object, only with nothing drawn on it, so that positions in
        // SubObjects match CrewHats. Hats use sortingOrder + 1, one above the order given to the
        // figure.
        if (hat.style) core::Looks::AddHat(*go, *hat.style, hat.color, height, sortingOrder + 1);
        // Only index 0 starts active, matching the default _subObjectIndex without a call to
        // UpdateSubObjects.
        go->SetActive(i == 0);
        figure.hats.SubObjects.push_back(go);
    }
    return figure;
}

}  // namespace hub
