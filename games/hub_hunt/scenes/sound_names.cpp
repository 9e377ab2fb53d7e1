/*
 * Ties sound event paths and clip names to short names in the table passed in. Several keys may
 * share one name, so a footstep gets "step" from the hub's event, the hunt's event or either
 * footstep clip.
 */
#include "games/hub_hunt/scenes/sound_names.h"

#include "games/hub_hunt/hunt/hunt_prefabs.h"

namespace hub_hunt {

void NameSounds(engine::SoundTable& t) {
    const HuntSounds& hunt = kHuntSounds;
    t.Name("ok", {kHubSounds.Ok});
    t.Name("step",
           {kHubSounds.Step, hunt.PlayerSteps, hunt::kFootstepClips[0], hunt::kFootstepClips[1]});
    t.Name("hit", {hunt.PlayerKill});
    t.Name("ventin", {hunt.VentEnter, hunt::kVentInClip});
    t.Name("ventout", {hunt.VentOut});
    t.Name("doorclose", {hunt.DoorsClosed});
    t.Name("dooropen", {hunt.DoorsOpened});
    t.Name("alarm", {hunt.KillBodyFound});
    t.Name("survive", {hunt.SurviveSound});
    t.Name("eject", {hunt.EjectSound});
    t.Name("siren", {hunt.SabotageSound});
    t.Name("walkloop", {hunt::kWalkLoopClip});
}

}  // namespace hub_hunt
