#pragma once

#include <string>

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts {

/// A row of a results table (nothing in the games fills one yet). When it starts the row moves
/// 99999 units to the right, out of view. `SetPlayerText` moves it back by the same amount,
/// writes `place`, `nickname` and `kills` into the labels of its descendants "t_num",
/// "t_playerName" and "t_playerKills" (missing ones are skipped), and for the player (`bot`
/// false) colours the row's image black.
class placePlaneMenu : public engine::Component {
public:
    static constexpr float kAway = 99999;

    void SetPlayerText(int place, const std::string& nickname, int kills, bool bot);

protected:
    void Start() override;
};

}  // namespace Minigames::Skarnvale::Scripts
