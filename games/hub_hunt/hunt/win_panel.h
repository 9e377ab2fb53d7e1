#pragma once

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hunt {

/// The round's win check, run after every kill. The round is won once at most one crewmember is
/// left alive: kills + 1 >= crew size, where the kills are the length of the body list of the
/// first living crewmember found and the crew size is the count of
/// `RandomDirectionForNPC::NPCCharacters`. Then `Winpanel` shows, the preference "Win" is set to
/// 1, and with the analytics flag set the events "Continue_Level" (with "Scene_Name" and
/// "Result" = "WIN") and "Show_Simple_Ad" are logged.
class WinPanel : public engine::Component {
public:
    static constexpr const char* kWinKey = "Win";

    engine::Ref<engine::GameObject> Winpanel;

    void WinPanelStart();
    /// 0 when no living crewmember (or none with a vision) is left.
    int CountCrewmembersKilled() const;
    /// 0 without a `RandomDirectionForNPC`.
    int CountAllCrewmembers() const;
};

}  // namespace hunt
