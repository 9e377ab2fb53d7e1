#pragma once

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
class GridFiller : public engine::Component {
public:
    engine::Ref<engine::GameObject> Parent;
    /// A button with the children "lock" and "skin_ico" (an image).
    engine::Prefab gridElement;
    engine::Ref<engine::GameObject> GameManager;

protected:
    explicit GridFiller(bool hats) : hats_(hats) {}
    void Start() override;

private:
    bool hats_;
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
