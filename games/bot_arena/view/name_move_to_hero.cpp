/*
 * Names a label and keeps it at its parent's position. A random name is shown from the start, and
 * after half a second the stored nickname replaces it on a label whose fighter is not a bot.
 */
#include "games/bot_arena/view/name_move_to_hero.h"

#include "engine/base/random.h"
#include "engine/object/world.h"
#include "engine/render/text_mesh.h"
#include "engine/store/player_prefs.h"
#include "games/bot_arena/fighter/controll.h"
#include "games/bot_arena/view/bot_names.h"

namespace Minigames::Skarnvale::Scripts::Other {

void NameMoveToHero::Awake() {
    if (engine::Transform* parent = transform().parent()) hero = &parent->gameObject();
    NickGen();
}

void NameMoveToHero::NickGen() {
    // The integer range leaves out its upper end, so this draws 0 to 4.
    if (engine::Random::Range(0, 5) == 0) {
        Show("Player" + std::to_string(engine::Random::Range(1131, 98340)));
    } else {
        const auto& names = BotNames();
        Show(names[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(names.size())))]);
    }
}

void NameMoveToHero::SelfNick() {
    engine::GameObject* h = hero.get();
    if (!h) return;
    const Controll* fighter = h->GetComponent<Controll>();
    if (!fighter || fighter->Bot) return;
    Show(engine::PlayerPrefs::GetString("Nickname"));
}

void NameMoveToHero::Show(const std::string& name) {
    nick = name;
    for (engine::Transform* child : transform().children())
        if (auto* text = child->gameObject().GetComponent<engine::TextMesh>()) text->text = name;
}

void NameMoveToHero::Update() {
    engine::GameObject* h = hero.get();
    if (!h) return;
    transform().SetPosition(h->transform().position());
    timer += world().time().deltaTime;
    if (timer > 0.5f) {
        SelfNick();
        // From -999 the timer needs another 999.5 seconds of frame time to pass 0.5, which keeps
        // the nickname from being read each frame.
        timer = -999;
    }
}

}  // namespace Minigames::Skarnvale::Scripts::Other
