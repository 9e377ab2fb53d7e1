#include "games/bot_arena/shop/grid_filler.h"

#include <string>

#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/shop/lock_skin.h"
#include "games/bot_arena/shop/on_hat_icon.h"
#include "games/bot_arena/shop/ownership.h"
#include "games/bot_arena/shop/skin_place.h"

namespace Minigames::Skarnvale::Scripts {

using engine::GameObject;

std::vector<Picture> TemplateIcons(engine::World& world,
                                   const std::vector<engine::Prefab>& templates, bool hats) {
    std::vector<Picture> icons;
    for (const engine::Prefab& prefab : templates) {
        // Built on an inactive object, so none of its components wakes.
        GameObject* probe = world.CreateObject(prefab.name);
        probe->SetActive(false);
        prefab.build(*probe);
        Picture icon;
        if (hats) {
            if (auto* h = probe->GetComponent<Other::OnHatIcon>()) icon = h->icon;
        } else if (auto* c = probe->GetComponent<Controll>()) {
            icon.color = c->Icon;
        }
        icons.push_back(icon);
        world.DestroyImmediate(probe);
    }
    return icons;
}

namespace {

GameObject* Child(GameObject& cell, const char* name) {
    for (engine::Transform* c : cell.transform().children())
        if (c->gameObject().name() == name) return &c->gameObject();
    return nullptr;
}

}  // namespace

void GridFiller::Start() {
    engine::World& w = world();
    GameObject* managerObject = GameManager.get();
    auto* manager = managerObject ? managerObject->GetComponent<Scripts::GameManager>() : nullptr;
    GameObject* parent = Parent.get();
    if (!manager || !parent || !gridElement.build) return;
    const std::vector<engine::Prefab>& templates = hats_ ? manager->Hats : manager->Skins;
    const std::vector<Picture> icons = TemplateIcons(w, templates, hats_);
    GameObject* previewObject = w.Find("SkinPlace");
    engine::Ref<SkinPlace> preview =
        previewObject ? previewObject->GetComponent<SkinPlace>() : nullptr;
    for (std::size_t n = 0; n < templates.size(); ++n) {
        const int i = static_cast<int>(n);
        GameObject* cell = w.Instantiate(gridElement, &parent->transform());
        cell->SetName(std::to_string(i));
        if (GameObject* lock = Child(*cell, "lock"))
            if (auto* l = lock->GetComponent<LockSkin>()) l->index = i;
        auto* button = cell->GetComponent<engine::Button>();
        if (button) {
            engine::Ref<GameObject> cellRef = cell;
            const bool hats = hats_;
            button->onClick.Subscribe(button, [preview, cellRef, hats] {
                SkinPlace* place = preview.get();
                GameObject* chosen = cellRef.get();
                if (!place || !chosen) return;
                if (hats)
                    place->RefreshSkinHat(*chosen);
                else
                    place->RefreshSkin(*chosen);
            });
        }
        GameObject* icon = Child(*cell, "skin_ico");
        auto* iconLock = icon ? icon->GetComponent<LockSkin>() : nullptr;
        if (!iconLock) continue;
        iconLock->index = i;
        if (hats_ ? OwnsHat(i) : OwnsSkin(i)) {
            if (auto* image = icon->GetComponent<engine::Image>()) image->color = icons[n].color;
        } else if (button) {
            button->interactable = false;
        }
    }
}

}  // namespace Minigames::Skarnvale::Scripts
