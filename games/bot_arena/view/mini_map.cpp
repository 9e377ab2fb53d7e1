/*
 * Makes a minimap icon from a template chosen by the object's tag and hands it its target; from
 * then on the icon moves itself.
 */
#include "games/bot_arena/view/mini_map.h"

#include "engine/object/world.h"
#include "games/bot_arena/view/mini_map_pic.h"

namespace Minigames::Skarnvale::Scripts::Other {

engine::GameObject* miniMap::CreateOnMap(engine::GameObject* obj) {
    if (!obj) return nullptr;
    const bool fighter = obj->CompareTag("Player");
    engine::GameObject* icon = world().Instantiate(fighter ? imposter : itm, &transform());
    engine::Transform& t = icon->transform();
    t.localPosition = {};
    t.localRotation = {};
    t.localScale = {0.063f, 0.063f, 0.063f};
    miniMapPic* pic = icon->GetComponent<miniMapPic>();
    // A template may already carry the component; adding one just when it is missing avoids two of
    // them moving the same icon.
    if (!pic) pic = icon->AddComponent<miniMapPic>();
    pic->target = obj;
    pic->activate = true;
    if (fighter) pic->Impostor = true;
    return icon;
}

}  // namespace Minigames::Skarnvale::Scripts::Other
