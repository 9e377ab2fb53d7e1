#pragma once

#include "engine/audio/sound_events.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"

namespace hunt {

/// A sound board of play operations that take the event to play (nothing in the round calls it).
/// Like `FMODE_Events`, the last one made is `instance`, and a second one logs the same message.
class AudioScript : public engine::Component {
public:
    static inline engine::Ref<AudioScript> instance;

    // Once at a position.
    void PlayCloseDoorSound(const engine::EventReference& sound, const engine::Vector3& position);
    void PlayOpenDoorSound(const engine::EventReference& sound, const engine::Vector3& position);
    void PlayerStep(const engine::EventReference& sound, const engine::Vector3& position);
    // Once at the world origin.
    void PlayerKill(const engine::EventReference& sound);
    void KillBodyFound(const engine::EventReference& sound);
    void SurviveSound(const engine::EventReference& sound);
    void EjectSound(const engine::EventReference& sound);
    void SabotageSound(const engine::EventReference& sound);

protected:
    void Awake() override;
};

}  // namespace hunt
