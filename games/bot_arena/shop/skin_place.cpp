/*
 * Stores the skin or hat picked in the grid and redraws the preview. A choice arrives as a clicked
 * cell, whose name is parsed back into its index. PlaceSkin reads the hat from the stored
 * settings, so a new hat has to be stored before it is called.
 */
#include "games/bot_arena/shop/skin_place.h"

#include <charconv>
#include <string>

#include "core/profile/player_skin.h"
#include "engine/object/world.h"
#include "engine/store/player_prefs.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/shop/ownership.h"

namespace Minigames::Skarnvale::Scripts {

using engine::PlayerPrefs;

namespace {

// The cell's name as a number; -1 for a name that is not one.
int CellNumber(const engine::GameObject& cell) {
    const std::string& name = cell.name();
    int value = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // The whole name must be digits: "12" gives 12, while "12a" stops early and gives -1, as does
    // an empty name.
    return error == std::errc() && end == name.data() + name.size() ? value : -1;
}

}  // namespace

void SkinPlace::Start() {
    if (engine::GameObject* go = world().Find("GameManager"))
        if (auto* manager = go->GetComponent<GameManager>()) skins = manager->Skins;
    for (hub::Customization& part : _customization)
        part._materialIndex = core::PlayerSkin::Shared().CurrentMaterial;
    PlaceSkin();
}

void SkinPlace::PlaceSkin(std::int32_t) {
    for (hub::Customization& part : _customization)
        if (!part.Materials.empty()) part.UpdateRenderers();
    // Entry 1 holds the hats, so a preview with fewer than two parts shows none.
    if (_customization.size() > 1) {
        hub::Customization& hats = _customization[1];
        hats._subObjectIndex = PlayerPrefs::GetInt("CurrentHat");
        hats.UpdateSubObjects();
    }
}

void SkinPlace::RefreshSkin(engine::GameObject& btn) {
    PlayerPrefs::SetInt("CurrentSkin", CellNumber(btn));
    PlaySound("s_click");
    PlaceSkin();
}

void SkinPlace::RefreshSkinHat(engine::GameObject& btn) {
    const int hat = CellNumber(btn);
    // A cell without a number or an unowned hat ends here, before the click sound and before
    // anything is stored.
    if (hat < 0 || !OwnsHat(hat)) return;
    PlaySound("s_click");
    PlayerPrefs::SetInt("CurrentHat", hat);
    PlaceSkin();
}

}  // namespace Minigames::Skarnvale::Scripts
