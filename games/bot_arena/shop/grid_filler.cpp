/*
 * Builds the shop's grid of skins or hats from the round manager's templates and keeps it in step
 * with what is owned and worn. Start reads the icons from throwaway copies, makes the cells and
 * connects their buttons to the preview; RefreshCell and ShowWorn later update those same cells.
 * Templates, icons and cells share one index, which is also the cell's name and the number used
 * for ownership, so the order of all three must stay the same.
 */
#include "games/bot_arena/shop/grid_filler.h"

#include <string>

#include "engine/object/world.h"
#include "engine/store/player_prefs.h"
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
using engine::PlayerPrefs;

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
        // Pushed even when the template lacks the component, with a default picture, so that icon
        // n always belongs to template n.
        icons.push_back(icon);
        // Removed at once, so the probe does not linger in the world under the template's name.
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
    icons_ = TemplateIcons(w, templates, hats_);
    GameObject* previewObject = w.Find("SkinPlace");
    // Without a preview the grid is still built, but its buttons then do nothing.
    engine::Ref<SkinPlace> preview =
        previewObject ? previewObject->GetComponent<SkinPlace>() : nullptr;
    engine::Ref<GridFiller> self = this;
    cells_.clear();
    for (std::size_t n = 0; n < templates.size(); ++n) {
        const int i = static_cast<int>(n);
        GameObject* cell = w.Instantiate(gridElement, &parent->transform());
        // SkinPlace parses this name to learn which entry was clicked, so it has to stay a plain
        // number.
        cell->SetName(std::to_string(i));
        cells_.emplace_back(cell);
        if (GameObject* lock = Child(*cell, "lock"))
            if (auto* l = lock->GetComponent<LockSkin>()) l->index = i;
        auto* button = cell->GetComponent<engine::Button>();
        if (button) {
            engine::Ref<GameObject> cellRef = cell;
            const bool hats = hats_;
            // The handler holds references and checks them at each click, because the preview, the
            // cell or this grid may be gone by then.
            button->onClick.Subscribe(button, [preview, cellRef, hats, self] {
                SkinPlace* place = preview.get();
                GameObject* chosen = cellRef.get();
                if (!place || !chosen) return;
                if (hats)
                    place->RefreshSkinHat(*chosen);
                else
                    place->RefreshSkin(*chosen);
                // Comes after the preview has stored the choice, since ShowWorn reads it back from
                // there. A refused hat stores nothing, so its click leaves the mark where it was.
                if (GridFiller* filler = self.get()) filler->ShowWorn();
            });
        }
        GameObject* icon = Child(*cell, "skin_ico");
        auto* iconLock = icon ? icon->GetComponent<LockSkin>() : nullptr;
        if (!iconLock) continue;
        iconLock->index = i;
        if (hats_ ? OwnsHat(i) : OwnsSkin(i)) {
            if (auto* image = icon->GetComponent<engine::Image>()) image->color = icons_[n].color;
        } else if (button) {
            button->interactable = false;
        }
    }
    ShowWorn();
}

GameObject* GridFiller::Cell(std::int32_t index) const {
    // With 5 cells, 0 to 4 are accepted, while -1 and 5 give null.
    if (index < 0 || static_cast<std::size_t>(index) >= cells_.size()) return nullptr;
    return cells_[static_cast<std::size_t>(index)].get();
}

void GridFiller::RefreshCell(std::int32_t index) {
    GameObject* cell = Cell(index);
    if (!cell) return;
    // Only the owned case is handled here; for an unowned entry the button is left to the locks
    // refreshed below.
    if (hats_ ? OwnsHat(index) : OwnsSkin(index)) {
        if (GameObject* icon = Child(*cell, "skin_ico"))
            if (auto* image = icon->GetComponent<engine::Image>())
                image->color = icons_[static_cast<std::size_t>(index)].color;
        if (auto* button = cell->GetComponent<engine::Button>()) button->interactable = true;
    }
    // The locks are gathered first because Refresh may destroy a lock's object, which could alter
    // the child list during the walk. The LockSkin on "skin_ico" is left out: refreshing it for an
    // owned entry could destroy the icon itself.
    std::vector<LockSkin*> locks;
    for (engine::Transform* c : cell->transform().children())
        if (c->gameObject().name() == "lock")
            if (auto* lock = c->gameObject().GetComponent<LockSkin>()) locks.push_back(lock);
    for (LockSkin* lock : locks) lock->Refresh();
    ShowWorn();
}

// Sets every cell's mark, not just the old and the new one, so it can be called at any time. A
// worn number outside the grid hides them all.
void GridFiller::ShowWorn() {
    const int worn =
        hats_ ? PlayerPrefs::GetInt("CurrentHat") : static_cast<int>(PlayerTemplate(cells_.size()));
    for (std::size_t n = 0; n < cells_.size(); ++n)
        if (GameObject* cell = cells_[n].get())
            if (GameObject* mark = Child(*cell, "worn"))
                mark->SetActive(static_cast<int>(n) == worn);
}

}  // namespace Minigames::Skarnvale::Scripts
