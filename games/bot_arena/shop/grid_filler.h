#pragma once

#include <cstdint>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "games/bot_arena/menu/picture.h"

namespace Minigames::Skarnvale::Scripts {

/// What the two grid builders share. When it starts it makes one cell per entry i of the round
/// manager's (`GameManager`) skins or hats from `gridElement` under `Parent`, named i: the cell's
/// locks ("lock", "skin_ico") get `index` i; an owned entry's "skin_ico" shows its icon, an
/// unowned entry's button is disabled (a cell without a lock on "skin_ico" keeps its icon as it
/// is). A cell's button chooses it on the preview "SkinPlace". Owned as `OwnsSkin`/`OwnsHat`.
/// The cell of the entry worn (stored "CurrentHat", or the skin the player's fighter is made
/// from) shows its child "worn", the others hide theirs.
class GridFiller : public engine::Component {
public:
    engine::Ref<engine::GameObject> Parent;
    /// A button with the children "lock", "skin_ico" (an image) and, optionally, "worn".
    engine::Prefab gridElement;
    engine::Ref<engine::GameObject> GameManager;

    /// The cell named `index`, or none before the grid is built.
    engine::GameObject* Cell(std::int32_t index) const;
    /// Shows entry `index` as it stands now, at once: owned, its icon and an enabled button,
    /// its "lock" children refreshed; then the worn mark. Nothing before the grid is built.
    void RefreshCell(std::int32_t index);
    /// Moves the worn mark to the entry worn now.
    void ShowWorn();

protected:
    explicit GridFiller(bool hats) : hats_(hats) {}
    void Start() override;

private:
    bool hats_;
    std::vector<Picture> icons_;
    std::vector<engine::Ref<engine::GameObject>> cells_;
};

/// The skin grid: the icons are the fighter templates' `Controll::Icon`.
class skinFiller : public GridFiller {
public:
    skinFiller() : GridFiller(false) {}
};

/// The hat grid: the icons are the hat templates' `OnHatIcon::icon`.
class hatFiller : public GridFiller {
public:
    hatFiller() : GridFiller(true) {}
};

/// The icon of each template of `templates` (made once, inactive, then dropped): a fighter's
/// colour or a hat's icon.
std::vector<Picture> TemplateIcons(engine::World& world,
                                   const std::vector<engine::Prefab>& templates, bool hats);

}  // namespace Minigames::Skarnvale::Scripts
