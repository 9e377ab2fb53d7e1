/*
 * Parks a results row out of view at its start and brings it back when its texts arrive; both
 * moves are relative, so SetPlayerText belongs once, after Start.
 */
#include "games/bot_arena/menu/place_plane_menu.h"

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Minigames::Skarnvale::Scripts {

void placePlaneMenu::Start() {
    transform().localPosition.x += kAway;
}

void placePlaneMenu::SetPlayerText(int place, const std::string& nickname, int kills, bool bot) {
    // Undoes the shift made by Start; a second call would push the row 99999 to the left.
    transform().localPosition.x -= kAway;
    auto write = [this](const char* child, const std::string& text) {
        if (engine::Transform* t = transform().FindDeep(child))
            if (auto* label = t->gameObject().GetComponent<engine::Text>()) label->text = text;
    };
    write("t_num", std::to_string(place));
    write("t_playerName", nickname);
    write("t_playerKills", std::to_string(kills));
    if (!bot)
        if (auto* image = GetComponent<engine::Image>()) image->color = engine::Color{0, 0, 0, 1};
}

}  // namespace Minigames::Skarnvale::Scripts
