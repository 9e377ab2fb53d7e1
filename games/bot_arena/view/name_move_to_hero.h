#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// A fighter's name label (its child "playerName", whose direct children carry world texts).
///
/// When created: `hero` = the label's parent, and `NickGen` names it: one time in five "Player"
/// followed by a whole number from 1131 up to but not including 98340, otherwise a name of the
/// bot list. Each frame while `hero` exists the label stands at the hero's position; 0.5 s after
/// creation `SelfNick` runs once, which gives the player's label the stored "Nickname" (a bot's
/// keeps its name).
///
/// The name lives only in the label's texts and `nick`: the fighter object keeps its own name,
/// so no nickname can take the name of an object the game looks up by name.
class NameMoveToHero : public engine::Component {
public:
    engine::Ref<engine::GameObject> hero;
    float timer = 0;
    /// The name the label shows.
    std::string nick;

    void NickGen();
    void SelfNick();

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(const std::string& name);
};

}  // namespace Minigames::Skarnvale::Scripts::Other
